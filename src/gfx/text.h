// text.h -- blue bitmap-font text: 10 pixels a character, no wrapping
#pragma once

#include <cstddef>
#include <string_view>

constexpr int GlyphWidth = 10;                  // the pen's step, blanks included

// The first character stands at x + 10; every byte advances the pen 10 pixels, drawn or not.
void drawText(int x, int y, std::string_view text, int opacity);
// A text of the game's own (text/texts.h) as the page shows it: its screen copy, one line after another
// `lineStep` pixels apart.
void drawShownText(int x, int y, std::string_view text, int opacity, int lineStep = 20);
// The length of the longest start of text made of whole words that takes at most chars characters; 0 when
// even its first word is longer. Words are parted by blanks.
size_t wordsThatFit(std::string_view text, int chars);
