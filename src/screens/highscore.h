// highscore.h -- the highscore table on screen and the name entry for a new good result
#pragma once

#include <cstdint>
#include <string>

#include "store/settings.h"

constexpr int maxNameLength = 15;

extern HighscoreEntry newEntry;                 // the last finished game: its points, later the typed name
extern int32_t nameEntryPending;                // 1 while the name of newEntry is being typed

// Draws the eight places, runs the name entry while it is pending, writes 1 on ZURUECK.
void runHighscoreScreen(int32_t& code, const std::string& key);
// One key of the name entry: Enter confirms, Backspace deletes, printable keys and ß are typed.
void editName(std::string& name, const std::string& key, bool& confirmed);
// Puts the entry below every entry with as many points or more; the last place drops out.
void insertHighscore(const HighscoreEntry& entry);
void resetHighscoreScreen();
