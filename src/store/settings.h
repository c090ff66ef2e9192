// settings.h -- the options and the eight best results, and the two files that keep them
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/slots.h"

struct Settings {
    int32_t soundOn = 0;                        // sound effects play
    int32_t showOpponentCards = 0;              // the computer's hand lies face up
    int32_t computerBegins = 0;                 // the computer has the first turn
    int32_t logGames = 0;                       // every game is written to a log file
    int32_t logCounter = 0;                     // number of the most recent log file
    int32_t fullScreen = 0;                     // full screen from the next start on
    int32_t cardsAtStart = 0;                   // cards dealt to each player
    bool operator==(const Settings&) const = default;
};

struct HighscoreEntry {
    std::string name;                           // Latin-1, up to 15 characters when typed
    int32_t points = 0;
    int32_t rules = 0;                          // the house rules it was made under (extras.h: rulesMark); 0 none
    bool operator==(const HighscoreEntry&) const = default;
};

using HighscoreTable = Slots<HighscoreEntry, 8>; // entry 1 is the best

extern Settings settings;
extern HighscoreTable highscores;

// data/settings.dat and data/score.dat, and the options of data/extras.dat with them. A player's folder apart
// from the game folder is first made from the shipped files. The game, whose card counts follow cardsAtStart
// until a game is dealt, loads and saves through loadSettingsAndCounts and saveSettingsAndCounts (game/moves.h).
void loadSettingsAndScores();
void readSettingsAndScores(const std::string& settingsText, const std::string& scoreText);   // the same from bytes
// The files, each replaced whole or not at all, and each only when this copy of the game changed it. While
// another copy holds the folder's lock, the save waits for a later frame (finishWaitingSave) and a reload
// gives what waits to be stored.
void saveSettingsAndScores();
void saveReadAloud();                           // F4's switch alone, stored at once
bool saveWaiting();
void finishWaitingSave();                       // once a frame: stores what waits if the lock is free
void finishWaitingSaveBeforeQuitting();         // waits for the lock, up to a minute
std::string settingsFileText();                 // the bytes a save writes to settings.dat
std::string scoreFileText();                    // the bytes a save writes to score.dat
std::string scoreText(const HighscoreTable& table);   // ... for any table
HighscoreTable parseScores(const std::string& text);
// The entries of now that were not in before: the ones this copy has inserted since it read before.
std::vector<HighscoreEntry> newEntries(const HighscoreTable& now, const HighscoreTable& before);
void resetSettings();
bool sameTable(const HighscoreTable& a, const HighscoreTable& b);
// Equal points do not reach the table: the place stays with the one who was first.
bool reachesHighscore(int32_t points);
// Below every entry with as many points or more; the last place drops out. Nothing when it beats no place.
void insertIntoTable(HighscoreTable& table, const HighscoreEntry& entry);
int placeInTable(const HighscoreTable& table, int32_t points);   // the place such an entry takes; 0 for none
std::string settingsPath();                     // in the player's folder: data/settings.dat
std::string scorePath();                        // in the player's folder: data/score.dat

// data/score_regeln.dat beside score.dat: the house rules of each marked entry, one line each,
// `place,"name",points,preset` CR LF. score.dat keeps its format; an older copy of the game that writes it
// leaves this file as it was, so a mark counts only for an entry of the same name and points at its place
// or below it (where newer entries pushed it), and goes with its entry when that drops out.
std::string scoreMarksPath();
std::string scoreMarksText(const HighscoreTable& table);
void applyScoreMarks(HighscoreTable& table, const std::string& text);   // the table read from score.dat
HighscoreTable readScoresWithMarks(const std::string& scoreText, const std::string& marksText);
