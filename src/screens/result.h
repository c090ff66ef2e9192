// result.h -- the outcome of the finished game, and the way on to the highscore table or back
#pragma once

#include <cstdint>

#include "text/texts.h"

enum ResultCode : int32_t { ResultToHighscore = 1, ResultToMenu = 2, ResultNewGame = 3 };

void runResultScreen(int32_t& code);            // writes a ResultCode on a click; arms the name entry
void sayResult();                               // the screen's lines read aloud, once, as the game ends

void runResultBackButton(int32_t& code);         // ZURUECK, to the menu
// Whether the win's points reach the table, said in a sentence: shown, said, and shown on the final table.
Sentence highscoreSentence(int32_t points);
