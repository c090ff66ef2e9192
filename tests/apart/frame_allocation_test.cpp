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

}  // namespace

TEST(FrameAllocation, NoScreenAllocatesWhileItIsShown) {
    resetAll();
    const std::string folder = tempFolder("frame-allocation");
    std::filesystem::create_directories(folder + "/data");
    std::filesystem::copy(std::string(SOURCE_DIR) + "/data/images", folder + "/data/images");
    std::ofstream(folder + "/data/settings.dat", std::ios::binary) << "1,1,0,0,5,0,0\r\n";
    std::ofstream(folder + "/data/score.dat", std::ios::binary) << "\"Anna\",120\r\n";
    headless::setGameFolder(folder);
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
