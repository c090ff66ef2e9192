// font_test.cpp -- the new view's reading font: its letters, labels with real umlauts, the button words
#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx/asset_tables.h"
#include "gfx/text.h"
#include "screen_check.h"

namespace {

void shot(const std::string& name, const Image& page = headless::shownPage()) {
    if (const char* out = std::getenv("BUBENWUNSCH_SHOTS")) headless::savePage(std::string(out) + "/" + name + ".bmp", page);
}

}  // namespace

TEST(ReadingFont, Shots) {
    startScreens("font-shots", 0);
    chooseNewView();
    runFrames(2);
    shot("menu_neu");
    clickAt(555, 120);
    runFrames(1);
    shot("options_neu");
}
