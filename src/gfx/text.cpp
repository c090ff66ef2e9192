// text.cpp -- blue bitmap-font text: 10 pixels a character, no wrapping
#include "text.h"

#include "assets.h"

void drawText(int x, int y, std::string_view text, int opacity) {
    for (size_t i = 0; i < text.size(); i++) {
        int c = static_cast<unsigned char>(text[i]);
        int glyph = c == 223 ? 95 : (c >= 33 && c <= 126) ? c - 32 : 0;   // 223 is ß; blanks and others stay empty
        if (glyph) drawImage(glyphImages[glyph], x + 10 * int(i + 1), y, DrawMode::Blended, opacity);
    }
}
