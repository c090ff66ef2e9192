// menu_test.cpp -- the menu bar on every screen: hit boxes, what each button does, and its sounds
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "screens/highscore.h"
#include "store/settings.h"
#include "testkit.h"

namespace {

// The sound setting is written after startUp, so that the test's value stands whatever start-up
// has put there. The game folder is the source folder, which holds the images.
void startWithSound(int soundOn) {
    resetAll();
    headless::setGameFolder(SOURCE_DIR);
    startUp();
    settings.soundOn = soundOn;
}

// Hovers (x, y) for a frame, then clicks there; returns the screen after the click's frame.
ScreenState screenAfterClickAt(int x, int y) {
    clickAt(x, y);
    return loop.screenState;
}

}  // namespace

// The corner rows and the rows one pixel outside pin the box of STARTEN to x 50 to 148 and y 103
// to 136, both ends included. Each row starts the game anew, since a hit leaves the main menu.
TEST(MenuBar, HitBoxesAreInclusiveAndEachButtonSwitchesTheScreen) {
    struct Case { int x, y; ScreenState expected; const char* why; };
    const Case cases[] = {
        {50, 103, ScreenState::Game, "STARTEN top-left corner"},
        {148, 136, ScreenState::Game, "STARTEN bottom-right corner"},
        {149, 120, ScreenState::MainMenu, "on the STARTEN image, outside its box"},
        {170, 120, ScreenState::Highscore, "HIGHSCORE"},
        {605, 110, ScreenState::Options, "OPTIONEN's wider box"},
        {725, 136, ScreenState::Info, "INFOS's wider box"},
        {726, 120, ScreenState::MainMenu, "right of INFOS"},
        {100, 137, ScreenState::MainMenu, "below the bar"},
        {100, 102, ScreenState::MainMenu, "above the bar"},
        {300, 120, ScreenState::Quit, "BEENDEN"},
    };
    for (const Case& k : cases) {
        startWithSound(0);
        std::string folder = tempFolder("menu");   // STARTEN and OPTIONEN load the settings: not the real ones
        std::filesystem::create_directories(folder + "/data");
        std::ofstream(folder + "/data/settings.dat", std::ios::binary) << "0,0,0,0,5,0,0\r\n";
        // The folder is changed only after start-up has run with the source folder, so this one
        // needs nothing but a settings file.
        headless::setGameFolder(folder);
        EXPECT_EQ(screenAfterClickAt(k.x, k.y), k.expected) << k.why;
    }
}

// The probe at (60, 110) stays put while the pointer moves. Hovering over the far corner (148,
// 136) must light it, so the highlight belongs to the whole button and not to the spot under the
// pointer.
TEST(MenuBar, HoverGlowsOnlyInsideTheBox) {
    startWithSound(0);
    headless::setMouse(400, 300, 0);
    runFrames(1);
    Image calm = headless::shownPage();
    headless::setMouse(148, 136, 0);
    runFrames(1);
    // Pixels are stored row by row, 800 to a row, so (60, 110) is at index 110 * 800 + 60 = 88060.
    EXPECT_NE(headless::shownPixel(60, 110), calm.pixels[110 * 800 + 60]) << "inside: the highlight shows";
    headless::setMouse(149, 120, 0);
    runFrames(1);
    EXPECT_EQ(headless::shownPixel(60, 110), calm.pixels[110 * 800 + 60]) << "outside: no highlight";
}

// The whole list of sounds is compared, so an extra sound or a wrong order fails as well as a
// missing one.
TEST(MenuBar, SoundsFollowTheSoundSetting) {
    struct Case { int soundOn, x; std::vector<int> sounds; };
    const Case cases[] = {
        {1, 60, {1}},
        {1, 180, {1, 5}},                       // HIGHSCORE: click, then score
        {1, 630, {1}},
        {0, 60, {}},
        {0, 180, {}},
    };
    for (const Case& k : cases) {
        startWithSound(k.soundOn);
        clickAt(k.x, 120);
        EXPECT_EQ(headless::soundsPlayed(), k.sounds) << k.x;
    }
}

// Going from right to left button gives one click. The four frames after it hold the button over
// the same spot, and would add further sounds if holding counted.
TEST(MenuBar, RightButtonAndHoldingActOnce) {
    startWithSound(1);
    headless::setMouse(60, 120, RightButton);
    runFrames(3);
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu);
    headless::setMouse(60, 120, LeftButton);
    runFrames(5);
    EXPECT_EQ(headless::soundsPlayed(), std::vector<int>{1}) << "held down: one click";
}

// The result screen leads to the highscores with the entry still pending. The bar must clear it,
// or a name could be entered without a game just won.
TEST(MenuBar, HighscoreFromTheBarDropsThePendingNameEntry) {
    startWithSound(0);
    nameEntryPending = 1;
    clickAt(180, 120);
    EXPECT_EQ(nameEntryPending, 0);
    EXPECT_EQ(loop.screenState, ScreenState::Highscore);
}
