// text.cpp -- text on the page: the classic blue bitmap font and the new view's reading font
#include "text.h"

#include <algorithm>

#include "assets.h"
#include "text/texts.h"

static bool readingFont = true;                // the view shown writes in it

void useReadingFont(bool on) { readingFont = on; }

void drawText(int x, int y, std::string_view text, int opacity) {
    for (size_t i = 0; i < text.size(); i++) {
        int c = static_cast<unsigned char>(text[i]);
        int glyph = c == 223 ? 95 : (c >= 33 && c <= 126) ? c - 32 : 0;   // 223 is ß; blanks and others stay empty
        if (glyph) drawImage(glyphImages[glyph], x + GlyphWidth * int(i + 1), y, DrawMode::Blended, opacity);
    }
}

void drawLetters(int x, int y, std::string_view latin1, int opacity) {
    int pen = x + GlyphWidth;
    for (const char c : latin1) {
        const Letter& letter = letterOf(static_cast<unsigned char>(c));
        if (letter.advance == 0) continue;
        for (int s = 1; s <= LetterShades; s++)
            if (!letter.shades[s].spans.empty() || letter.shades[s].sharp)
                drawImage(letter.shades[s], pen, y - LetterRise, DrawMode::Blended, opacity * s / LetterShades);
        pen += letter.advance;
    }
}

int lettersWidth(std::string_view latin1) {
    int width = 0;
    for (const char c : latin1) width += letterOf(static_cast<unsigned char>(c)).advance;
    return width;
}

// A heading ("----- INFOS -----") is written for the classic font, whose dashes reach across its panel. In
// the reading font its word is centred on that same stretch and its dashes are as many as fill it.
static bool isHeading(std::string_view line) {
    return line.size() > 4 && line.starts_with("--") && line.ends_with("--");
}

static Sentence headingLetters(std::string_view line) {
    const std::string_view word = titleWords(line);
    const int dash = std::max(lettersWidth("-"), 1), blank = lettersWidth(" ");
    const int side = std::max((GlyphWidth * int(line.size()) - lettersWidth(word) - 2 * blank) / 2 / dash, 1);
    Sentence out;
    for (int i = 0; i < side; i++) append(out, "-");
    append(out, " ");
    append(out, word);
    append(out, " ");
    for (int i = 0; i < side; i++) append(out, "-");
    return out;
}

static void drawLine(int x, int y, std::string_view line, int opacity) {
    if (!isHeading(line)) return drawLetters(x, y, line, opacity);
    const Sentence heading = headingLetters(line);
    drawLetters(x + (GlyphWidth * int(line.size()) - lettersWidth(heading)) / 2, y, heading, opacity);
}

// Each line of the text as the view shows it (in the classic view its screen copy), top to bottom.
template <typename Each> static void forEachShownLine(std::string_view text, Each each) {
    const bool letters = readingFont;
    const Sentence copy = letters ? Sentence() : screenCopy(text);
    std::string_view rest = letters ? text : std::string_view(copy);
    for (size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
        each(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    each(rest);
}

void drawShownText(int x, int y, std::string_view text, int opacity, int lineStep) {
    const bool letters = readingFont;
    forEachShownLine(text, [&](std::string_view line) {
        if (letters) drawLine(x, y, line, opacity);
        else drawText(x, y, line, opacity);
        y += lineStep;
    });
}

// The width of one line of text as given, in the view's font.
static int lineWidth(std::string_view line) {
    if (!readingFont || isHeading(line)) return GlyphWidth * int(line.size());   // a heading keeps its stretch
    return lettersWidth(line);
}

int textWidth(std::string_view text) {
    int widest = 0;
    forEachShownLine(text, [&widest](std::string_view line) { widest = std::max(widest, lineWidth(line)); });
    return widest;
}

void drawCentredText(int left, int width, int y, std::string_view text, int opacity) {
    drawShownText(left + (width - textWidth(text)) / 2 - GlyphWidth, y, text, opacity);
}

// The longest start of text made of whole words (parted by blanks) for which fits(start) holds.
template <typename Fits> static size_t wordsWhile(std::string_view text, Fits fits) {
    size_t end = 0;
    for (size_t at = 0; at < text.size();) {
        size_t wordEnd = text.find(' ', at);
        if (wordEnd == std::string_view::npos) wordEnd = text.size();
        if (!fits(text.substr(0, wordEnd))) break;
        end = wordEnd;
        at = wordEnd + 1;
    }
    return end;
}

size_t wordsThatFit(std::string_view text, int chars) {
    return wordsWhile(text, [chars](std::string_view start) { return start.size() <= size_t(chars < 0 ? 0 : chars); });
}

size_t wordsThatFitWidth(std::string_view text, int pixels) {
    if (!readingFont) return wordsThatFit(text, pixels / GlyphWidth);
    return wordsWhile(text, [pixels](std::string_view start) { return lettersWidth(start) <= pixels; });
}
