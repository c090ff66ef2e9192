// monkey_test.cpp -- random pointer moves, clicks and keys on every screen, the cards checked every frame
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "game/rules/cards.h"
#include "game/rules/rules.h"
#include "game/table.h"
#include "screens/highscore.h"
#include "store/settings.h"
#include "testkit.h"

namespace {

// The pointer and the buttons are kept from frame to frame, so a press can last, and a drag can
// happen when aim moves the pointer while a button is down.
struct Monkey {
    std::mt19937 rng;
    int x = 400, y = 300, buttons = 0;

    // Gives 0 to n - 1, so n must be above 0; callers that pick from a hand check first that it
    // holds a card.
    int pick(int n) { return int(rng() % uint32_t(n)); }

    // Now and then straight at something that matters on this screen, else anywhere; the menu bar
    // seldom during a game, so that games get played to their end.
    void aim() {
        bool playing = loop.screenState == ScreenState::Game;
        int roll = pick(10);
        // During a game the bar gets one aim in 400, otherwise four in ten. With cards in hand,
        // rolls 0 to 5 then go to the hand, 6 to the fixed spots, 7 and 8 to the page and 9 beyond
        // its edge. With an empty hand, 0 to 5 fall through to the spots.
        if (playing ? pick(400) == 0 : roll < 4) {   // the menu bar
            static constexpr int bar[] = {60, 180, 520, 640};   // BEENDEN left out: quitting ends the run
            x = bar[pick(4)] + pick(80);
            y = 104 + pick(32);
        } else if (roll < 6 && loop.screenState == ScreenState::Game && hands.count[Human] > 0) {
            // Slots count from 1, here and in hands.cards. The pick stands when no card may be
            // laid; when several may, the last one wins.
            int slot = 1 + pick(hands.count[Human]);
            if (pick(3) == 0) {                  // a card that may be laid, when there is one
                for (int i = 1; i <= hands.count[Human]; i++)
                    if (canPlay(hands.cards[Human][i])) slot = i;
            }
            x = handX(Human, slot) + pick(70);
            y = handY(slot) + pick(30);
        } else if (roll < 7 && loop.screenState == ScreenState::Game) {
            static constexpr int spots[][2] = {{382, 466}, {256, 355}, {323, 355}, {500, 377}};
            const int* s = spots[pick(4)];
            x = s[0] + pick(9) - 4;
            y = s[1] + pick(9) - 4;
        } else if (roll < 9) {
            x = pick(PageWidth);
            // While playing, y starts at 140, below the menu bar, so a stray click does not leave
            // the game.
            y = (playing ? 140 : 0) + pick(PageHeight - (playing ? 140 : 0));
        } else {
            x = pick(PageWidth + 40) - 20;       // sometimes off the page
            // Reaches 20 beyond the page at the bottom, and at the top as well outside a game: y
            // runs from -20 to PageHeight + 19.
            y = (playing ? 140 : -20) + pick(PageHeight + 20 - (playing ? 140 : -20));
        }
    }

    // Does at most one thing per frame, and in 30 of 100 frames nothing new, so buttons are also
    // held and screens left alone.
    void act() {
        int roll = pick(100);
        if (roll < 30) {
            aim();
        } else if (roll < 55) {
            // With any button down this lets go of all of them, right and middle included; the
            // left one goes down only when none is held.
            buttons = buttons ? 0 : LeftButton;
        } else if (roll < 58) {
            buttons ^= RightButton;
        } else if (roll < 60) {
            buttons ^= MiddleButton;
        } else if (roll < 63) {
            headless::tapLeft();
        } else if (roll < 67) {
            static const char* const typed[] = {"a", "Z", "7", " ", "\xC3\x9F", "\xC3\xBC", "\xE2\x82\xAC", "~", "Anna"};
            headless::typeText(typed[pick(9)]);
        } else if (roll < 70) {
            static constexpr int keys[] = {8, 8, 13, 256 + 79, 256 + 82, 256 + 58};   // never Escape
            headless::pressKey(keys[pick(6)]);
        }
        headless::setMouse(x, y, buttons);
    }
};

long framesToRun() {
    const char* text = std::getenv("MONKEY_FRAMES");
    // atol gives 0 for text that is not a number. No frame would run then, and the checks that
    // each screen was reached would fail.
    return text ? std::atol(text) : 200000;
}

}  // namespace

TEST(Monkey, RandomHandsOnEveryScreenNeverBreakTheGame) {
    std::string folder = tempFolder("monkey");
    std::filesystem::create_directories(folder + "/data");
    std::filesystem::create_directories(folder + "/Protokolle");
    std::filesystem::create_directory_symlink(std::string(SOURCE_DIR) + "/data/images", folder + "/data/images");
    std::ofstream(folder + "/data/settings.dat", std::ios::binary) << "1,1,0,0,4,1,0\r\n";
    resetAll();
    headless::setGameFolder(folder);
    startUp();
    // The fixed seed makes a failure come back at the same frame number when the test is run
    // again.
    Monkey monkey{std::mt19937(2026)};
    long frames = framesToRun(), games = 0, quits = 0;
    // The cards are checked only once a game has been dealt since the last start, and from then on
    // also on the other screens.
    bool dealt = false;
    int screensSeen[8] = {};
    for (long frame = 0; frame < frames; frame++) {
        monkey.act();
        // Noted before the frame, because the frame itself may finish the game and move on to the
        // result.
        bool wasRunning = loop.screenState == ScreenState::Game && game.gameInProgress;
        if (runFrames(1) == 0) {                 // BEENDEN: the player starts the game again
            // The aims at the menu bar stop at x 259 and begin again at 520, so only an aim
            // anywhere on the page can land on BEENDEN. Quitting with the pointer elsewhere is a
            // failure.
            ASSERT_TRUE(monkey.x >= 290 && monkey.x <= 388 && monkey.y >= 103 && monkey.y <= 136) << "frame " << frame;
            shutDown();
            quits++;
            resetAll();
            headless::setGameFolder(folder);
            startUp();
            dealt = false;
            // The quitting frame is not finished, so neither the screen count nor the checks below
            // apply to it.
            continue;
        }
        screensSeen[int(loop.screenState)]++;
        if (game.gameInProgress) dealt = true;
        if (dealt) {
            ASSERT_TRUE(cardsHold()) << "frame " << frame << " on screen " << int(loop.screenState);
        }
        // Counts the change from a running game to its result, so staying on the result screen
        // adds nothing.
        if (wasRunning && loop.screenState == ScreenState::Result) games++;
        ASSERT_LE(newEntry.name.size(), 15u);
        ASSERT_GE(settings.cardsAtStart, 3) << "the options keep the deal playable";
        ASSERT_TRUE(thisFrame.pulse >= 15 && thisFrame.pulse <= 105);
    }
    for (ScreenState s : {ScreenState::MainMenu, ScreenState::Game, ScreenState::Highscore, ScreenState::Options,
                          ScreenState::Info, ScreenState::Result})
        EXPECT_GT(screensSeen[int(s)], 0) << "screen " << int(s) << " was never reached";
    EXPECT_GT(games, 0) << "no game was played to its end";
    std::printf("%ld frames, %ld games finished, %ld times quit and started again\n", frames, games, quits);
    // Escape is kept out of the random keys and used just here, to end the run in a known way.
    headless::pressKey(27);
    EXPECT_EQ(runFrames(1), 0);
    shutDown();
}
