// highscore.cpp -- the highscore table on screen and the name entry for a new good result
#include "highscore.h"

HighscoreEntry newEntry;
int32_t nameEntryPending = 0;

void resetHighscoreScreen() {
    newEntry = HighscoreEntry();
    nameEntryPending = 0;
}
