// stats.h -- every game the player ended, per computer level and in all: kept in data/stats.dat
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/slots.h"

// One level's record. An abandoned game is also counted lost for the streaks and the share won.
struct LevelStats {
    int32_t played = 0, won = 0, lost = 0, abandoned = 0;
    int32_t streakKind = 0;                     // StreakWon, StreakLost, or 0 before the first game
    int32_t streakLength = 0;                   // games of the current streak
    int32_t longestWon = 0, longestLost = 0;
    int32_t bestScore = 0;                      // of the won games
    int32_t scoreSum = 0;                       // of the won games, for their mean
    int32_t fastestWin = 0;                     // minutes; 0 before the first win
    int32_t minutesPlayed = 0;                  // of every game, abandoned ones too
    bool operator==(const LevelStats&) const = default;
};

enum StreakKind : int32_t { StreakWon = 1, StreakLost = 2 };

// NORMAL, STARK and MEISTER (the computer level + 1), then every game whatever its level: the file's lines.
constexpr int StatsAll = 4;
using StatsTable = Slots<LevelStats, StatsAll>;

enum GameOutcome : int32_t { OutcomeCleared = 0, OutcomeWon, OutcomeLost, OutcomeAbandoned };

// The end of one game, or (OutcomeCleared) the player clearing every count.
struct GameEnd {
    int32_t level = 0;                          // 0 NORMAL, 1 STARK, 2 MEISTER
    int32_t outcome = OutcomeCleared;
    int32_t score = 0, minutes = 0;
    int32_t rules = 0;                          // the house rules at its deal (rulesMark); 0 a standard game
};

extern StatsTable stats;                        // as the page shows it: the file with this copy's games

// Beside stats.dat, which counts every game, two files of the same format count the standard games
// (stats_standard.dat) and the games under house rules (stats_regeln.dat) apart, each with the marks of its
// own games last stored. A copy of the game that knows no house rules counts in stats.dat alone.
enum StatsBook { BookAll = 1, BookStandard, BookHouse };
constexpr int StatsBooks = 3;
const StatsTable& statsBook(int book);          // as the page shows it, like stats
std::string statsBookPath(int book);
bool countsIn(int book, const GameEnd& end);    // a clear counts in every book

// The marks of the games the last save stored whose markers may still lie beside the file, their copy killed
// before it removed them: a marker with one of these marks is counted already.
constexpr int MostStoredMarks = 128;
struct StoredMarks {
    Slots<int32_t, MostStoredMarks> marks;
    int32_t count = 0;
};

std::string statsPath();                        // in the player's folder: data/stats.dat
constexpr size_t MaxStatsBytes = 64 * 1024;     // a longer file is no stats file
void applyGameEnd(StatsTable& table, const GameEnd& end);
int32_t shareWon(const LevelStats& s);          // per cent of the games played, rounded; 0 before a game
int32_t meanScore(const LevelStats& s);         // of the won games, rounded; 0 before a win
// Latin-1 lines, CR LF: for each of the four records the version first, then its numbers in the order above;
// with marks, the version is 2 and the last line ends in the marks.
std::string statsText(const StatsTable& table, const StoredMarks& marks = StoredMarks());
// False for bytes that are no such file: a missing line, a letter, a sign, counts that do not add up.
// A later version may add items to a line; those are passed over.
bool parseStats(const std::string& text, StatsTable& table, StoredMarks* marks = nullptr);
// In the browser, where the tabs share one store: each game this tab ends (and a clear) is also kept until
// the store has taken it, so that it can go into what another tab stored meanwhile (shell/scores_web.cpp).
void keepGamesForTabs();                        // from the browser's start on
// Those kept that count in the book, in the order they ended; how many are kept.
int32_t applyGamesForTabs(StatsTable& table, int book = BookAll);
void dropGamesForTabs(int32_t count);           // the oldest count, once stored

// The running game: a small marker beside stats.dat, held locked, so that a game whose copy was killed is
// counted abandoned at the next start; once the game has ended, the marker holds its end until the file
// holds the game.
void noteGameStarted(int32_t level, int32_t rules = 0);   // rules: rulesMark of the deal's
bool gameCounting();                            // a game was started and has not been counted yet
// The running game's minutes so far, kept in its marker when they change: a game whose copy dies counts them.
void noteGameMinutes(int32_t minutes);
// Counted at once and saved under the folder's lock: re-read, this game applied to the file's counts, written.
// A save another copy holds up, or that finds no room on the disk, waits for a later frame (finishStatsSave)
// or the next save.
void countGameEnd(const GameEnd& end);
void clearStats();                              // ZURUECKSETZEN: saved like a game's end
// At the start: games of copies that died are counted abandoned, the file read (one that is damaged is put
// aside and counting starts anew) and what changed written.
void loadStats();
void rereadStats();                             // the file as it is now, with what waits to be stored
bool statsWaiting();
// What waits, if the lock comes within waitMs; a frame's (waitMs 0) only a while after a disk had no room.
void finishStatsSave(int waitMs);
void resetStats();
