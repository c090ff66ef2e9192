// frame_allocation_test.cpp -- a frame allocates nothing: every allocation of the program is counted here
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include "game/rules/rules.h"
#include "testkit.h"

static long allocations = 0;                    // operator new calls since the program began

void* operator new(std::size_t size) {
    allocations++;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Frames after the first ones of a screen, which may still fill buffers that are kept from then on.
long allocationsIn(int frames) {
    runFrames(10);
    const long before = allocations;
    runFrames(frames);
    return allocations - before;
}

// The game started in a fresh folder with the repository's pictures and this settings line.
std::string startIn(const std::string& name, const std::string& settingsLine) {
    resetAll();
    const std::string folder = tempFolder(name);
    std::filesystem::create_directories(folder + "/data");
    std::filesystem::copy(std::string(SOURCE_DIR) + "/data/images", folder + "/data/images");
    std::ofstream(folder + "/data/settings.dat", std::ios::binary) << settingsLine;
    headless::setGameFolder(folder);
    return folder;
}

}  // namespace

TEST(FrameAllocation, NoScreenAllocatesWhileItIsShown) {
    const std::string folder = startIn("frame-allocation", "1,1,0,0,5,0,0\r\n");
    std::ofstream(folder + "/data/score.dat", std::ios::binary) << "\"Anna\",120\r\n";
    startUp();
    headless::setMouse(400, 300, 0);
    EXPECT_EQ(allocationsIn(100), 0) << "the main menu at rest";
    headless::setMouse(80, 110, 0);
    EXPECT_EQ(allocationsIn(100), 0) << "the main menu with STARTEN lit";
    const struct { int x, y; const char* screen; } screens[] = {
        {555, 120, "options"}, {700, 120, "info"}, {180, 120, "highscore"}};
    for (const auto& s : screens) {
        clickAt(s.x, s.y);
        EXPECT_EQ(allocationsIn(100), 0) << s.screen;
    }
    clickAt(60, 120);                           // STARTEN: the deal may allocate, the frames after it not
    headless::setMouse(120, 220, 0);            // over the first card of the hand
    ASSERT_EQ(loop.screenState, ScreenState::Game);
    game.currentPlayer = Computer;
    game.computerStep = 1;
    const int32_t held = hands.count[Computer];
    EXPECT_EQ(allocationsIn(100), 0) << "the computer's turn, the human's card lit";
    EXPECT_EQ(game.computerStep, 111) << "still choosing";
    EXPECT_EQ(hands.count[Computer], held);
    shutDown();
}

// The new view (no extras.dat): frames with cards on their way, turning over, or dragged allocate nothing.
TEST(FrameAllocation, CardsOnTheirWayAllocateNothing) {
    startIn("frame-allocation-motion", "1,0,0,0,5,0,0\r\n");
    startUp();
    clickAt(60, 120);                           // STARTEN, the human begins
    ASSERT_EQ(loop.screenState, ScreenState::Game);
    headless::setMouse(10, 590, 0);
    runFrames(2);
    game.drawBlocked = 0;
    game.wishDialogOpen = 0;
    clickAt(382, 466);                          // ZIEHEN: the drawn card's way, then the computer's card rising
    headless::setMouse(10, 590, 0);
    ASSERT_EQ(game.currentPlayer, Computer);
    EXPECT_EQ(allocationsIn(60), 0) << "a drawn card on its way, the computer's card rising and turning";
    while (game.currentPlayer != Human && loop.screenState == ScreenState::Game) runFrames(1);
    ASSERT_EQ(loop.screenState, ScreenState::Game);
    headless::setMouse(120, 220, LeftButton);   // the first card pressed and dragged round the table
    runFrames(1);
    const long before = allocations;
    for (int i = 0; i < 100; i++) {
        headless::setMouse(120 + 5 * (i % 60), 220 + 3 * (i % 50), LeftButton);
        runFrames(1);
    }
    EXPECT_EQ(allocations - before, 0) << "a card dragged";
    shutDown();
}
