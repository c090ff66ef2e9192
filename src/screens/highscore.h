// highscore.h -- the highscore table on screen and the name entry for a new good result
#pragma once

#include <cstdint>
#include <string>

#include "store/settings.h"

constexpr int maxNameLength = 15;

extern HighscoreEntry newEntry;                 // the last finished game: its points, later the typed name
extern int32_t nameEntryPending;                // 1 while the name of newEntry is being typed
extern bool scoreAwaitsName;                    // the new view's result showed a score for the table, not yet in it

// Draws the eight places, runs the name entry while it is pending, writes 1 on ZURUECK.
void runHighscoreScreen(int32_t& code, const std::string& key);
// One key of the name entry: Enter confirms, Backspace deletes, printable keys and ß are typed.
void editName(std::string& name, const std::string& key, bool& confirmed);
// Puts the entry below every entry with as many points or more; the last place drops out.
void insertHighscore(const HighscoreEntry& entry);
// In the new view a score that reached the table is never lost by the way the player goes on: leaving the
// result or the name entry by any way but Return keeps it, under the name typed so far, else the name last
// entered, else "Spieler".
void keepScoreAwaitingName();
void resetHighscoreScreen();
