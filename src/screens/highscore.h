// highscore.h -- the highscore table on screen and the name entry for a new good result
#pragma once

#include <cstdint>

#include "store/settings.h"

extern HighscoreEntry newEntry;                 // the last finished game: its points, later the typed name
extern int32_t nameEntryPending;                // 1 while the name of newEntry is being typed

void resetHighscoreScreen();
