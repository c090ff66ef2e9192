// text.h -- blue bitmap-font text: 10 pixels a character, no wrapping
#pragma once

#include <cstddef>
#include <string_view>

constexpr int GlyphWidth = 10;                  // the pen's step, blanks included

// The first character stands at x + 10; every byte advances the pen 10 pixels, drawn or not.
void drawText(int x, int y, std::string_view text, int opacity);
// The length of the longest start of text made of whole words that takes at most chars characters; 0 when
// even its first word is longer. Words are parted by blanks.
size_t wordsThatFit(std::string_view text, int chars);
// A Latin-1 text as the font can show it: ä, ö, ü (and capitals) as ae, oe, ue; ß and ASCII stay. Writes at
// most size - 1 bytes and a closing 0 into out; returns the length written.
size_t screenSpelling(std::string_view latin1, char* out, size_t size);
