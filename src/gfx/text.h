// text.h -- blue bitmap-font text: 10 pixels a character, no wrapping
#pragma once

#include <string_view>

// The first character stands at x + 10; every byte advances the pen 10 pixels, drawn or not.
void drawText(int x, int y, std::string_view text, int opacity);
