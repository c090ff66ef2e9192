// text.h -- text on the page: the classic blue bitmap font, 10 pixels a character, and the new view's
// proportional reading font with real umlauts; measuring and word fitting in either
#pragma once

#include <cstddef>
#include <string_view>

constexpr int GlyphWidth = 10;                  // the classic pen's step, blanks included
constexpr int LetterRise = 1;                   // the reading font's cell stands a row above the classic glyph's

// The classic font. The first character stands at x + 10; every byte advances the pen 10 pixels, drawn or not.
// The font the shown texts take: the new view's reading font, else the classic one; set with the view.
void useReadingFont(bool on);
void drawText(int x, int y, std::string_view text, int opacity);
// The reading font, the Latin-1 bytes as they are, one line: the first letter too stands at x + 10, and
// each advances the pen by its own step (a byte the font does not hold by none).
void drawLetters(int x, int y, std::string_view latin1, int opacity);
int lettersWidth(std::string_view latin1);      // the pixels drawLetters' line covers from x + 10
// A text of the game's own (text/texts.h) as the page shows it, one line after another `lineStep` pixels
// apart: in the new view in the reading font with its umlauts, in the classic view its screen copy (the
// umlauts spelled out) in the classic font.
void drawShownText(int x, int y, std::string_view text, int opacity, int lineStep = 20);
// The pixels drawShownText's widest line covers from x + 10, in the view shown.
int textWidth(std::string_view text);
// drawShownText centred on the stretch of `width` pixels from `left`.
void drawCentredText(int left, int width, int y, std::string_view text, int opacity = 255);
// The length of the longest start of text made of whole words that takes at most chars characters; 0 when
// even its first word is longer. Words are parted by blanks.
size_t wordsThatFit(std::string_view text, int chars);
// The same by pixels: the longest start of whole words that drawShownText draws at most `pixels` wide
// in the view shown (in the classic view pixels / 10 characters of text as given).
size_t wordsThatFitWidth(std::string_view text, int pixels);
