// options_test.cpp -- the options screen: switches, the card arrows at their limits, back and save
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gfx/assets.h"
#include "gfx/text.h"
#include "screen_check.h"

namespace {

// Lays the settings out as an array, so one EXPECT_EQ compares all seven and gtest can print the
// values when they differ.
std::array<int32_t, 7> fields(const Settings& s) {
    return {s.soundOn, s.showOpponentCards, s.computerBegins, s.logGames, s.logCounter, s.fullScreen, s.cardsAtStart};
}

// Gives each case the same starting point: switches off except sound as asked, log counter 7, five
// cards. The counter is not 0, so a click that wrongly reset it would show in the comparison. The
// screen is chosen last, after startScreens has set up the rest.
void openOptions(int soundOn) {
    startScreens("options", soundOn);
    settings = Settings{soundOn, 0, 0, 0, 7, 0, 5};
    loop.screenState = ScreenState::Options;
}

}  // namespace

// Table test: one setting is put to a start value, one point is clicked, and then the whole
// settings record, the sounds and the screen are checked. A row whose click misses has the same
// value before and after and an empty sound list.
TEST(OptionsScreen, EachControlChangesItsSettingWithItsSound) {
    struct Case {
        int soundOn;
        // A pointer to member lets one table cover switches and the card count alike.
        int32_t Settings::*field;
        int32_t before;
        int x, y;
        int32_t after;
        std::vector<int> sounds;
        const char* why;
    };
    // Sound 1 goes with a change, 6 with an arrow at its limit, and with sound off the list stays
    // empty. The switch rows pin both edges: x 550 still hits, 551 misses; y 368 hits, 369 misses.
    // The arrows share x up to 508 and meet between y 504 (up) and 505 (down).
    const Case cases[] = {
        {1, &Settings::soundOn, 1, 450, 235, 0, {1}, "switching sound off still clicks"},
        {0, &Settings::soundOn, 0, 550, 268, 1, {}, "switching sound on is silent"},
        {1, &Settings::showOpponentCards, 0, 500, 285, 1, {1}, "opponent's cards"},
        {1, &Settings::computerBegins, 1, 550, 368, 0, {1}, "computer begins, bottom-right corner"},
        {1, &Settings::fullScreen, 0, 450, 418, 1, {1}, "full screen, bottom-left corner"},
        {1, &Settings::showOpponentCards, 0, 551, 300, 0, {}, "right of the switch"},
        {1, &Settings::computerBegins, 0, 500, 369, 0, {}, "below the switch"},
        {1, &Settings::cardsAtStart, 8, 480, 495, 8, {6}, "upper arrow at 8: error, no change"},
        {1, &Settings::cardsAtStart, 7, 480, 495, 8, {1}, "upper arrow at 7"},
        {1, &Settings::cardsAtStart, 2, 480, 495, 3, {1}, "a value below 3 from the file is raised"},
        {1, &Settings::cardsAtStart, 3, 480, 510, 3, {6}, "lower arrow at 3: error, no change"},
        {1, &Settings::cardsAtStart, 4, 480, 510, 3, {1}, "lower arrow at 4"},
        {1, &Settings::cardsAtStart, 2, 480, 510, 2, {6}, "lower arrow below 3: no change"},
        {1, &Settings::cardsAtStart, 5, 507, 490, 6, {1}, "beside the upper arrow image, inside its box"},
        {1, &Settings::cardsAtStart, 5, 508, 504, 6, {1}, "upper arrow, bottom-right corner"},
        {1, &Settings::cardsAtStart, 5, 455, 505, 4, {1}, "lower arrow, top-left corner"},
        {1, &Settings::cardsAtStart, 5, 508, 521, 4, {1}, "lower arrow, bottom-right corner"},
        {1, &Settings::cardsAtStart, 5, 509, 495, 5, {}, "right of the arrows"},
        {1, &Settings::cardsAtStart, 5, 480, 522, 5, {}, "below the arrows"},
        {0, &Settings::cardsAtStart, 8, 480, 495, 8, {}, "sound off: no error sound at the limit"},
        {0, &Settings::cardsAtStart, 3, 480, 510, 3, {}, "sound off: no error sound at the limit"},
        {0, &Settings::cardsAtStart, 5, 480, 495, 6, {}, "sound off: no click"},
        {1, &Settings::soundOn, 2, 450, 235, 0, {1}, "a switch holding 2 shows JA and one click turns it off"},
        {1, &Settings::showOpponentCards, -1, 500, 285, 0, {1}, "so does one holding -1"},
        {1, &Settings::fullScreen, 2147483647, 500, 400, 0, {1}, "and one holding the largest number"},
    };
    for (const Case& k : cases) {
        openOptions(k.soundOn);
        // For the soundOn rows this replaces the value openOptions just set, as with the row that
        // starts from 2.
        settings.*k.field = k.before;
        // Copied after the start value is in and before the click, so just the one field may
        // differ afterwards.
        Settings expected = settings;
        expected.*k.field = k.after;
        clickAt(k.x, k.y);
        EXPECT_EQ(fields(settings), fields(expected)) << k.why;
        EXPECT_EQ(headless::soundsPlayed(), k.sounds) << k.why;
        EXPECT_EQ(loop.optionsCode, 0) << k.why;
        EXPECT_EQ(loop.screenState, ScreenState::Options) << k.why;
    }
}

// The counter goes to 0 only when logging changes from off to on; switching off keeps it, so 12
// stays 12. A stored 2 counts as on and therefore becomes 0.
TEST(OptionsScreen, SwitchingLoggingOnRestartsTheLogCounter) {
    struct Case { int32_t logGames, logCounter, afterGames, afterCounter; };
    const Case cases[] = {{0, 12, 1, 0}, {1, 12, 0, 12}, {2, 12, 0, 12}};
    for (const Case& k : cases) {
        openOptions(0);
        settings.logGames = k.logGames;
        settings.logCounter = k.logCounter;
        clickAt(500, 450);
        EXPECT_EQ(settings.logGames, k.afterGames);
        EXPECT_EQ(settings.logCounter, k.afterCounter);
    }
}

// Both edges of a box belong to it: ZURUECK still reacts at x 615 and no longer at 616, SPEICHERN
// reacts at 395 and not at 394.
TEST(OptionsScreen, BackAndSaveLeaveForTheMenuAtTheirHitBoxEdges) {
    struct Case { int x, y; ScreenState screen; const char* why; };
    const Case cases[] = {
        {515, 535, ScreenState::MainMenu, "ZURUECK top-left"},    {615, 568, ScreenState::MainMenu, "ZURUECK bottom-right"},
        {616, 550, ScreenState::Options, "right of ZURUECK"},     {395, 535, ScreenState::MainMenu, "SPEICHERN top-left"},
        {495, 568, ScreenState::MainMenu, "SPEICHERN bottom-right"}, {394, 550, ScreenState::Options, "left of SPEICHERN"},
        {450, 569, ScreenState::Options, "below SPEICHERN"},
    };
    for (const Case& k : cases) {
        openOptions(1);
        clickAt(k.x, k.y);
        EXPECT_EQ(loop.screenState, k.screen) << k.why;
        // Leaving plays the click once; a miss is silent and stays on the screen.
        EXPECT_EQ(headless::soundsPlayed(), k.screen == ScreenState::MainMenu ? std::vector<int>{1} : std::vector<int>{})
            << k.why;
    }
}

TEST(OptionsScreen, BackDropsTheChangeAndSaveWritesTheExactLine) {
    openOptions(0);
    const std::string folder = gameFolder();
    std::filesystem::create_directories(folder + "/data");
    settings = Settings{1, 0, 1, 0, 4, 1, 6};             // sound, computer begins, log counter 4, full screen, 6 cards
    // Puts a known state on disk, which ZURUECK must bring back.
    saveSettingsAndScores();
    clickAt(500, 300);                                    // opponent's cards on
    // Shows that the click did change the value in memory, so the 0 after ZURUECK comes from
    // dropping it.
    EXPECT_EQ(settings.showOpponentCards, 1);
    clickAt(560, 550);                                    // ZURUECK
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu);
    EXPECT_EQ(settings.showOpponentCards, 0) << "the stored value is back";
    // The line has an order of its own, unlike the struct: sound, opponent's cards, computer
    // begins, full screen, cards at start, logging, log counter. Hence 6 stands fifth and the
    // counter 4 last.
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "1,0,1,1,6,0,4\r\n");

    // Set directly rather than through openOptions, which would replace the settings just
    // restored.
    loop.screenState = ScreenState::Options;
    clickAt(480, 510);                                    // 6 -> 5 cards
    clickAt(500, 350);                                    // the human begins
    // With the old file gone, its presence at the end can only come from SPEICHERN.
    std::filesystem::remove(folder + "/data/score.dat");
    clickAt(440, 550);                                    // SPEICHERN
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu);
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "1,0,0,1,5,0,4\r\n");
    EXPECT_TRUE(std::filesystem::exists(folder + "/data/score.dat")) << "the highscores are saved with the settings";
}

// Draws the expected panel, switch and label separately and compares just the two regions
// concerned, so the rest of the page does not matter.
TEST(OptionsScreen, SwitchImagesFollowTheValuesAndTheCardCountIsShown) {
    struct Case { int32_t value; int image; const char* why; };
    const Case cases[] = {{0, ButtonNein, "off"}, {1, ButtonJa, "on"}, {2, ButtonJa, "a hand-edited 2 counts as on"},
                          {-1, ButtonJa, "a hand-edited -1 counts as on"}};
    for (const Case& k : cases) {
        openOptions(0);
        settings.computerBegins = k.value;
        runFrames(1);
        // A copy keeps the frame under test while the reference page is drawn.
        Image shown = headless::shownPage();
        Image expected = referencePage([&] {
            drawImage(panelOptionsImage, 170, 175, DrawMode::Transparent);
            drawImage(buttonImages[k.image], 450, 335, DrawMode::Transparent);
            // The 5 is the card count openOptions sets.
            drawText(200, 495, "KARTEN ZU BEGINN: 5", 255);
        });
        EXPECT_TRUE(sameRegion(shown, expected, 450, 335, 549, 368)) << k.why;
        EXPECT_TRUE(sameRegion(shown, expected, 200, 495, 440, 512)) << "the card count follows the label directly";
    }
}
