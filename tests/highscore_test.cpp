// highscore_test.cpp -- the highscore table: name entry keys, where a new result goes, and the way a name is stored
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/rules/cards.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "screen_check.h"
#include "screens/highscore.h"

namespace {

// The table counts places from 1 while the array counts from 0, hence the i - 1. A name records
// the starting place, so "P5" found at place 6 has moved down by one.
void fillTable(const std::array<int32_t, 8>& points) {
    for (int i = 1; i <= 8; i++) highscores[i] = {"P" + std::to_string(i), points[size_t(i - 1)]};
}

std::array<int32_t, 8> tablePoints() {
    std::array<int32_t, 8> points{};
    for (int i = 1; i <= 8; i++) points[size_t(i - 1)] = highscores[i].points;
    return points;
}

// Goes straight to the highscore screen without passing the result screen. The 41 points tie with
// places 3 and 4, so confirming the name puts the entry at place 5 and pushes P5 to 6. No frame
// runs here: the caller can still change settings or queue a key first.
void openWithNameEntry(const std::string& name) {
    startScreens("highscore", 0);
    std::filesystem::create_directories(gameFolder() + "/data");
    fillTable({50, 45, 41, 41, 30, 20, 10, 5});
    newEntry = {name, 41};
    nameEntryPending = 1;
    loop.screenState = ScreenState::Highscore;
}

}  // namespace

TEST(EditName, KeysTypeDeleteConfirmOrAreRefused) {
    resetAll();                                 // the classic view's keys; the new view's letters: name_entry_test
    const std::string fifteen = "abcdefghijklmno";
    // The key is a string because it may hold no character (no key this frame), one character, or
    // two: "\xFFH" is the byte FF followed by H, since H is no hex digit and ends the escape.
    struct Case { std::string name, key, after; bool confirmed; const char* why; };
    const Case cases[] = {
        {"", "a", "a", false, "a letter"},
        {"Jo", " ", "Jo ", false, "a blank"},
        {"", "}", "}", false, "125 is the last accepted code"},
        {"", "\"", "\"", false, "the double quote"},
        {"", "~", "", false, "126, the tilde, is refused"},
        {"", "\x1f", "", false, "control characters are refused"},
        {"", "\t", "", false, "the tab is refused"},
        {"Ma", "\xE1", "Ma\xDF", false, "code page 437 sharp s becomes Latin-1 sharp s"},
        {"", "\x84", "", false, "umlauts are refused"},
        {"", "\xFFH", "", false, "special keys are refused"},
        {"abc", "\b", "ab", false, "Backspace"},
        {"", "\b", "", false, "Backspace on an empty name"},
        {"Jo", "\r", "Jo", true, "Enter"},
        {"", "\r", "", true, "an empty name can be confirmed"},
        {"Jo", "", "Jo", false, "no key this frame"},
        {fifteen.substr(0, 14), "x", fifteen.substr(0, 14) + "x", false, "the fifteenth character"},
        {fifteen, "x", fifteen, false, "a sixteenth character is dropped"},
        {fifteen, "\xE1", fifteen, false, "no sharp s beyond fifteen"},
    };
    for (const Case& k : cases) {
        std::string name = k.name;
        // Starts false for each case, so a true afterwards can only come from editName.
        bool confirmed = false;
        editName(name, k.key, confirmed);
        EXPECT_EQ(name, k.after) << k.why;
        EXPECT_EQ(confirmed, k.confirmed) << k.why;
    }
}

TEST(InsertHighscore, GoesBelowEqualPointsAndDropsTheLastPlace) {
    using Points = std::array<int32_t, 8>;
    // Place is where the new entry must stand, counted from 1; 0 means it must not appear at all.
    struct Case { Points before; int32_t points; Points after; int place; const char* why; };
    const Case cases[] = {
        {{50, 45, 41, 41, 30, 20, 10, 5}, 41, {50, 45, 41, 41, 41, 30, 20, 10}, 5, "below both entries of 41"},
        {{50, 45, 41, 41, 30, 20, 10, 5}, 60, {60, 50, 45, 41, 41, 30, 20, 10}, 1, "above place 1"},
        {{50, 45, 41, 41, 30, 20, 10, 5}, 6, {50, 45, 41, 41, 30, 20, 10, 6}, 8, "only beats place 8"},
        {{0, 0, 0, 0, 0, 0, 0, 0}, 1, {1, 0, 0, 0, 0, 0, 0, 0}, 1, "an empty table"},
        {{50, 45, 41, 41, 30, 20, 10, 5}, 5, {50, 45, 41, 41, 30, 20, 10, 5}, 0, "beats nothing: no change"},
    };
    for (const Case& k : cases) {
        resetAll();
        fillTable(k.before);
        insertHighscore({"Neu", k.points});
        EXPECT_EQ(tablePoints(), k.after) << k.why;
        // Compares two truth values, so "Neu" must stand at its place and nowhere else. With place
        // 0 the right side is false for all eight.
        for (int i = 1; i <= 8; i++) EXPECT_EQ(highscores[i].name == "Neu", i == k.place) << k.why << " place " << i;
    }
    // The points alone would not show names left behind while the numbers move. Here P5 goes from
    // 5 to 6, P7 from 7 to 8, and P8 with its 5 points drops out.
    resetAll();
    fillTable({50, 45, 41, 41, 30, 20, 10, 5});
    insertHighscore({"Neu", 41});
    EXPECT_EQ(highscores[6].name, "P5") << "the entries below move down with their names";
    EXPECT_EQ(highscores[8].name, "P7");
}

TEST(HighscoreScreen, AQualifyingWinLeadsToTheNameEntryAndEnterSavesAtOnce) {
    startScreens("highscore-flow", 1);
    const std::string folder = gameFolder();
    std::filesystem::create_directories(folder + "/data");
    fillTable({50, 45, 41, 41, 30, 20, 10, 5});
    // The human has no cards left and the computer has four, so the human has won; 41 points beat
    // the 30 at place 5.
    hands.count[Human] = 0;
    hands.count[Computer] = 4;
    newEntry = {"", 41};
    loop.screenState = ScreenState::Result;
    runFrames(1);
    headless::typeText("x");
    EXPECT_FALSE(headless::textInputOn()) << "no typing on the result screen";

    clickAt(530, 360);                                    // HIGHSCORE
    EXPECT_EQ(loop.screenState, ScreenState::Highscore);
    EXPECT_TRUE(headless::textInputOn());
    // Six characters, the last one two bytes in UTF-8 but stored as the single byte DF. The eight
    // frames below suffice even if a frame takes only one key.
    headless::typeText("Anna ß");
    runFrames(8);
    EXPECT_EQ(newEntry.name, "Anna \xDF") << "the x typed before did not arrive";
    EXPECT_FALSE(std::filesystem::exists(folder + "/data/score.dat"));

    headless::pressKey(13);
    runFrames(1);
    EXPECT_EQ(nameEntryPending, 0);
    EXPECT_FALSE(headless::textInputOn());
    EXPECT_EQ(highscores[5].name, "Anna \xDF");
    // P8 is gone from the file too, and the sharp s is written as the same single byte that the
    // name holds in memory.
    EXPECT_EQ(fileBytes(folder + "/data/score.dat"),
              "\"P1\",50\r\n\"P2\",45\r\n\"P3\",41\r\n\"P4\",41\r\n\"Anna \xDF\",41\r\n\"P5\",30\r\n\"P6\",20\r\n\"P7\",10\r\n");
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "1,0,0,0,5,0,0\r\n") << "the settings are saved with it";
    EXPECT_EQ(headless::soundsPlayed(), std::vector<int>{1}) << "only the click of HIGHSCORE";
}

TEST(HighscoreScreen, ANameWithQuotesAndCommasReadsBackWithTheWholeTable) {
    openWithNameEntry("Jo \"Ass\", 2");
    headless::pressKey(13);
    runFrames(1);
    // A copy taken before the reload, as loading overwrites the table. Places after the fifth
    // matter as well: a quote or comma misread in that line could spoil the ones that follow.
    const HighscoreTable saved = highscores;
    resetSettings();
    loadSettingsAndScores();
    for (int i = 1; i <= 8; i++) {
        EXPECT_EQ(highscores[i].name, saved[i].name) << i;
        EXPECT_EQ(highscores[i].points, saved[i].points) << i;
    }
    // The loop only shows that memory and file agree; this pins the name itself, so a change made
    // before saving would be noticed.
    EXPECT_EQ(highscores[5].name, "Jo \"Ass\", 2");
}

TEST(HighscoreScreen, EscapeDuringTheNameEntryQuitsWithoutStoring) {
    openWithNameEntry("Bo");
    headless::pressKey(27);
    EXPECT_EQ(runFrames(1), 0);
    EXPECT_FALSE(std::filesystem::exists(gameFolder() + "/data/score.dat"));
    // Confirmed, "Bo" would have taken place 5, so P5 still standing there shows that the table in
    // memory is unchanged too.
    EXPECT_EQ(highscores[5].name, "P5");
}

TEST(HighscoreScreen, ShowsThePlacesAndABlinkingCursor) {
    openWithNameEntry("Bo");
    for (int frame = 0; frame < 4; frame++) {
        // Read before the frame runs, because the frame may move the pulse on and the cursor has
        // to match the value it was drawn with.
        const int pulse = thisFrame.pulse;
        runFrames(1);
        Image shown = headless::shownPage();
        // Holds only the parts compared below; the other places are left out, so a comparison of
        // the whole page would fail.
        Image expected = referencePage([&] {
            drawImage(panelLargeImage, 200, 200, DrawMode::Transparent);
            drawText(210, 220, "------------- HIGHSCORE ------------", 255);
            drawText(250, 290, "2.", 255);
            drawText(290, 290, "   P2", 255);
            drawText(490, 290, "45", 255);
            drawText(210, 515, pulse > 60 ? "Ihr Name: Bo_" : "Ihr Name: Bo", 255);
        });
        EXPECT_TRUE(sameRegion(shown, expected, 200, 220, 599, 237)) << "heading";
        EXPECT_TRUE(sameRegion(shown, expected, 200, 290, 599, 307)) << "place 2";
        // Stops at x 480, short of the ZURUECK button that the next test clicks from 485 on and
        // that the reference page does not draw.
        EXPECT_TRUE(sameRegion(shown, expected, 200, 515, 480, 532)) << "name line at pulse " << pulse;
    }
}

TEST(HighscoreScreen, ZurueckAtItsEdgesLeavesTheEntryPending) {
    struct Case { int x, y; ScreenState after; };
    // The first two points are opposite corners that still count as the button; 586 is one pixel
    // too far right, 539 one too low.
    const Case cases[] = {{485, 505, ScreenState::MainMenu}, {585, 538, ScreenState::MainMenu},
                          {586, 520, ScreenState::Highscore}, {500, 539, ScreenState::Highscore}};
    for (const Case& k : cases) {
        openWithNameEntry("Bo");
        settings.soundOn = 1;
        clickAt(k.x, k.y);
        EXPECT_EQ(loop.screenState, k.after) << k.x << "," << k.y;
        // Holds for hits and misses alike: leaving by the button neither stores the entry nor
        // drops it.
        EXPECT_EQ(nameEntryPending, 1);
        EXPECT_EQ(loop.highscoreCode, 0);
        EXPECT_EQ(headless::textInputOn(), k.after == ScreenState::Highscore);
        EXPECT_EQ(headless::soundsPlayed(), k.after == ScreenState::MainMenu ? std::vector<int>{1} : std::vector<int>{});
    }
}
