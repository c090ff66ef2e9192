// result.h -- the outcome of the finished game, and the way on to the highscore table or back; in the new
// view over the final table, with how the points came and a new game at once
#pragma once

#include <cstdint>

enum ResultCode : int32_t { ResultToHighscore = 1, ResultToMenu = 2, ResultNewGame = 3 };

void runResultScreen(int32_t& code);            // writes a ResultCode on a click; arms the name entry
void sayResult();                               // the screen's lines read aloud, once, as the game ends

// Where the index-th of count small cards of a won game's breakdown lies (top-left corner), the rows
// beginning at (left, top): seven to a row, two rows; more cards move closer, and once too close for their
// points under them, they show none.
struct SmallCardPlace { int x, y; bool valueShown; };
SmallCardPlace smallCardPlace(int32_t index, int32_t count, int left, int top);
int32_t smallCardRows(int32_t count);
