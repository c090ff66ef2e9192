// classic_view_test.cpp -- KLASSISCH draws the table as it always was: every page of whole seeded games,
// at the usual size and at twice the size, against hashes made from the game before the new view existed
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "game/rules/cards.h"
#include "game/rules/rules.h"
#include "game/table.h"
#include "platform/headless/headless.h"
#include "view_check.h"

namespace {


// A player of the mouse alone who looks before clicking: the pointer lingers over cards and buttons for a few
// frames, now and then clicks in the computer's turn, tries an illegal card, draws, and turns the wish's arrows.
struct LookingPlayer {
    std::mt19937 rng;
    int lingering = 0;                          // frames left before the next press
    int x = 10, y = 590;
    bool pressed = false;

    void aim() {
        if (game.wishDialogOpen != 0) {
            const int pick = int(rng() % 5);
            x = pick == 0 ? 256 : pick == 1 ? 323 : 500;
            y = pick <= 1 ? 350 : 377;
            return;
        }
        std::vector<int> legal;
        for (int i = 1; i <= hands.count[Human]; i++)
            if (canPlay(hands.cards[Human][i])) legal.push_back(i);
        const int roll = int(rng() % 8);
        if (game.currentPlayer != Human || roll == 0 || (legal.empty() && roll > 1)) {
            x = roll % 2 ? 382 : int(rng() % 800);   // ZIEHEN, or anywhere
            y = roll % 2 ? 466 : 150 + int(rng() % 450);
            return;
        }
        const int slot = roll == 1 || legal.empty() ? 1 + int(rng() % uint32_t(std::max(hands.count[Human], 1)))
                                                    : legal[rng() % legal.size()];
        x = handX(Human, slot) + 35;
        y = handY(slot) + 12;
    }

    void act() {
        if (pressed) {
            headless::setMouse(x, y, 0);
            pressed = false;
            return;
        }
        if (lingering == 0) {
            aim();
            lingering = 1 + int(rng() % 6);
        }
        if (--lingering == 0 && (game.currentPlayer == Human || rng() % 8 == 0)) {
            headless::setMouse(x, y, LeftButton);
            pressed = true;
            return;
        }
        headless::setMouse(x, y, 0);
    }
};

// The game on the repository's pictures (both sizes), its files in a fresh folder in the classic view.
void startClassic(const std::string& name, const std::string& settingsLine) {
    startScreens(name, 0);
    const std::string folder = gameFolder();
    prepareGameFolder(folder, settingsLine);   // in the classic view
    linkPictures();
}

// Made from the game before the new view: its pages, frame by frame, of these games. The hash of each page
// is kept in tests/reference_pages, one a line; hash is all of them folded into one.
struct Reference { uint32_t seed; const char* settings; bool sharp; uint64_t hash; int frames; };
const Reference references[] = {
    {5, "0,1,0,0,8,0,0\r\n", false, 0xf597db429e9cce3cull, 3218},
    {17, "0,1,0,0,8,0,0\r\n", false, 0xb71ee8e90075f00aull, 5891},
    {16, "0,0,0,0,7,0,0\r\n", false, 0x9db2e0507ead83a0ull, 2482},
    {11, "0,1,1,0,8,0,0\r\n", false, 0x00f26a0ca67ffc5eull, 2320},
    {8, "0,0,0,0,5,0,0\r\n", true, 0x88792e9db53be638ull, 2523},
};

std::string gameName(const Reference& r) { return "seed" + std::to_string(r.seed) + (r.sharp ? "AtTwiceTheSize" : ""); }

void PrintTo(const Reference& r, std::ostream* out) { *out << "seed " << r.seed << (r.sharp ? " at twice the size" : ""); }

uint64_t folded(const std::vector<uint64_t>& pages) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (uint64_t page : pages) h = (h ^ page) * 0x100000001B3ull;
    return h;
}

std::vector<uint64_t> referencePages(const Reference& r) {
    std::ifstream in(std::string(SOURCE_DIR) + "/tests/reference_pages/" + gameName(r) + ".txt");
    std::vector<uint64_t> pages;
    for (std::string line; std::getline(in, line);) pages.push_back(std::stoull(line, nullptr, 16));
    return pages;
}

struct Played {
    std::vector<uint64_t> pages;                // each shown page's hash, frame by frame
    std::string firstDiffering;                 // what the first page unlike the reference's is, and where it is kept
};

// One whole game from STARTEN to the frame the result is entered, every shown page hashed in turn and held
// against the reference's page of that frame.
Played playHashed(const Reference& r, const std::vector<uint64_t>& reference) {
    seedRandom(r.seed);
    thisFrame.pulse = 50;
    loop.pulseStep = 5;
    LookingPlayer player{std::mt19937(r.seed)};
    clickAt(60, 120);                           // STARTEN
    Played played;
    std::FILE* out = nullptr;                   // how the reference pages were written
    if (const char* dump = std::getenv("BUBENWUNSCH_PAGE_HASHES")) out = std::fopen((std::string(dump) + "/" + gameName(r) + ".txt").c_str(), "w");
    while (loop.screenState == ScreenState::Game && played.pages.size() < 20000) {
        player.act();
        runFrames(1);
        const Image& shown = r.sharp ? sharpPage() : headless::shownPage();
        const uint64_t page = pageHash(shown);
        if (out) std::fprintf(out, "%016llx\n", static_cast<unsigned long long>(page));
        const size_t frame = played.pages.size();
        if (played.firstDiffering.empty() && (frame >= reference.size() || reference[frame] != page))
            played.firstDiffering = "frame " + std::to_string(frame) + " differs first; " +
                                    keepFailedPage(shown, gameName(r) + "-frame" + std::to_string(frame));
        played.pages.push_back(page);
    }
    if (out) std::fclose(out);
    return played;
}

}  // namespace

class ClassicViewGame : public ::testing::TestWithParam<Reference> {};

TEST_P(ClassicViewGame, DrawsEveryPageAsBefore) {
    const Reference& r = GetParam();
    startClassic("classic-" + std::to_string(r.seed), r.settings);
    if (r.sharp) {
        ASSERT_TRUE(waitForSharp());
    }
    const std::vector<uint64_t> reference = referencePages(r);
    ASSERT_EQ(int(reference.size()), r.frames) << "the reference's pages, one a frame";
    ASSERT_EQ(folded(reference), r.hash) << "the pages kept are the reference's";
    const Played p = playHashed(r, reference);
    EXPECT_EQ(loop.screenState, ScreenState::Result) << "the game ends";
    EXPECT_EQ(int(p.pages.size()), r.frames);
    EXPECT_EQ(folded(p.pages), r.hash);
    EXPECT_EQ(p.firstDiffering, "") << "every page as before";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClassicViewGame, ::testing::ValuesIn(references),
                         [](const ::testing::TestParamInfo<Reference>& played) { return gameName(played.param); });

namespace {

struct PlayedRun {
    std::vector<uint64_t> states;               // each state once, in the order the game went through them
    int frames = 0;
    std::vector<int> sounds;
    std::vector<std::string> moves;             // the log's lines of the moves
};

PlayedRun playInView(int32_t view, uint32_t seed) {
    startScreens("views-" + std::to_string(view), 1);
    prepareGameFolder(gameFolder(), "1,0,0,0,6,1,0\r\n");
    std::ofstream(gameFolder() + "/data/extras.dat", std::ios::binary) << "0,0,0," << view << "\r\n";
    seedRandom(seed);
    clickAt(60, 120);                           // STARTEN
    PlayedRun run;
    PromptPlayer player;
    while (loop.screenState == ScreenState::Game && run.frames < 20000) {
        player.act();
        runFrames(1);
        run.frames++;
        if (run.states.empty() || run.states.back() != stateHash()) run.states.push_back(stateHash());
    }
    run.sounds = headless::soundsPlayed();
    std::ifstream log(gameFolder() + "/Protokolle/Protokoll_1.txt", std::ios::binary);
    for (std::string line; std::getline(log, line);)
        if (line.starts_with("Der ")) run.moves.push_back(line);
    return run;
}

}  // namespace

// The new view draws the play and changes no move: the same seeded game goes through the same states in the
// same order, with the same sounds and log lines, and the computer's turns frame for frame as before (each
// frame of a turn is a state of its own). Only a card laid by the mouse waits for the button to be let go.
TEST(ClassicView, TheNewViewPlaysTheSameGame) {
    for (uint32_t seed : {3u, 4u}) {
        const PlayedRun classic = playInView(ViewKlassisch, seed), neu = playInView(ViewNeu, seed);
        ASSERT_EQ(loop.screenState, ScreenState::Result) << seed;
        EXPECT_GT(classic.moves.size(), 10u) << seed;
        EXPECT_EQ(neu.moves, classic.moves) << seed;
        EXPECT_EQ(neu.sounds, classic.sounds) << seed;
        EXPECT_TRUE(neu.states == classic.states) << seed;
        const long laid = std::count_if(classic.moves.begin(), classic.moves.end(),
                                        [](const std::string& m) { return m.starts_with("Der Spieler legt"); });
        EXPECT_GT(neu.frames, classic.frames) << seed << ": a card laid by the mouse waits for the button to be let go";
        EXPECT_LE(neu.frames, classic.frames + laid) << seed << ": a frame for each at most";
    }
}
