// stats_page_test.cpp -- the highscore screen's second page: reached by mouse and keys, read aloud, cleared
// only after JA; with BUBENWUNSCH_SHOTS set, its pictures for the README at both sizes
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "gfx/view_assets.h"
#include "platform/keys.h"
#include "platform/speech.h"
#include "screen_check.h"
#include "screens/highscore.h"
#include "screens/stats_page.h"
#include "store/stats.h"
#include "text/texts.h"
#include "ui/focus.h"

namespace {

// NORMAL: a win of 12 points in 2 minutes, a loss, a game abandoned; MEISTER: a win of 7 points in 1 minute.
StatsTable fixtureStats() {
    StatsTable t;
    for (GameEnd e : {GameEnd{0, OutcomeWon, 12, 2}, GameEnd{0, OutcomeLost, 0, 3}, GameEnd{0, OutcomeAbandoned, 0, 1},
                      GameEnd{2, OutcomeWon, 7, 1}})
        applyGameEnd(t, e);
    return t;
}

std::string statsFile() { return gameFolder() + "/data/stats.dat"; }

void startOnHighscores(const std::string& name, bool newLook) {
    startScreens(name, 0);
    prepareGameFolder(gameFolder(), "0,0,0,0,5,0,0\r\n");
    if (newLook) chooseNewView();
    std::ofstream(statsFile(), std::ios::binary) << statsText(fixtureStats());
    loadStats();
    clickAt(220, 120);                          // HIGHSCORE
    headless::setMouse(10, 590, 0);
    runFrames(1);
}

// The cell's text right-aligned in its column of the page: NORMAL ends at x 385, the next 80 further.
bool cellShown(int column, int row, std::string_view text) {
    const int right = 386 + 80 * (column - 1), y = 256 + 20 * (row - 1);
    return textShownAt(headless::shownPage(), right - textWidth(text) - 10, y, text);
}

bool onStatsPage() {
    return statsPage.page == 2 && columnOfText(headless::shownPage(), 175, 600, 200, "STATISTIK") >= 0;
}

bool highscoresShown() { return columnOfText(headless::shownPage(), 210, 590, 220, "HIGHSCORE") >= 0; }

// A click, and the frame that shows what it did.
void clickThen(int x, int y) {
    clickAt(x, y);
    runFrames(1);
}

}  // namespace

// The columns as the counts give them: each level and all, shares, streaks, the scores and minutes of wins.
TEST(StatsPage, ShowsEachLevelAndAllInItsColumns) {
    startOnHighscores("stats-page-cells", false);
    press(SKey);
    ASSERT_TRUE(onStatsPage());
    const struct { int column, row; const char* text; } cells[] = {
        {1, 1, "3"}, {1, 2, "1"}, {1, 3, "1"}, {1, 4, "1"}, {1, 5, "33%"}, {1, 6, "2 verl."}, {1, 7, "1"},
        {1, 8, "2"}, {1, 9, "12"}, {1, 11, "2 Min"}, {1, 12, "6 Min"}, {2, 1, "0"}, {2, 5, "-"}, {2, 9, "-"},
        {3, 6, "1 gew."}, {4, 1, "4"}, {4, 2, "2"}, {4, 5, "50%"}, {4, 10, "10"}, {4, 11, "1 Min"}, {4, 12, "7 Min"},
    };
    for (const auto& c : cells) EXPECT_TRUE(cellShown(c.column, c.row, c.text)) << c.column << "/" << c.row << ": " << c.text;
    EXPECT_TRUE(textShownAt(headless::shownPage(), 170, 256 + 20 * 7, "Pechstraehne")) << "its umlaut spelled out";
}

// KLASSISCH: the first page as it was, no button added; S turns to the statistics and back, not while a
// name is typed. The new view: SEITE 2 beside ZURUECK, and SEITE 1 back; ZURUECK leaves from the second page.
TEST(StatsPage, ReachedByKeysInBothViewsAndByTheButtonsInTheNewOne) {
    startOnHighscores("stats-page-classic", false);
    const Image before = headless::shownPage();
    runFrames(1);
    EXPECT_TRUE(sameRegion(before, headless::shownPage(), 360, 500, 480, 545)) << "no SEITE 2 in the classic view";
    press(SKey);
    EXPECT_TRUE(onStatsPage());
    press(SKey);
    EXPECT_EQ(statsPage.page, 1);
    EXPECT_TRUE(highscoresShown());
    nameEntryPending = 1;
    press(SKey);
    EXPECT_EQ(statsPage.page, 1) << "while a name is typed the key is no page turn";
    nameEntryPending = 0;

    startOnHighscores("stats-page-new", true);
    clickThen(420, 520);                          // SEITE 2
    EXPECT_TRUE(onStatsPage());
    clickThen(260, 550);                          // SEITE 1
    EXPECT_EQ(statsPage.page, 1);
    EXPECT_TRUE(highscoresShown());
    press(SKey);
    clickThen(540, 550);                        // ZURUECK
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu);
    clickThen(220, 120);
    EXPECT_TRUE(highscoresShown()) << "the screen opens on its first page again";
}

// Opened with reading aloud on, the page says what it is and every game's column; the arrows go from column
// to column, each read out as it is reached.
TEST(StatsPage, ReadAloud) {
    startOnHighscores("stats-page-speech", true);
    extras.readAloud = 1;
    const int32_t before = speech.saidCount;
    press(SKey);
    const std::vector<std::string> opened = lastSaid(speech.saidCount - before);
    ASSERT_GE(opened.size(), 2u);
    EXPECT_EQ(opened[0], "Statistik.");
    EXPECT_EQ(opened[1].substr(0, 60), "ALLE: 4 Spiele, 2 gewonnen, 1 verloren, 1 abgebrochen, 50 Pr");
    EXPECT_NE(opened[1].find("Beste Punkte: 12, im Mittel 10, schnellster Sieg in 1 Minuten."), std::string::npos);
    EXPECT_NE(opened[1].find("Spielzeit: 7 Minuten."), std::string::npos);
    const int32_t moved = speech.saidCount;
    press(UpKey);                               // shows the focus, on SEITE 1
    press(UpKey);
    press(RightKey);
    const std::vector<std::string> said = lastSaid(speech.saidCount - moved);
    const bool column = std::any_of(said.begin(), said.end(), [](const std::string& s) {
        return s.starts_with("NORMAL: 3 Spiele") || s.starts_with("STARK: 0 Spiele");
    });
    EXPECT_TRUE(column) << "a column reached by the keys is read out";
}

// ZURUECKSETZEN asks once; NEIN keeps every count and the file, JA clears them and saves that at once. By the
// mouse and by the keys, the question starting on NEIN.
TEST(StatsPage, ZuruecksetzenAsksAndOnlyJaClears) {
    for (bool byKeys : {false, true}) {
        startOnHighscores(byKeys ? "stats-page-keys" : "stats-page-mouse", true);
        const std::string kept = fileBytes(statsFile());
        press(SKey);
        auto ask = [byKeys] {
            if (byKeys) {
                for (int i = 0; i < 24 && !(focus.shown && focusLabel() == text(TextId::ButtonZuruecksetzen)); i++)
                    press(TabKey);
                press(ReturnKey);
                runFrames(1);
            } else {
                clickThen(400, 550);
            }
            ASSERT_TRUE(statsPage.asking);
            EXPECT_TRUE(textShownAt(headless::shownPage(), 295, 256, "Statistik l\xF6schen?"));   // the new view's umlaut
        };
        ask();
        if (byKeys) press(ReturnKey);           // on NEIN
        else clickThen(460, 305);
        EXPECT_FALSE(statsPage.asking);
        EXPECT_EQ(statsText(stats), statsText(fixtureStats())) << byKeys;
        EXPECT_EQ(fileBytes(statsFile()), kept) << byKeys;
        ask();
        if (byKeys) {
            press(LeftKey);
            press(ReturnKey);
            runFrames(1);
        } else {
            clickThen(340, 305);
        }
        EXPECT_FALSE(statsPage.asking);
        EXPECT_EQ(statsText(stats), statsText(StatsTable())) << byKeys;
        EXPECT_EQ(fileBytes(statsFile()), statsText(StatsTable())) << byKeys << ": stored at once";
        EXPECT_TRUE(cellShown(4, 1, "0"));
    }
}

// The page at twice the size takes its wide button from the sharp pictures as well; with BUBENWUNSCH_SHOTS
// set it is written out for the README: docs/stats.png and stats_2x.png.
TEST(StatsPage, SharpWithTheWideButton) {
    startOnHighscores("stats-page-sharp", true);
    linkPictures();
    ASSERT_TRUE(waitForSharp());
    press(SKey);
    headless::setMouse(400, 550, 0);
    runFrames(2);
    ASSERT_NE(wideButtonImage.sharp, nullptr);
    EXPECT_EQ(wideButtonImage.sharp->width, 2 * WideButtonWidth);
    EXPECT_TRUE(onStatsPage());
    if (const char* out = std::getenv("BUBENWUNSCH_SHOTS")) {
        headless::savePage(std::string(out) + "/stats.bmp");
        headless::savePage(std::string(out) + "/stats_2x.bmp", sharpPage());
    }
}
