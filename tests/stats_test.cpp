// stats_test.cpp -- the statistics counted from real games: each way a game ends, copies sharing a folder,
// a damaged file, a save killed half-way
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "game/rules/rules.h"
#include "platform/keys.h"
#include "screen_check.h"
#include "screens/highscore.h"
#include "shell/gamescreen.h"
#include "store/save_file.h"
#include "store/stats.h"

namespace {

namespace fs = std::filesystem;

// How a step of a sequence ends its game: won, lost, left by a button of the menu bar, by STARTEN, by
// Escape, by the close box, or with its copy killed while it runs.
enum class End { Won, Lost, Menu, Starten, Escape, CloseBox, Killed };

struct Step { End how; int32_t level; int minutes; };

std::string statsFolder(const std::string& name) {
    startScreens(name, 0);
    const std::string folder = gameFolder();
    prepareGameFolder(folder, "0,0,0,0,5,0,0\r\n");
    return folder;
}

// The game of the step dealt at 12:00:00 on its level, unless STARTEN dealt it already, and the hands laid so
// that one move ends it: the human holds Herz As, or the computer does.
void dealFor(const Step& s) {
    std::ofstream(gameFolder() + "/data/extras.dat", std::ios::binary) << s.level << ",0,0,1\r\n";
    headless::setLocalTime(2024, 5, 1, 12, 0, 0);
    if (!gameCounting()) {
        game.gameInProgress = 0;
        loop.screenState = ScreenState::Game;
        runFrames(1);
    }
    const bool wins = s.how == End::Won;
    const std::vector<Card> ace = {card(As, Herz)}, two = {card(Dame, Pik), card(Ten, Kreuz)};
    setTable(card(Nine, Herz), wins ? ace : two, wins ? two : ace);
    game.currentPlayer = Human;
    headless::passTime(s.minutes * 60 + 30);
}

// The child plays until its game has run its minutes and dies without a word; the parent's next start finds
// its game.
void killedWhilePlaying(const Step& s) {
    const pid_t child = fork();
    if (child == 0) {
        dealFor(s);
        runFrames(100);                         // a second of the table at the step's minute
        _exit(gameCounting() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's game ran";
    loadStats();
}

void play(const Step& s) {
    if (s.how == End::Killed) return killedWhilePlaying(s);
    dealFor(s);
    switch (s.how) {
    case End::Won: clickAt(120, 220); break;
    case End::Lost:
        clickAt(380, 460);                      // ZIEHEN; the computer lays its last card
        runFrames(141);
        break;
    case End::Menu: clickAt(220, 120); break;   // HIGHSCORE
    case End::Starten: clickAt(60, 120); runFrames(1); break;
    case End::Escape: headless::pressKey(27); runFrames(1); break;
    case End::CloseBox: headless::clickCloseBox(); runFrames(1); break;
    case End::Killed: break;
    }
    if (loop.screenState == ScreenState::Quit) loop.screenState = ScreenState::MainMenu;   // as the next start
    headless::setMouse(10, 590, 0);
    runFrames(1);
}

struct Expected {
    int32_t column;                             // 1 NORMAL, 2 STARK, 3 MEISTER, 4 all
    LevelStats s;
};

LevelStats record(int32_t played, int32_t won, int32_t lost, int32_t abandoned, int32_t kind, int32_t length,
                  int32_t longestWon, int32_t longestLost) {
    LevelStats s;
    s.played = played, s.won = won, s.lost = lost, s.abandoned = abandoned;
    s.streakKind = kind, s.streakLength = length, s.longestWon = longestWon, s.longestLost = longestLost;
    return s;
}

bool sameCounts(const LevelStats& a, const LevelStats& b) {
    return a.played == b.played && a.won == b.won && a.lost == b.lost && a.abandoned == b.abandoned &&
           a.streakKind == b.streakKind && a.streakLength == b.streakLength && a.longestWon == b.longestWon &&
           a.longestLost == b.longestLost;
}

// The counts the folder's stats.dat holds, as the game writes them without marks; "" for no such file.
std::string countsIn(const std::string& folder) {
    StatsTable file;
    return parseStats(fileBytes(folder + "/data/stats.dat"), file) ? statsText(file) : "";
}

// The running game's markers in the folder's data/.
std::vector<std::string> markersIn(const std::string& folder) {
    std::vector<std::string> found;
    for (const std::string& name : namesIn(folder + "/data"))
        if (name.ends_with(".spiel")) found.push_back(folder + "/data/" + name);
    return found;
}

// The minutes the one marker holds: its second line, 0 when it has none.
int32_t markerMinutes(const std::string& folder) {
    const std::vector<std::string> markers = markersIn(folder);
    if (markers.size() != 1) return -1;
    const std::string text = fileBytes(markers[0]);
    const size_t first = text.find("\r\n");
    return first == std::string::npos || first + 2 >= text.size() ? 0 : std::atoi(text.c_str() + first + 2);
}

std::string shown(const LevelStats& s) { return statsText(StatsTable{{LevelStats(), s}}).substr(0, 60); }

}  // namespace

TEST(Stats, SequencesOfGamesGiveTheirCountsAndStreaksPerLevel) {
    constexpr int32_t N = 0, S = 1, M = 2;
    struct Case {
        const char* why;
        std::vector<Step> steps;
        std::vector<Expected> expected;
    };
    const Case cases[] = {
        {"wins and a loss on NORMAL: the streak broken and begun again",
         {{End::Won, N, 2}, {End::Won, N, 1}, {End::Lost, N, 1}, {End::Won, N, 3}},
         {{1, record(4, 3, 1, 0, StreakWon, 1, 2, 1)}, {2, LevelStats()}, {4, record(4, 3, 1, 0, StreakWon, 1, 2, 1)}}},
        {"every way of leaving a game counts it abandoned, and lost for the streak",
         {{End::Won, S, 1}, {End::Menu, S, 1}, {End::Starten, S, 1}, {End::Escape, S, 1}, {End::CloseBox, S, 1},
          {End::Won, S, 1}},
         {{2, record(6, 2, 0, 4, StreakWon, 1, 1, 4)}, {1, LevelStats()}}},
        {"each level keeps its own streak; all games theirs in the order they ended",
         {{End::Won, N, 1}, {End::Lost, S, 1}, {End::Lost, M, 1}, {End::Won, M, 1}},
         {{1, record(1, 1, 0, 0, StreakWon, 1, 1, 0)}, {2, record(1, 0, 1, 0, StreakLost, 1, 0, 1)},
          {3, record(2, 1, 1, 0, StreakWon, 1, 1, 1)}, {4, record(4, 2, 2, 0, StreakWon, 1, 1, 2)}}},
        {"a game running when its copy was killed counts abandoned at the next start",
         {{End::Won, M, 1}, {End::Killed, M, 1}, {End::Lost, M, 1}},
         {{3, record(3, 1, 1, 1, StreakLost, 2, 1, 2)}}},
    };
    for (const Case& k : cases) {
        const std::string folder = statsFolder("stats-sequence");
        for (const Step& s : k.steps) play(s);
        EXPECT_FALSE(gameCounting()) << k.why;
        for (const Expected& e : k.expected)
            EXPECT_TRUE(sameCounts(stats[e.column], e.s)) << k.why << ", column " << e.column << ": "
                                                          << shown(stats[e.column]) << " not " << shown(e.s);
        EXPECT_EQ(countsIn(folder), statsText(stats)) << k.why << ": the file holds it";
        for (const std::string& name : namesIn(folder + "/data"))
            EXPECT_FALSE(name.ends_with(".spiel") || name.ends_with(".tmp")) << k.why << ": " << name << " stayed";
    }
}

// Scores and minutes as the game computes them: 20 points in the computer's hand after 2, 1 and 3 minutes;
// a game left, and one whose copy was killed, count the minutes they ran.
TEST(Stats, ScoresAndMinutesOfTheWonGames) {
    statsFolder("stats-scores");
    for (const Step& s : {Step{End::Won, 0, 2}, Step{End::Won, 0, 1}, Step{End::Lost, 0, 4}, Step{End::Won, 0, 3},
                          Step{End::Menu, 0, 5}, Step{End::Killed, 0, 6}})
        play(s);
    const LevelStats& n = stats[1];
    EXPECT_EQ(n.bestScore, 20);
    EXPECT_EQ(n.scoreSum, 10 + 20 + 7);
    EXPECT_EQ(meanScore(n), 12);                // 37 / 3
    EXPECT_EQ(n.fastestWin, 1);
    EXPECT_EQ(n.minutesPlayed, 2 + 1 + 4 + 3 + 5 + 6);
    EXPECT_EQ(n.abandoned, 2);
    EXPECT_EQ(shareWon(n), 50);
    EXPECT_EQ(stats[StatsAll], n);
}

// REGELN and F1's panel lie over the running game: it goes on uncounted, its marker kept, and counts once
// at its end. A button of the menu bar or the close box on REGELN leaves it, abandoned as from the table.
TEST(Stats, RulesAndTheKeyPanelOverAGameLeaveItRunning) {
    struct Case {
        const char* why;
        std::vector<std::string> keys;          // each pressed, then a frame
        int clickX, clickY;                     // then a click there, unless 0
        bool leaves;
    };
    const Case cases[] = {
        {"R, Escape back to the table", {RKey, EscapeKey}, 0, 0, false},
        {"R, the next page, ZURUECK", {RKey, PageDownKey}, 560, 550, false},
        {"F1's panel, closed by a key", {F1Key, "x"}, 0, 0, false},
        {"F1's panel, R over it, Escape", {F1Key, RKey, EscapeKey}, 0, 0, false},
        {"R, then HIGHSCORE on the menu bar", {RKey}, 220, 120, true},
        {"R, then the close box", {RKey, CloseBoxKey}, 0, 0, true},
    };
    for (const Case& k : cases) {
        const std::string folder = statsFolder("stats-over-the-table");
        dealFor({End::Won, 0, 1});
        for (const std::string& key : k.keys) {
            headless::pressKey(key);
            runFrames(1);
            EXPECT_TRUE(gameCounting() || k.leaves) << k.why << ": running after " << int(key.back());
            if (key != k.keys.front()) continue;
            headless::passTime(120);            // two minutes over the table
            runFrames(100);
            EXPECT_EQ(markerMinutes(folder), 3) << k.why << ": the marker keeps the minutes";
        }
        if (k.clickX != 0) clickAt(k.clickX, k.clickY);
        if (k.leaves) {
            EXPECT_FALSE(gameCounting()) << k.why;
            EXPECT_TRUE(sameCounts(stats[1], record(1, 0, 0, 1, StreakLost, 1, 0, 1))) << k.why << ": " << shown(stats[1]);
            EXPECT_TRUE(markersIn(folder).empty()) << k.why;
            continue;
        }
        ASSERT_EQ(loop.screenState, ScreenState::Game) << k.why;
        EXPECT_FALSE(loop.keyHelpOpen) << k.why;
        EXPECT_EQ(markersIn(folder).size(), 1u) << k.why << ": the marker stays while the game runs";
        EXPECT_EQ(stats[StatsAll].played, 0) << k.why;
        EXPECT_FALSE(fs::exists(folder + "/data/stats.dat")) << k.why << ": nothing counted yet";
        clickAt(120, 220);                      // Herz As, the last card
        runFrames(1);
        EXPECT_TRUE(sameCounts(stats[1], record(1, 1, 0, 0, StreakWon, 1, 1, 0))) << k.why << ": " << shown(stats[1]);
        EXPECT_EQ(countsIn(folder), statsText(stats)) << k.why;
    }
}

// The minutes are the time played: the wall clock set back two minutes during a game (by a time server, at
// the end of summer time) counts no day, neither in the marker nor in the score nor in the counts.
TEST(Stats, AClockSetBackDuringAGameCountsTheTimePlayed) {
    const std::string folder = statsFolder("stats-clock-back");
    dealFor({End::Won, 0, 0});                  // dealt at 12:00:00, now 12:00:30
    headless::setLocalTime(2024, 5, 1, 11, 58, 30);
    headless::passTime(40);                     // 11:59:10, and 70 seconds played
    runFrames(100);                             // a second: the marker takes the minutes
    EXPECT_EQ(markerMinutes(folder), 1);
    const int32_t points = handPoints(Computer);
    ASSERT_GT(points, 0);
    clickAt(120, 220);
    runFrames(1);
    ASSERT_EQ(loop.screenState, ScreenState::Result);
    EXPECT_EQ(newEntry.points, points) << "a win within the second minute scores the hand";
    EXPECT_EQ(stats[1].minutesPlayed, 1);
    EXPECT_EQ(stats[1].fastestWin, 1);
    EXPECT_EQ(stats[1].bestScore, points);
    play({End::Menu, 0, 3});                    // left after three and a half minutes of play
    EXPECT_EQ(stats[1].minutesPlayed, 1 + 3);
}

// A game that ends while the disk is full waits, shown in the counts, with its marker, until a save finds
// room: a later frame's, the next game's, or the last one on the way out.
TEST(Stats, AGameEndedOnAFullDiskWaitsUntilItIsStored) {
    enum class Room { LaterFrame, NextGame, Quitting };
    const struct { const char* why; Room room; int32_t played; } cases[] = {
        {"a later frame stores it", Room::LaterFrame, 2},
        {"the next game's end stores both", Room::NextGame, 3},
        {"quitting stores it", Room::Quitting, 2},
    };
    for (const auto& k : cases) {
        const std::string folder = statsFolder("stats-full-disk");
        const std::string path = folder + "/data/stats.dat";
        play({End::Won, 0, 1});
        const std::string before = fileBytes(path);
        dealFor({End::Lost, 0, 2});
        {
            SizeLimit full(40);                 // the marker's few bytes fit, the counts do not
            clickAt(380, 460);                  // ZIEHEN; the computer lays its last card
            runFrames(141);
            ASSERT_EQ(loop.screenState, ScreenState::Result) << k.why;
            EXPECT_TRUE(statsWaiting()) << k.why;
            EXPECT_EQ(fileBytes(path), before) << k.why;
            EXPECT_EQ(stats[1].played, 2) << k.why << ": the page shows it";
            EXPECT_EQ(markersIn(folder).size(), 1u) << k.why << ": its marker stays until it is stored";
            headless::passTime(60);
            runFrames(2);
            EXPECT_TRUE(statsWaiting()) << k.why << ": still no room";
        }
        switch (k.room) {
        case Room::LaterFrame:
            headless::passTime(60);
            runFrames(1);
            break;
        case Room::NextGame: play({End::Won, 0, 1}); break;
        case Room::Quitting: finishWaitingSaveBeforeQuitting(); break;
        }
        EXPECT_FALSE(statsWaiting()) << k.why;
        StatsTable file;
        ASSERT_TRUE(parseStats(fileBytes(path), file)) << k.why;
        EXPECT_EQ(file[1].played, k.played) << k.why;
        EXPECT_EQ(file[1].lost, 1) << k.why;
        EXPECT_EQ(file[1].minutesPlayed, 1 + 2 + (k.room == Room::NextGame ? 1 : 0)) << k.why;
        EXPECT_EQ(file[1], stats[1]) << k.why;
        EXPECT_TRUE(markersIn(folder).empty()) << k.why;
    }
}

// A copy killed after its game ended but before the game was stored, or after the store and before its
// marker went: the next start counts the game once, as it ended.
TEST(Stats, ACopyKilledAsItStoresItsGameCountsItOnce) {
    const auto expectOneWin = [](const std::string& folder, const char* why) {
        EXPECT_TRUE(sameCounts(stats[1], record(1, 1, 0, 0, StreakWon, 1, 1, 0))) << why << ": " << shown(stats[1]);
        EXPECT_EQ(stats[1].minutesPlayed, 2) << why;
        EXPECT_EQ(stats[1].bestScore, stats[1].scoreSum) << why;
        EXPECT_GT(stats[1].bestScore, 0) << why;
        EXPECT_EQ(countsIn(folder), statsText(stats)) << why;
        EXPECT_TRUE(markersIn(folder).empty()) << why;
    };
    {
        const std::string folder = statsFolder("stats-killed-waiting");
        const int other = lockFolder(folder + "/data", 0);   // another copy saves
        const pid_t child = fork();
        if (child == 0) {
            dealFor({End::Won, 0, 2});
            clickAt(120, 220);
            _exit(loop.screenState == ScreenState::Result && statsWaiting() ? 0 : 1);   // killed while it waits
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's save waited";
        unlockFolder(other);
        loadStats();
        expectOneWin(folder, "killed while its save waited for the lock");
    }
    {
        const std::string folder = statsFolder("stats-killed-between");
        dealFor({End::Won, 0, 2});
        ASSERT_EQ(markersIn(folder).size(), 1u);
        const std::string marker = markersIn(folder)[0];
        fs::create_hard_link(marker, folder + "/marker-kept");   // what the marker holds at every moment
        clickAt(120, 220);
        runFrames(1);
        ASSERT_FALSE(statsWaiting());
        ASSERT_FALSE(fs::exists(marker));
        fs::rename(folder + "/marker-kept", marker);   // as a copy killed before it removed its marker leaves it
        resetStats();                           // the next start
        loadStats();
        expectOneWin(folder, "killed after the store, before its marker went");
    }
}

// NOCHMAL after a game's end starts the next one: the finished game is counted once, not abandoned as well.
TEST(Stats, NochmalAfterTheEndAbandonsNothing) {
    statsFolder("stats-nochmal");
    chooseNewView();
    dealFor({End::Won, 0, 1});
    chooseNewView();
    clickAt(120, 220);
    runFrames(1);
    ASSERT_EQ(loop.screenState, ScreenState::Result);
    dealAnew();                                 // what NOCHMAL does, and the table's next frame deals
    loop.screenState = ScreenState::Game;
    runFrames(1);
    EXPECT_TRUE(gameCounting());
    EXPECT_TRUE(sameCounts(stats[1], record(1, 1, 0, 0, StreakWon, 1, 1, 0))) << shown(stats[1]);
}

// Two copies, each in a process of its own, end forty games at once on one folder: every game is counted.
TEST(Stats, TwoCopiesEndingGamesAtOnceAreBothCounted) {
    const std::string folder = statsFolder("stats-copies");
    pid_t children[2];
    for (int c = 0; c < 2; c++) {
        children[c] = fork();
        if (children[c] != 0) continue;
        loadStats();
        for (int i = 0; i < 40; i++) countGameEnd({c, i % 4 == 0 ? OutcomeWon : OutcomeLost, 5, 1});
        finishStatsSave(60 * 1000);
        _exit(statsWaiting() ? 1 : 0);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    StatsTable file;
    ASSERT_TRUE(parseStats(fileBytes(folder + "/data/stats.dat"), file));
    for (int level = 1; level <= 2; level++) {
        EXPECT_EQ(file[level].played, 40);
        EXPECT_EQ(file[level].won, 10);
        EXPECT_EQ(file[level].lost, 30);
        EXPECT_EQ(file[level].minutesPlayed, 40);
    }
    EXPECT_EQ(file[StatsAll].played, 80);
    EXPECT_EQ(file[StatsAll].won, 20);
}

// A stats.dat the game could not have written keeps its bytes beside, and counting starts anew; the next
// damaged one takes the next name.
TEST(Stats, ADamagedFileIsKeptAsideAndCountingStartsAnew) {
    const std::string good = "1,1,1,0,0,1,1,1,0,5,5,1,1\r\n1,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
                             "1,0,0,0,0,0,0,0,0,0,0,0,0\r\n1,1,1,0,0,1,1,1,0,5,5,1,1\r\n";
    StatsTable read;
    ASSERT_TRUE(parseStats(good, read));
    EXPECT_EQ(read[1].scoreSum, 5);
    const struct { const char* why; std::string bytes; } cases[] = {
        {"words", "Hallo\r\n"},
        {"a line missing", good.substr(0, good.size() - 27)},
        {"a minus", "1,-1" + good.substr(3)},
        {"the counts do not add up", "1,2" + good.substr(3)},
        {"a streak longer than the games", "1,1,1,0,0,1,2" + good.substr(13)},
        {"no line end", good.substr(0, good.size() - 2)},
        {"a number past 32 bits", "1,99999999999" + good.substr(3)},
        {"empty", ""},
    };
    const std::string folder = statsFolder("stats-damaged");
    const std::string path = folder + "/data/stats.dat";
    int n = 0;
    for (const auto& k : cases) {
        std::ofstream(path, std::ios::binary) << k.bytes;
        stats[1].played = 99;
        loadStats();
        n++;
        const std::string aside = path + ".beschaedigt" + (n == 1 ? "" : "." + std::to_string(n));
        EXPECT_EQ(fileBytes(aside), k.bytes) << k.why << ": kept as " << aside;
        EXPECT_EQ(stats[1], LevelStats()) << k.why;
        EXPECT_FALSE(fs::exists(path)) << k.why << ": nothing made until a game ends";
    }
    countGameEnd({0, OutcomeWon, 5, 1});
    EXPECT_EQ(fileBytes(path), good);
    std::ofstream(path + ".later", std::ios::binary) << "2,1,1,0,0,1,1,1,0,5,5,1,1,7,8\r\n" << good.substr(27);
    fs::rename(path + ".later", path);
    loadStats();
    EXPECT_EQ(stats[1].played, 1) << "a later version's longer line is read, its new items passed over";
}

// The marks of the games stored ride on the last line, after the counts, where every version of the game
// reads past them; a file without marks is as the first version wrote it, and a later version's items are
// taken for no marks.
TEST(Stats, TheMarksOfTheGamesStoredRideOnTheLastLine) {
    StatsTable table;
    applyGameEnd(table, {1, OutcomeWon, 7, 2});
    StoredMarks marks;
    marks.marks[1] = 12345, marks.marks[2] = 2147483647, marks.count = 2;
    const std::string plain = statsText(table), marked = statsText(table, marks);
    std::string expected = plain;
    for (size_t at = 0; at < expected.size(); at = expected.find("\r\n", at) + 2) expected[at] = '2';
    expected.insert(expected.size() - 2, ",12345,2147483647");
    EXPECT_EQ(plain.substr(0, 2), "1,");
    EXPECT_EQ(marked, expected);
    StatsTable read;
    StoredMarks readMarks;
    ASSERT_TRUE(parseStats(marked, read, &readMarks));
    EXPECT_EQ(statsText(read), plain);
    ASSERT_EQ(readMarks.count, 2);
    EXPECT_EQ(readMarks.marks[1], 12345);
    EXPECT_EQ(readMarks.marks[2], 2147483647);
    ASSERT_TRUE(parseStats(plain, read, &readMarks));
    EXPECT_EQ(readMarks.count, 0) << "the first version's file";
    std::string later = marked;
    for (size_t at = 0; at < later.size(); at = later.find("\r\n", at) + 2) later[at] = '3';
    ASSERT_TRUE(parseStats(later, read, &readMarks));
    EXPECT_EQ(statsText(read), plain);
    EXPECT_EQ(readMarks.count, 0) << "a later version's items";
}

// A copy saving game after game is killed at random moments: stats.dat is always whole, holding the counts
// of one save or the next, never fewer games than before, and the next save clears its temporary file.
TEST(Stats, AKillDuringASaveLeavesTheOldFileOrTheNew) {
    const std::string folder = statsFolder("stats-kill");
    const std::string path = folder + "/data/stats.dat";
    std::mt19937 chance(23);
    int32_t seen = 0;
    for (int round = 0; round < 12; round++) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            loadStats();
            countGameEnd({1, OutcomeLost, 0, 1});
            if (write(ready[1], "y", 1) != 1) _exit(2);
            for (int i = 0;; i++) countGameEnd({1, i % 2 == 0 ? OutcomeWon : OutcomeAbandoned, 3, 1});
        }
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(chance() % 20000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(ready[0]);
        close(ready[1]);
        StatsTable file;
        ASSERT_TRUE(parseStats(fileBytes(path), file)) << "round " << round << ": a whole file";
        EXPECT_GT(file[2].played, seen) << "round " << round;
        EXPECT_EQ(file[2], file[StatsAll]);
        seen = file[2].played;
    }
    countGameEnd({1, OutcomeLost, 0, 1});
    for (const std::string& name : namesIn(folder + "/data")) EXPECT_FALSE(name.ends_with(".tmp")) << name;
}

// A copy playing game after game is killed at random moments, now and then between storing a game and
// removing its marker: after the next start every game it began is counted once at most, and every game it
// saw stored at least, and no marker stays.
TEST(Stats, KillsAtRandomMomentsCountNoGameTwice) {
    statsFolder("stats-kill-markers");
    const std::string folder = memoryFolder("stats-kill-markers");
    fs::create_directories(folder + "/data");
    headless::setGameFolder(folder);
    std::mt19937 chance(29);
    int64_t begun = 0, ended = 0;
    for (int round = 0; round < 48; round++) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(report[0]);
            loadStats();
            for (;;) {
                if (write(report[1], "b", 1) != 1) _exit(2);
                noteGameStarted(1);
                countGameEnd({1, OutcomeWon, 3, 1});
                if (write(report[1], "e", 1) != 1) _exit(2);
            }
        }
        close(report[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + chance() % 20000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        char said[4096];
        for (ssize_t n; (n = read(report[0], said, sizeof said)) > 0;)
            for (ssize_t i = 0; i < n; i++) (said[i] == 'b' ? begun : ended)++;
        close(report[0]);
        loadStats();                            // the next start
        StatsTable file;
        ASSERT_TRUE(parseStats(fileBytes(folder + "/data/stats.dat"), file)) << "round " << round;
        EXPECT_LE(file[2].played, begun) << "round " << round << ": a game counted twice";
        EXPECT_GE(file[2].played, ended) << "round " << round << ": a game lost";
        EXPECT_TRUE(markersIn(folder).empty()) << "round " << round;
    }
    fs::remove_all(folder);
}

// In the browser each game of the tab is kept until the store has taken it, and goes into whatever another
// tab stored meanwhile in the order they ended.
TEST(Stats, ATabsGamesGoIntoWhatAnotherTabStored) {
    statsFolder("stats-tabs");
    keepGamesForTabs();
    countGameEnd({0, OutcomeLost, 0, 1});
    countGameEnd({0, OutcomeLost, 0, 2});
    StatsTable theirs;
    applyGameEnd(theirs, {0, OutcomeLost, 0, 3});
    StatsTable merged = theirs;
    EXPECT_EQ(applyGamesForTabs(merged), 2);
    EXPECT_TRUE(sameCounts(merged[1], record(3, 0, 3, 0, StreakLost, 3, 0, 3))) << shown(merged[1]);
    EXPECT_EQ(merged[1].minutesPlayed, 6);
    dropGamesForTabs(1);                        // the store took the first one only
    countGameEnd({0, OutcomeWon, 8, 1});
    StatsTable later;
    EXPECT_EQ(applyGamesForTabs(later), 2);
    EXPECT_TRUE(sameCounts(later[1], record(2, 1, 1, 0, StreakWon, 1, 1, 1))) << shown(later[1]);
    dropGamesForTabs(2);
    StatsTable none;
    EXPECT_EQ(applyGamesForTabs(none), 0);
}

// Each book of the page's merge takes the tab's games that count in it: a house-rule game the house book and
// stats.dat, a standard one the standard book and stats.dat, a clear all three.
TEST(Stats, ATabsGamesGoIntoTheBooksTheyCountIn) {
    statsFolder("stats-tab-books");
    keepGamesForTabs();
    countGameEnd({0, OutcomeLost, 0, 1, 0});
    countGameEnd({0, OutcomeWon, 8, 1, 5});
    countGameEnd({0, OutcomeLost, 0, 1, 5});
    const struct {
        int book;
        int32_t played, won;
    } cases[] = {{BookAll, 3, 1}, {BookStandard, 1, 0}, {BookHouse, 2, 1}};
    for (const auto& c : cases) {
        StatsTable merged;
        EXPECT_EQ(applyGamesForTabs(merged, c.book), 3) << "book " << c.book;
        EXPECT_EQ(merged[1].played, c.played) << "book " << c.book;
        EXPECT_EQ(merged[1].won, c.won) << "book " << c.book;
    }
    clearStats();
    for (const auto& c : cases) {
        StatsTable merged;
        applyGameEnd(merged, {0, OutcomeLost, 0, 1, 0});
        applyGamesForTabs(merged, c.book);
        EXPECT_EQ(merged[1].played, 0) << "book " << c.book << ": the clear went in";
    }
    dropGamesForTabs(4);
}

// A player's folder the disk refuses (its home is a file): the counts live in memory for the session, as the
// other files do, and a reread finds them there.
TEST(Stats, APlayersFolderTheDiskRefusesKeepsTheCountsInMemory) {
    resetAll();
    const std::string gameDir = tempFolder("stats-refused-game"), home = tempFolder("stats-refused-home") + "/home";
    fs::create_directories(gameDir + "/data");
    std::ofstream(gameDir + "/data/settings.dat", std::ios::binary) << "0,0,0,0,5,0,0\r\n";
    std::ofstream(home, std::ios::binary) << "a file where a folder should be";
    headless::setGameFolder(gameDir);
    headless::setPlayerFolder(home + "/bubenwunsch");
    loadSettingsAndScores();
    loadStats();
    noteGameStarted(1);
    countGameEnd({1, OutcomeWon, 4, 2});
    countGameEnd({1, OutcomeLost, 0, 1});
    rereadStats();
    EXPECT_TRUE(sameCounts(stats[2], record(2, 1, 1, 0, StreakLost, 1, 1, 1))) << shown(stats[2]);
    EXPECT_FALSE(statsWaiting());
    EXPECT_EQ(namesIn(gameDir + "/data"), std::vector<std::string>{"settings.dat"}) << "the game folder untouched";
    headless::setPlayerFolder("");
    resetAll();
}
