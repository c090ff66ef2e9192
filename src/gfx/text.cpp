// text.cpp -- blue bitmap-font text: 10 pixels a character, no wrapping
#include "text.h"

#include "assets.h"
#include "text/texts.h"

void drawText(int x, int y, std::string_view text, int opacity) {
    for (size_t i = 0; i < text.size(); i++) {
        int c = static_cast<unsigned char>(text[i]);
        int glyph = c == 223 ? 95 : (c >= 33 && c <= 126) ? c - 32 : 0;   // 223 is ß; blanks and others stay empty
        if (glyph) drawImage(glyphImages[glyph], x + GlyphWidth * int(i + 1), y, DrawMode::Blended, opacity);
    }
}

void drawShownText(int x, int y, std::string_view text, int opacity, int lineStep) {
    const Sentence shown = screenCopy(text);
    std::string_view rest = shown;
    for (size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
        drawText(x, y, rest.substr(0, end), opacity);
        rest.remove_prefix(end + 1);
        y += lineStep;
    }
    drawText(x, y, rest, opacity);
}

size_t wordsThatFit(std::string_view text, int chars) {
    size_t end = 0;
    for (size_t at = 0; at < text.size();) {
        size_t wordEnd = text.find(' ', at);
        if (wordEnd == std::string_view::npos) wordEnd = text.size();
        if (wordEnd > size_t(chars < 0 ? 0 : chars)) break;
        end = wordEnd;
        at = wordEnd + 1;
    }
    return end;
}
