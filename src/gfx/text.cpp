// text.cpp -- blue bitmap-font text: 10 pixels a character, no wrapping
#include "text.h"

#include "assets.h"

void drawText(int x, int y, std::string_view text, int opacity) {
    for (size_t i = 0; i < text.size(); i++) {
        int c = static_cast<unsigned char>(text[i]);
        int glyph = c == 223 ? 95 : (c >= 33 && c <= 126) ? c - 32 : 0;   // 223 is ß; blanks and others stay empty
        if (glyph) drawImage(glyphImages[glyph], x + GlyphWidth * int(i + 1), y, DrawMode::Blended, opacity);
    }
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

// The umlauts of Latin-1 and the two letters each becomes.
struct Umlaut { unsigned char latin1; char first, second; };

static const Umlaut umlauts[] = {
    {0xE4, 'a', 'e'}, {0xF6, 'o', 'e'}, {0xFC, 'u', 'e'}, {0xC4, 'A', 'e'}, {0xD6, 'O', 'e'}, {0xDC, 'U', 'e'},
};

size_t screenSpelling(std::string_view latin1, char* out, size_t size) {
    if (size == 0) return 0;
    size_t n = 0;
    auto put = [&](char c) { if (n + 1 < size) out[n++] = c; };
    for (const char ch : latin1) {
        const Umlaut* found = nullptr;
        for (const Umlaut& u : umlauts)
            if (static_cast<unsigned char>(ch) == u.latin1) found = &u;
        if (!found) {
            put(ch);
            continue;
        }
        if (n + 2 >= size) break;               // an umlaut is never cut in half
        put(found->first);
        put(found->second);
    }
    out[n] = 0;
    return n;
}
