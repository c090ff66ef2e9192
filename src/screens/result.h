// result.h -- the outcome of the finished game, and the way on to the highscore table or back
#pragma once

#include <cstdint>

enum ResultCode : int32_t { ResultToHighscore = 1, ResultToMenu = 2 };

void runResultScreen(int32_t& code);            // writes a ResultCode on a click; arms the name entry
void sayResult();                               // the screen's lines read aloud, once, as the game ends
