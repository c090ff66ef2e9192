// text.h -- blue bitmap-font text: 10 pixels a character, no wrapping
#pragma once

#include <string_view>

// The first character stands at x + 10; every byte advances the pen 10 pixels, drawn or not.
void drawText(int x, int y, std::string_view text, int opacity);
// A text of the game's own (text/texts.h) as the page shows it: its screen copy, one line after another
// `lineStep` pixels apart.
void drawShownText(int x, int y, std::string_view text, int opacity, int lineStep = 20);
