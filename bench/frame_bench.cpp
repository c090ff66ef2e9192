// frame_bench.cpp -- what one frame costs, against a plain copy of one page
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "game/motion.h"
#include "game/rules/cards.h"
#include "game/rules/rules.h"
#include "game/table.h"
#include "screens/highscore.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "shell/loop.h"
#include "store/extras.h"
#include "store/settings.h"

namespace {

Image noiseBackground(uint32_t seed = 12345) {
    Image img = createImage(PageWidth, PageHeight);
    uint32_t x = seed;
    for (uint32_t& p : img.pixels) {
        x = x * 1103515245u + 12345u;
        p = (x >> 8) & 0x7F7F7F;                // never the mask colour
    }
    indexSpans(img);
    return img;
}

// One page, or with Arg(2) one page at twice the size.
void PageMemcpy(benchmark::State& state) {
    const size_t scale = size_t(state.range(0));
    std::vector<uint32_t> from(size_t(PageWidth) * PageHeight * scale * scale, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void ClearBackgroundPresent(benchmark::State& state) {
    resetDisplay();
    Image background = noiseBackground();
    for (auto _ : state) {
        clearPage();
        drawImage(background, 0, 0, DrawMode::Transparent);
        presentPage();
        benchmark::ClobberMemory();
    }
}

// The worst case: two different backgrounds in turn, so every tile is drawn, compared and copied.
void ClearBackgroundPresentAllChanged(benchmark::State& state) {
    resetDisplay();
    Image backgrounds[2] = {noiseBackground(1), noiseBackground(2)};
    int frame = 0;
    for (auto _ : state) {
        clearPage();
        drawImage(backgrounds[frame++ & 1], 0, 0, DrawMode::Transparent);
        presentPage();
        benchmark::ClobberMemory();
    }
}

// The game as the player sees it: the real start-up with the shipped pictures, then one screen. With
// scale 2 the window is large: every frame is also drawn at twice the size from the sharp pictures.
int scale = 1;

void startGame() {
    resetDisplay();
    headless::setGameFolder(SOURCE_DIR);
    startUp();
    headless::setMouse(600, 560, 0);
    headless::setSharpView(scale == 2);
    for (int i = 0; i < 400 && scale == 2 && sharpPage().pixels.empty(); i++) {
        runFrame();                             // the sharp pictures are read on a helper thread
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// 16 cards in each hand, shown face up, the human's turn.
void dealSixteenEach() {
    loop.screenState = ScreenState::Game;
    buildDeck();
    for (int p = 1; p <= 2; p++) {
        for (int i = 1; i <= 16; i++) hands.cards[p][i] = stack[(p - 1) * 16 + i];
        hands.count[p] = 16;
    }
    for (int i = 2; i <= 32; i++) stack[i] = Card();
    stack[1] = hands.cards[Computer][16];
    hands.cards[Computer][16] = Card();
    hands.count[Computer] = 15;
    settings.showOpponentCards = 1;
    game.gameInProgress = 1;
    game.currentPlayer = Human;
}

void runFrames(benchmark::State& state) {
    if (scale == 2 && sharpPage().pixels.empty()) state.SkipWithError("the sharp pictures were not read");
    for (auto _ : state) {
        runFrame();
        benchmark::ClobberMemory();
    }
}

void MainMenuFrame(benchmark::State& state) {
    scale = int(state.range(0));
    startGame();
    headless::setMouse(180, 120, 0);            // a button glowing under the pointer
    runFrames(state);
}

void GameTableFrame(benchmark::State& state) {
    scale = int(state.range(0));
    startGame();
    dealSixteenEach();
    game.computerWish = 1;
    game.wishedSuit = Karo;
    headless::setMouse(120, 225, 0);            // over the human's first card: outline and pulsing preview
    runFrames(state);
}

void WishDialogFrame(benchmark::State& state) {
    scale = int(state.range(0));
    startGame();
    dealSixteenEach();
    game.humanWish = 1;
    game.wishDialogOpen = 1;
    game.wishedSuit = Pik;
    headless::setMouse(500, 377, 0);            // on JA
    runFrames(state);
}

// The new view with cards always on their way: one laid from the hand onto the pile, one drawn from the stock
// turning face up in the hand, the open card sliding to the stock and turning over; each set off again once
// it arrived. The human's turn, so that nothing else changes.
void CardsInMotionFrame(benchmark::State& state) {
    scale = int(state.range(0));
    startGame();
    dealSixteenEach();
    extras.view = ViewNeu;
    headless::setMouse(600, 560, 0);
    runFrame();
    if (scale == 2 && sharpPage().pixels.empty()) state.SkipWithError("the sharp pictures were not read");
    const Card laid = hands.cards[Human][3], drawn = hands.cards[Human][16], open = stack[1];
    for (auto _ : state) {
        if (movingCard(laid) == nullptr)
            motion.motions[1] = {Path::ToPile, laid, Human, handPlace(Human, 3), PilePlace, motion.frame, MotionFrames, false, false};
        if (movingCard(drawn) == nullptr)
            motion.motions[2] = {Path::ToHand, drawn, Human, StockPlace, handPlace(Human, 16), motion.frame, MotionFrames, true, true};
        if (movingCard(open) == nullptr)
            motion.motions[3] = {Path::ToStock, open, Human, PilePlace, StockPlace, motion.frame, MotionFrames, false, true};
        runFrame();
        benchmark::ClobberMemory();
    }
}

void OptionsFrame(benchmark::State& state) {
    scale = int(state.range(0));
    startGame();
    loop.screenState = ScreenState::Options;
    runFrames(state);
}

void HighscoreNameEntryFrame(benchmark::State& state) {
    scale = int(state.range(0));
    startGame();
    for (int i = 1; i <= 8; i++) highscores[i] = {"Spieler " + std::to_string(i), 200 - 20 * i};
    loop.screenState = ScreenState::Highscore;
    nameEntryPending = 1;
    newEntry = {"Anna", 150};
    runFrames(state);
}

}  // namespace

BENCHMARK(PageMemcpy)->Arg(1)->Arg(2)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClearBackgroundPresent)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClearBackgroundPresentAllChanged)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(MainMenuFrame)->Arg(1)->Arg(2)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(GameTableFrame)->Arg(1)->Arg(2)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(CardsInMotionFrame)->Arg(1)->Arg(2)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(WishDialogFrame)->Arg(1)->Arg(2)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(OptionsFrame)->Arg(1)->Arg(2)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(HighscoreNameEntryFrame)->Arg(1)->Arg(2)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
