// info_test.cpp -- the about page: its shifted ZURUECK box, and text that stays on the panel
#include <gtest/gtest.h>

#include "gfx/assets.h"
#include "screen_check.h"

// The box spans columns 470 to 565 and rows 490 to 523, edges included. The cases take two
// opposite corners, which must act, and points just beyond each side, which must not.
TEST(InfoScreen, ZurueckActsOnlyInsideItsShiftedBox) {
    struct Case { int x, y; bool acts; const char* why; };
    const Case cases[] = {
        {467, 500, false, "on the image, left of the box"}, {470, 490, true, "top-left corner of the box"},
        {565, 523, true, "bottom-right corner, just past the image"}, {566, 500, false, "right of the box"},
        {500, 489, false, "above"}, {500, 524, false, "below"},
    };
    for (const Case& k : cases) {
        // A click that acts leaves the info page and plays a sound, so each case starts afresh.
        startScreens("info", 1);
        loop.screenState = ScreenState::Info;
        // The pointer is parked off the box before the calm page is taken, so that page holds no
        // highlight.
        headless::setMouse(300, 580, 0);
        runFrames(1);
        Image calm = headless::shownPage();
        clickAt(k.x, k.y);
        EXPECT_EQ(loop.screenState, k.acts ? ScreenState::MainMenu : ScreenState::Info) << k.why;
        EXPECT_EQ(loop.infoCode, 0) << k.why;
        EXPECT_EQ(headless::soundsPlayed(), k.acts ? std::vector<int>{1} : std::vector<int>{}) << k.why;
        if (k.acts) continue;
        EXPECT_TRUE(sameRegion(headless::shownPage(), calm, 530, 490, 564, 523)) << "no highlight: " << k.why;   // clear of the pointer
    }
}

TEST(InfoScreen, HighlightsAtTheEdgePastTheImage) {
    startScreens("info", 0);
    loop.screenState = ScreenState::Info;
    runFrames(1);
    Image calm = headless::shownPage();
    // Column 565 is the last one that acts. The compared region stops at column 564 and row 499,
    // left of and above the pointer's position, so a difference there comes from the highlight.
    headless::setMouse(565, 500, 0);
    runFrames(1);
    EXPECT_FALSE(sameRegion(headless::shownPage(), calm, 465, 490, 564, 499));
}

TEST(InfoScreen, TextStaysOnThePanel) {
    startScreens("info", 0);
    loop.screenState = ScreenState::Info;
    runFrames(1);
    Image shown = headless::shownPage();
    Image panelOnly = referencePage([] { drawImage(panelLargeImage, 200, 200, DrawMode::Transparent); });
    // Without this check the three below would also pass on a page with no text at all.
    EXPECT_FALSE(sameRegion(shown, panelOnly, 200, 220, 599, 497)) << "the text is drawn";
    // The region ends at row 489 because the ZURUECK box begins at row 490.
    EXPECT_TRUE(sameRegion(shown, panelOnly, 560, 200, 599, 489)) << "no line is longer than 34 characters";
    EXPECT_TRUE(sameRegion(shown, panelOnly, 200, 200, 219, 553)) << "nothing left of the text column";
    EXPECT_TRUE(sameRegion(shown, panelOnly, 461, 440, 599, 489)) << "the last lines keep clear of ZURUECK";
}
