// loop_test.cpp -- the frame loop: click edge, pulse, hit test, quitting, and many frames in a row
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/rules/rules.h"
#include "screens/highscore.h"
#include "platform/keys.h"
#include "store/settings.h"
#include "testkit.h"

namespace {

void startGame() {
    resetAll();
    startUp();
}

}  // namespace

TEST(Loop, ClickMarksOnlyTheFrameOfALeftPress) {
    struct Step { int x, y, buttons; bool tap; int click; const char* why; };
    const Step steps[] = {
        {10, 10, 0, false, 0, "nothing pressed"},
        {10, 10, LeftButton, false, 1, "left pressed"},
        {10, 10, LeftButton, false, 0, "left held"},
        {10, 10, 0, false, 0, "left released"},
        {10, 10, RightButton, false, 0, "right alone"},
        {10, 10, 0, false, 0, "right released"},
        {10, 10, MiddleButton, false, 0, "middle alone"},
        {10, 10, LeftButton, false, 1, "left after middle"},
        {10, 10, LeftButton | RightButton, false, 1, "right joins a held left"},
        {10, 10, LeftButton, false, 1, "right leaves a held left"},
        {10, 10, 0, false, 0, "all released"},
        {10, 10, 0, true, 1, "a tap between two frames"},
        {10, 10, 0, false, 0, "after the tap"},
        {-1, -1, 0, false, 1, "pointer leaves: -1 has bit 0 set"},
        {-1, -1, 0, false, 0, "still away"},
        {20, 20, 0, false, 0, "back, nothing pressed"},
    };
    startGame();
    for (const Step& s : steps) {
        headless::setMouse(s.x, s.y, s.buttons);
        if (s.tap) headless::tapLeft();
        ASSERT_EQ(runFrames(1), 1);
        EXPECT_EQ(thisFrame.input.click, s.click) << s.why;
        EXPECT_EQ(thisFrame.input.mouseX, s.x) << s.why;
    }
}

TEST(Loop, PulseSwingsFifteenToOneHundredFiveEveryThirtySixFrames) {
    startGame();
    std::vector<int> seen;
    for (int i = 0; i < 80; i++) {
        seen.push_back(thisFrame.pulse);
        runFrames(1);
    }
    const std::vector<int> start = {50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 105, 100, 95};
    EXPECT_TRUE(std::equal(start.begin(), start.end(), seen.begin()));
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 15);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 105);
    for (size_t i = 0; i + 36 < seen.size(); i++) EXPECT_EQ(seen[i], seen[i + 36]) << i;
    for (size_t i = 1; i < seen.size(); i++) EXPECT_EQ(std::abs(seen[i] - seen[i - 1]), 5);
}

TEST(Loop, PointInRectIncludesAllFourBounds) {
    struct Case { int x, y; bool inside; };
    const Case cases[] = {{50, 103, true}, {148, 136, true}, {100, 120, true}, {149, 120, false},
                          {100, 137, false}, {49, 110, false}, {100, 102, false}, {-1, -1, false}};
    for (const Case& k : cases) {
        thisFrame.input.mouseX = k.x;
        thisFrame.input.mouseY = k.y;
        EXPECT_EQ(pointInRect(50, 103, 148, 136), k.inside) << k.x << "," << k.y;
    }
}

TEST(Loop, EscapeAndTheCloseBoxQuitAfterAQuarterSecond) {
    for (int closeBox = 0; closeBox < 2; closeBox++) {
        startGame();
        EXPECT_EQ(runFrames(300), 300);
        if (closeBox) headless::clickCloseBox();
        else headless::pressKey(27);
        double before = headless::pausedMs();
        int presents = headless::presentCount();
        EXPECT_EQ(runFrames(5), 0) << "the frame that reads the key ends the game";
        EXPECT_EQ(headless::presentCount(), presents) << "the quitting frame shows nothing new";
        shutDown();
        EXPECT_DOUBLE_EQ(headless::pausedMs() - before, 10 + 250);
        EXPECT_FALSE(headless::isOpen());
    }
}

TEST(Loop, OtherKeysDoNotQuit) {
    startGame();
    headless::pressKey(13);
    headless::pressKey(256 + 41);               // a two-byte key that is not the close box
    headless::pressKey(8);
    EXPECT_EQ(runFrames(10), 10);
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu);
}

TEST(Loop, StartUpShowsTheLoadingLinesAndHidesThePointer) {
    startGame();
    EXPECT_TRUE(headless::isOpen());
    EXPECT_TRUE(headless::pointerHidden());
    int whiteInBanner = 0, whiteInLoading = 0;
    for (int y = 112; y < 128; y++)
        for (int x = 72; x < 400; x++) whiteInBanner += headless::shownPixel(x, y) == 0xFFFFFF;
    for (int y = 144; y < 160; y++)
        for (int x = 72; x < 72 + 13 * 8; x++) whiteInLoading += headless::shownPixel(x, y) == 0xFFFFFF;
    EXPECT_GT(whiteInBanner, 100);
    EXPECT_GT(whiteInLoading, 50);
    EXPECT_EQ(readPixel(80, 150), 0) << "the work page is cleared after showing them";
}

TEST(Loop, F11SwitchesFullScreenOnEveryScreenAndLeavesTheOptionAlone) {
    struct Case { ScreenState screen; int32_t pending; const char* why; };
    const Case cases[] = {
        {ScreenState::MainMenu, 0, "main menu"},     {ScreenState::Options, 0, "options"},
        {ScreenState::Info, 0, "info"},              {ScreenState::Highscore, 1, "name entry"},
        {ScreenState::Game, 0, "the table"},
    };
    for (const Case& k : cases) {
        startGame();
        settings.fullScreen = 0;
        loop.screenState = k.screen;
        nameEntryPending = k.pending;
        runFrames(2);
        const std::string name = newEntry.name;
        const ScreenState shown = loop.screenState;   // a game without cards has gone on to its result
        headless::pressKey(256 + 0x44);         // F11
        ASSERT_EQ(runFrames(1), 1) << k.why;
        EXPECT_TRUE(headless::isFullScreen()) << k.why;
        EXPECT_EQ(loop.screenState, shown) << k.why;
        headless::pressKey(256 + 0x44);
        runFrames(1);
        EXPECT_FALSE(headless::isFullScreen()) << k.why << ": and back";
        EXPECT_EQ(settings.fullScreen, 0) << k.why << ": VOLLBILD says how the game starts";
        EXPECT_EQ(newEntry.name, name) << k.why << ": nothing typed";
        EXPECT_EQ(nameEntryPending, k.pending) << k.why;
    }
}

TEST(Loop, AScreenThatShowsNothingNewWaitsForInputAndActsAtOnceWhenItComes) {
    resetAll();
    const std::string folder = tempFolder("rest");
    std::filesystem::create_directories(folder + "/data");
    std::ofstream(folder + "/data/settings.dat", std::ios::binary) << "0,0,0,0,5,0,0\r\n";   // the human begins
    std::filesystem::create_directory_symlink(std::string(SOURCE_DIR) + "/data/images", folder + "/data/images");
    headless::setGameFolder(folder);
    startUp();
    headless::setMouse(400, 300, 0);            // the menu, nothing under the pointer
    runFrames(3);
    int rests = headless::restCount();
    runFrames(20);
    EXPECT_EQ(headless::restCount() - rests, 20) << "every frame of the menu at rest waits";
    headless::setMouse(80, 110, 0);             // over STARTEN: its highlight pulses
    runFrames(2);
    rests = headless::restCount();
    runFrames(20);
    EXPECT_EQ(headless::restCount(), rests) << "a pulsing highlight is drawn frame by frame";
    headless::setMouse(400, 300, 0);
    runFrames(3);
    ASSERT_TRUE(loop.resting);
    clickAt(60, 120);                           // STARTEN after a rest
    EXPECT_EQ(loop.screenState, ScreenState::Game) << "the click acts in the frame that reads it";
    rests = headless::restCount();
    runFrames(200);
    EXPECT_EQ(headless::restCount(), rests) << "the table never rests: its turns count frames";
}

TEST(Loop, KeysQueuedAtRestAreHandledFrameAfterFrameWithoutWaiting) {
    resetAll();
    headless::setGameFolder(fixtureFolder("burst", "0,0,0,0,5,0,0"));
    startUp();
    headless::setMouse(400, 300, 0);
    runFrames(3);
    ASSERT_TRUE(loop.resting);
    const int rests = headless::restCount();
    for (int i = 0; i < 14; i++) headless::pressKey(HKey);   // changes nothing on the menu
    headless::pressKey(EscapeKey);
    EXPECT_EQ(runFrames(20), 14) << "the fifteenth frame reads Escape and ends the game";
    EXPECT_EQ(headless::restCount(), rests) << "no frame waits while keys are queued";
}
