// result_test.cpp -- the result screen: who won, whether the points reach the table, and the way on
#include <gtest/gtest.h>

#include "game/rules/cards.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "screen_check.h"
#include "screens/highscore.h"

namespace {

// The winner is given only through the hands: the winner has no cards left, the other side has 3.
// highscores[8] is the last place, whose points have to be beaten.
void showResult(int32_t winner, int32_t points, int32_t lastPlace, int soundOn = 0) {
    startScreens("result", soundOn);
    hands.count[Human] = winner == Human ? 0 : 3;
    hands.count[Computer] = winner == Computer ? 0 : 3;
    newEntry.points = points;
    highscores[8].points = lastPlace;
    loop.screenState = ScreenState::Result;
}

}  // namespace

// The points qualify only if the human won and they exceed the last place: 13 against 12 does, 12
// against 12 does not. The loss with 0 against -5 shows that more points alone are not enough. The
// button sits 5 pixels lower when the points qualify, y 345 to 379 instead of 340 to 374, so some
// heights hit only one of the two.
TEST(ResultScreen, QualifiesOnlyAboveTheLastPlaceAndLeadsOn) {
    struct Case {
        int32_t winner, points, lastPlace;
        int x, y;
        int32_t pending;
        ScreenState after;
        const char* why;
    };
    const Case cases[] = {
        {Human, 13, 12, 488, 345, 1, ScreenState::Highscore, "one point more: HIGHSCORE, top-left"},
        {Human, 13, 12, 588, 379, 1, ScreenState::Highscore, "HIGHSCORE, bottom-right"},
        {Human, 13, 12, 500, 344, 1, ScreenState::Result, "above HIGHSCORE's box"},
        {Human, 13, 12, 589, 360, 1, ScreenState::Result, "right of HIGHSCORE's box"},
        {Human, 12, 12, 488, 340, 0, ScreenState::MainMenu, "equal points: ZURUECK, top-left"},
        {Human, 12, 12, 588, 374, 0, ScreenState::MainMenu, "ZURUECK, bottom-right"},
        {Human, 12, 12, 500, 375, 0, ScreenState::Result, "below ZURUECK's box"},
        {Human, 0, 0, 500, 360, 0, ScreenState::MainMenu, "an empty table: 0 points do not qualify"},
        {Human, 1, 0, 500, 360, 1, ScreenState::Highscore, "an empty table: 1 point qualifies"},
        {Computer, 0, -5, 588, 374, 0, ScreenState::MainMenu, "a loss never qualifies"},
        {Computer, 0, -5, 487, 360, 0, ScreenState::Result, "left of ZURUECK's box"},
    };
    for (const Case& k : cases) {
        showResult(k.winner, k.points, k.lastPlace);
        // Starts from the opposite of the expected value, so leaving the flag untouched fails in
        // both directions.
        nameEntryPending = 1 - k.pending;                  // recomputed in every frame
        clickAt(k.x, k.y);
        // After a click on HIGHSCORE the flag has to be still 1, as the next screen needs it to
        // ask for the name.
        EXPECT_EQ(nameEntryPending, k.pending) << k.why;
        EXPECT_EQ(loop.screenState, k.after) << k.why;
        EXPECT_EQ(loop.resultCode, 0) << k.why;
    }
}

// Each line is paired with its y position. A win fills four lines from 260 on, a loss only three
// from 280 on.
TEST(ResultScreen, ShowsTheOutcomeAndThePoints) {
    struct Case { int32_t winner, points, lastPlace; std::vector<std::pair<int, std::string>> lines; };
    const Case cases[] = {
        {Human, 13, 12, {{260, "Sie haben gewonnen!"}, {280, "Herzlichen Glueckwunsch!"},
                         {300, "Sie haben es mit 13 Punkten"}, {320, "bis in den Highscore geschafft!"}}},
        {Human, 12, 12, {{260, "Sie haben gewonnen!"}, {280, "Herzlichen Glueckwunsch!"},
                         {300, "Leider hat es mit 12 Punkten nicht"}, {320, "fuer den Highscore gereicht."}}},
        {Computer, 0, 0, {{280, "Sie haben leider verloren."}, {300, "Vielleicht haben Sie das naechste"},
                          {320, "Mal mehr Glueck!"}}},
    };
    for (const Case& k : cases) {
        showResult(k.winner, k.points, k.lastPlace);
        runFrames(1);
        Image shown = headless::shownPage();
        Image expected = referencePage([&] {
            drawImage(panelWideImage, 200, 240, DrawMode::Transparent);
            for (const auto& [y, text] : k.lines) drawText(210, y, text, 255);
        });
        // The region stops at y 338, above the button, so its image and highlight play no part.
        // The third line serves as the failure text, so each case needs at least three.
        EXPECT_TRUE(sameRegion(shown, expected, 200, 240, 480, 338)) << k.lines[2].second;
    }
}

// 20 points against 10 qualify, so the click hits HIGHSCORE. Unlike the same button in the menu
// bar, it must not add sound 5 after the click.
TEST(ResultScreen, PlaysOnlyTheClickOfItsButton) {
    struct Case { int soundOn; std::vector<int> sounds; };
    const Case cases[] = {{1, {1}}, {0, {}}};
    for (const Case& k : cases) {
        showResult(Human, 20, 10, k.soundOn);
        runFrames(3);
        // Showing the result must be silent, even over several frames.
        EXPECT_TRUE(headless::soundsPlayed().empty());
        clickAt(530, 360);
        EXPECT_EQ(headless::soundsPlayed(), k.sounds);
    }
}
