// sharp_test.cpp -- the page drawn at twice the size for a large window: the same things in the same places
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "game/rules.h"
#include "gfx/assets.h"
#include "screen_check.h"
#include "screens/highscore.h"
#include "store/extras.h"

namespace {

namespace fs = std::filesystem;

// The game on the repository's pictures; with onlyUsualSize the folder lacks the pictures at twice the size.
void startWith(const std::string& name, bool onlyUsualSize) {
    startScreens(name, 0);
    const std::string folder = gameFolder();
    fs::create_directories(folder + "/data/images");
    for (const auto& e : fs::directory_iterator(std::string(SOURCE_DIR) + "/data/images"))
        if (!onlyUsualSize || e.is_regular_file()) fs::create_symlink(e.path(), folder + "/data/images/" + e.path().filename().string());
}

// Frames until the pictures at twice the size are read on their helper thread and shown.
bool waitForSharp() {
    headless::setSharpView(true);
    for (int i = 0; i < 400; i++) {
        runFrames(1);
        if (!sharpPage().pixels.empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

uint32_t at(const Image& page, int x, int y) { return page.pixels[size_t(y) * page.width + x]; }

struct Difference { double mean; double far; };   // mean per channel 0..255; share of pixels off by over 96

// The sharp page, each 2 x 2 block averaged, against the page itself.
Difference boxedAgainstPage(const Image& sharp, const Image& page) {
    double sum = 0;
    long far = 0;
    for (int y = 0; y < PageHeight; y++)
        for (int x = 0; x < PageWidth; x++) {
            const uint32_t p = at(page, x, y);
            int worst = 0;
            for (int shift : {0, 8, 16}) {
                int block = 0;
                for (int dy = 0; dy < 2; dy++)
                    for (int dx = 0; dx < 2; dx++) block += int(at(sharp, 2 * x + dx, 2 * y + dy) >> shift & 255);
                const int d = std::abs((block + 2) / 4 - int(p >> shift & 255));
                sum += d;
                worst = std::max(worst, d);
            }
            far += worst > 96;
        }
    return {sum / (3.0 * PageWidth * PageHeight), double(far) / (PageWidth * PageHeight)};
}

// Each screen of the game in turn, shown at rest with something lit.
struct Screen { const char* name; std::function<void()> show; };

std::vector<Screen> everyScreen() {
    return {
        {"main menu, STARTEN lit", [] { loop.screenState = ScreenState::MainMenu; headless::setMouse(80, 110, 0); }},
        {"options", [] { clickAt(555, 120); headless::setMouse(470, 500, 0); }},
        {"options, second page", [] { clickAt(555, 120); clickAt(325, 550); headless::setMouse(500, 250, 0); }},
        {"info", [] { clickAt(700, 120); headless::setMouse(10, 590, 0); }},
        {"highscore with name entry", [] {
             loop.screenState = ScreenState::Highscore;
             nameEntryPending = 1;
             newEntry.name = "Anna Maier";
             headless::setMouse(500, 520, 0);
         }},
        {"the table, a card lit, the wish dialog", [] {
             settings.cardsAtStart = 5;
             std::ofstream(gameFolder() + "/data/settings.dat", std::ios::binary) << "0,1,0,0,5,0,0\r\n";
             clickAt(60, 120);
             game.humanWish = game.wishDialogOpen = 1;
             game.wishedSuit = Karo;
             headless::setMouse(120, 220, 0);
         }},
    };
}

// The sharp page moved right by one pixel of the page.
Image shiftedByOne(const Image& sharp) {
    Image moved = sharp;
    for (int y = 0; y < SharpHeight; y++)
        for (int x = SharpWidth - 1; x >= 2; x--) moved.pixels[size_t(y) * SharpWidth + x] = at(sharp, x - 2, y);
    return moved;
}

// A screen shown at rest, and the sharp page drawn of it; false when the sharp pictures never came.
bool showSharply(const Screen& s, const std::string& folderName, bool onlyUsualSize) {
    startWith(folderName, onlyUsualSize);
    s.show();
    runFrames(3);
    if (!waitForSharp()) return false;
    runFrames(1);
    return true;
}

}  // namespace

// Without the pictures at twice the size, every pixel of the page is drawn as a block of four.
TEST(SharpPage, WithoutItsPicturesItIsThePageWithEveryPixelDoubled) {
    for (const Screen& s : everyScreen()) {
        ASSERT_TRUE(showSharply(s, "sharp-doubled", true)) << s.name;
        const Image& sharp = sharpPage();
        const Image& page = headless::shownPage();
        long off = 0;
        for (int y = 0; y < SharpHeight; y++)
            for (int x = 0; x < SharpWidth; x++) off += at(sharp, x, y) != at(page, x / 2, y / 2);
        EXPECT_EQ(off, 0) << s.name;
    }
}

// The pictures drawn for twice the size show the same things in the same places: averaged back down, the
// sharp page is the page but for the finer edges and the finer strokes of the text, and nearer to it
// than the same sharp page one pixel off.
TEST(SharpPage, AveragedDownItIsThePage) {
    for (const Screen& s : everyScreen()) {
        ASSERT_TRUE(showSharply(s, "sharp-drawn", false)) << s.name;
        const Difference d = boxedAgainstPage(sharpPage(), headless::shownPage());
        const Difference off = boxedAgainstPage(shiftedByOne(sharpPage()), headless::shownPage());
        EXPECT_LT(d.mean, 6.0) << s.name;
        EXPECT_LT(d.far, 0.04) << s.name;
        EXPECT_LT(d.mean, off.mean) << s.name << ": nearer than a pixel off";
        EXPECT_LT(d.far, off.far) << s.name;
        std::cout << s.name << ": mean " << d.mean << " (a pixel off: " << off.mean << "), far " << 100 * d.far
                  << " % (" << 100 * off.far << " %)\n";
        if (const char* out = std::getenv("BUBENWUNSCH_SHOTS"))
            headless::savePage(std::string(out) + "/sharp " + s.name + ".bmp", sharpPage());
    }
}

TEST(SharpPage, ASmallWindowAgainDrawsOnlyThePage) {
    startWith("sharp-off", false);
    runFrames(2);
    ASSERT_TRUE(waitForSharp());
    headless::setSharpView(false);
    runFrames(1);
    EXPECT_TRUE(sharpPage().pixels.empty());
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu);
}
