// stats_books_test.cpp -- the standard games and the games under house rules counted apart, beside stats.dat
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/rules/cards.h"
#include "game/rules/rules.h"
#include "platform/keys.h"
#include "screen_check.h"
#include "screens/stats_page.h"
#include "store/stats.h"

namespace {

namespace fs = std::filesystem;

std::string data() { return gameFolder() + "/data"; }

std::string booksFolder(const std::string& name) {
    startScreens(name, 0);
    prepareGameFolder(gameFolder(), "0,0,0,0,5,0,0\r\n");
    return data();
}

// A game on NORMAL under the preset, dealt at 12:00:00 and won (the human lays Herz As) or lost (it draws and
// the computer lays its last card) after two minutes.
int32_t viewItem = ViewKlassisch;

void play(int32_t preset, bool wins) {
    std::ofstream(data() + "/extras.dat", std::ios::binary) << "0,0,0," << viewItem << "," << preset << "\r\n";
    headless::setLocalTime(2024, 5, 1, 12, 0, 0);
    game.gameInProgress = 0;
    loop.screenState = ScreenState::Game;
    runFrames(1);
    const std::vector<Card> ace = {card(As, Herz)}, two = {card(Dame, Pik), card(Ten, Kreuz)};
    setTable(card(Nine, Herz), wins ? ace : two, wins ? two : ace);
    game.currentPlayer = Human;
    headless::passTime(2 * 60 + 30);
    if (wins) clickAt(120, 220);
    else clickAt(380, 460), runFrames(141);
    headless::setMouse(10, 590, 0);
    runFrames(1);
}

// The file's counts, and that its bytes are the game's own for them: the lines of stats.dat with its marks.
StatsTable bookFile(const std::string& name) {
    StatsTable t;
    StoredMarks marks;
    const std::string bytes = fileBytes(data() + "/" + name);
    EXPECT_TRUE(parseStats(bytes, t, &marks)) << name;
    EXPECT_EQ(bytes, statsText(t, marks)) << name;
    return t;
}

StatsTable tableOf(std::initializer_list<GameEnd> games) {
    StatsTable t;
    for (const GameEnd& g : games) applyGameEnd(t, g);
    return t;
}

bool sameCounts(const StatsTable& a, const StatsTable& b) { return statsText(a) == statsText(b); }

}  // namespace

TEST(StatsBooks, HouseRuleGamesCountInTheirOwnFileStandardOnesInTheirs) {
    booksFolder("stats-books-split");
    play(PresetStandard, true);
    EXPECT_FALSE(fs::exists(data() + "/stats_regeln.dat")) << "no game under house rules yet";
    EXPECT_FALSE(fs::exists(data() + "/stats_standard.dat")) << "the standard games are those of stats.dat";
    EXPECT_TRUE(sameCounts(statsBook(BookStandard), stats));
    EXPECT_TRUE(sameCounts(statsBook(BookHouse), StatsTable()));
    const GameEnd won{0, OutcomeWon, stats[1].bestScore, 2}, lost{0, OutcomeLost, 0, 2};
    play(PresetKneipe, false);
    play(PresetFamilie, true);
    play(PresetStandard, false);
    EXPECT_TRUE(sameCounts(bookFile("stats.dat"), tableOf({won, lost, won, lost}))) << "every game";
    EXPECT_TRUE(sameCounts(bookFile("stats_standard.dat"), tableOf({won, lost}))) << "the first win and the last loss";
    EXPECT_TRUE(sameCounts(bookFile("stats_regeln.dat"), tableOf({lost, won}))) << "KNEIPE and FAMILIE";
    EXPECT_TRUE(sameCounts(statsBook(BookHouse), tableOf({lost, won})));
    resetStats();                               // the next start reads them back
    loadStats();
    EXPECT_TRUE(sameCounts(statsBook(BookStandard), tableOf({won, lost})));
    EXPECT_TRUE(sameCounts(statsBook(BookHouse), tableOf({lost, won})));
}

// A stats.dat of the first version, as an older copy of the game left it: its games were standard ones.
TEST(StatsBooks, AnOldStatsFileReadsAndBecomesTheStandardGames) {
    booksFolder("stats-books-old");
    const StatsTable old = tableOf({{1, OutcomeWon, 9, 3}, {1, OutcomeAbandoned, 0, 1}});
    std::ofstream(data() + "/stats.dat", std::ios::binary) << statsText(old);
    ASSERT_EQ(statsText(old).substr(0, 2), "1,");
    loadStats();
    EXPECT_TRUE(sameCounts(stats, old));
    EXPECT_TRUE(sameCounts(statsBook(BookStandard), old));
    play(PresetKneipe, false);
    const GameEnd lost{0, OutcomeLost, 0, 2};
    EXPECT_TRUE(sameCounts(bookFile("stats_standard.dat"), old)) << "made with the first house game, from stats.dat";
    EXPECT_TRUE(sameCounts(bookFile("stats_regeln.dat"), tableOf({lost})));
    EXPECT_TRUE(sameCounts(bookFile("stats.dat"), tableOf({{1, OutcomeWon, 9, 3}, {1, OutcomeAbandoned, 0, 1}, lost})));
}

// A copy killed under house rules leaves its marker; the next start counts its game once in every book that
// does not hold it yet, also when the copy died between storing stats_regeln.dat and stats.dat.
TEST(StatsBooks, ADeadCopysHouseGameCountsOnceInEachBook) {
    const GameEnd lost{1, OutcomeLost, 0, 3, 1};
    struct Case { bool inHouse; const char* why; };
    for (const Case& c : {Case{false, "killed before either file held it"}, Case{true, "killed between the two files"}}) {
        booksFolder("stats-books-dead");
        StoredMarks listed;
        listed.marks[++listed.count] = 777;
        std::ofstream(data() + "/stats.dat", std::ios::binary) << statsText(StatsTable());
        if (c.inHouse) {
            std::ofstream(data() + "/stats_standard.dat", std::ios::binary) << statsText(StatsTable());
            std::ofstream(data() + "/stats_regeln.dat", std::ios::binary) << statsText(tableOf({lost}), listed);
        }
        std::ofstream(data() + "/stats.dat.1.0000abcd.spiel", std::ios::binary) << "1\r\n3\r\n777\r\n2\r\n0\r\n1\r\n";
        loadStats();
        EXPECT_TRUE(sameCounts(bookFile("stats.dat"), tableOf({lost}))) << c.why;
        EXPECT_TRUE(sameCounts(bookFile("stats_regeln.dat"), tableOf({lost}))) << c.why;
        EXPECT_TRUE(sameCounts(statsBook(BookStandard), StatsTable())) << c.why;
        EXPECT_FALSE(fs::exists(data() + "/stats.dat.1.0000abcd.spiel")) << c.why;
        resetStats();
        loadStats();
        EXPECT_TRUE(sameCounts(statsBook(BookHouse), tableOf({lost}))) << c.why << ": and only once";
    }
}

// The new view's page chooses STANDARD, HAUSREGELN or ALLE on its title's line, by mouse and by keys.
TEST(StatsBooks, ThePageShowsTheGamesApart) {
    booksFolder("stats-books-page");
    chooseNewView();
    viewItem = ViewNeu;
    play(PresetStandard, true);
    play(PresetKneipe, false);
    play(PresetKneipe, false);
    clickAt(220, 120);                          // HIGHSCORE
    press(SKey);
    const auto playedShown = [](const char* count) {
        return textShownAt(headless::shownPage(), 386 + 240 - textWidth(count) - 10, 256, count);
    };
    EXPECT_TRUE(playedShown("3")) << "ALLE, as the page opens";
    if (const char* out = std::getenv("BUBENWUNSCH_SHOTS")) headless::savePage(std::string(out) + "/stats_alle.bmp");
    // the choices end with the last column, 18 pixels apart; only the chosen one stands in full ink
    const int house = 626 - textWidth("ALLE") - 18 - textWidth("HAUSREGELN");
    EXPECT_TRUE(textShownAt(headless::shownPage(), 626 - textWidth("ALLE") - 10, 200, "ALLE"));
    EXPECT_FALSE(textShownAt(headless::shownPage(), house - 10, 200, "HAUSREGELN"));
    clickAt(house + 20, 205);
    headless::setMouse(10, 590, 0);
    runFrames(1);                               // the page shows the choice from the next frame
    EXPECT_EQ(statsPage.book, BookHouse);
    EXPECT_TRUE(textShownAt(headless::shownPage(), house - 10, 200, "HAUSREGELN"));
    EXPECT_TRUE(playedShown("2")) << "the two KNEIPE games";
    if (const char* out = std::getenv("BUBENWUNSCH_SHOTS")) headless::savePage(std::string(out) + "/stats_regeln.bmp");
    press(LeftKey);                             // the focus shows on HAUSREGELN, where the click left it
    press(LeftKey);
    press(ReturnKey, 2);
    EXPECT_EQ(statsPage.book, BookStandard) << "by the keys";
    EXPECT_TRUE(playedShown("1"));
    press(RightKey);
    press(RightKey);
    press(ReturnKey, 2);
    EXPECT_EQ(statsPage.book, BookAll);
    EXPECT_TRUE(playedShown("3"));
    viewItem = ViewKlassisch;
}
