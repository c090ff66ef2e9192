// text.h -- blue bitmap-font text: 10 pixels a character, no wrapping
#pragma once

#include <cstddef>
#include <string_view>

constexpr int GlyphWidth = 10;                  // the pen's step, blanks included

// The first character stands at x + 10; every byte advances the pen 10 pixels, drawn or not.
void drawText(int x, int y, std::string_view text, int opacity);
// A Latin-1 text as the font can show it: ä, ö, ü (and capitals) as ae, oe, ue; ß and ASCII stay. Writes at
// most size - 1 bytes and a closing 0 into out; returns the length written.
size_t screenSpelling(std::string_view latin1, char* out, size_t size);
