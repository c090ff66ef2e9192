// Preview screens: lays the finished BMP files out the way the game draws
// them (background, menu bar, table, hands, dialogs), so the pictures can be
// judged together before they ship.
#include "art.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "text/texts.h"

namespace art {

// Loads a whole BMP into memory and unpacks it into a Pixmap with one 0xRRGGBB value per pixel. A
// file that cannot be opened or has the wrong format throws with its path in the message. A file
// cut short throws too, because each later read goes through d.at, which checks the range.
Pixmap readBmp(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot read " + path);
    std::vector<uint8_t> d;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) d.insert(d.end(), buf, buf + n);
    std::fclose(f);
    auto u32 = [&](size_t o) {
        return uint32_t(d.at(o)) | uint32_t(d.at(o + 1)) << 8 | uint32_t(d.at(o + 2)) << 16 |
               uint32_t(d.at(o + 3)) << 24;
    };
    // The size test comes first so that d[0] and d[1] exist. 40 is the length of the plain BMP
    // info header, and the word at offset 28 is the bit count.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M' || u32(14) != 40 || (d.at(28) | d.at(29) << 8) != 24)
        throw std::runtime_error("not a 24-bit BMP: " + path);
    const int w = int(u32(18)), h = int(int32_t(u32(22)));
    // A negative height marks a BMP stored from the top down. The row arithmetic below counts from
    // the bottom, so such a file is refused.
    if (h <= 0) throw std::runtime_error("not a bottom-up BMP: " + path);
    // Stored rows are padded to a multiple of four bytes: a width of 70 needs 210 bytes and takes
    // (210 + 3) & ~3 = 212.
    const size_t off = u32(10), row = (size_t(w) * 3 + 3) & ~size_t(3);
    Pixmap p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Row 0 of the picture is the last row in the file, hence h - 1 - y. The bytes come as
            // blue, green, red, which puts red in the top byte of the value.
            const size_t o = off + size_t(h - 1 - y) * row + size_t(x) * 3;
            p.at(x, y) = uint32_t(d.at(o)) | uint32_t(d.at(o + 1)) << 8 | uint32_t(d.at(o + 2)) << 16;
        }
    return p;
}

namespace {

struct Sheets {
    Pixmap back, table, cards, back1, back2, items, boxes, font;
};

// Both corners belong to the piece, so 1, 34 to 100, 67 gives a picture of 100 x 34.
Pixmap cut(const Pixmap& sheet, int x0, int y0, int x1, int y1) {
    Pixmap p(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) p.at(x - x0, y - y0) = sheet.at(x, y);
    return p;
}

// The game's blended drawing: mask skipped, each channel moved towards the
// image by (opacity + 1) / 256.
void blend(Pixmap& page, const Pixmap& img, int x, int y, int opacity) {
    if (opacity <= 0) return;
    if (opacity >= 255) {
        blit(page, img, x, y, true);
        return;
    }
    for (int j = 0; j < img.h; ++j)
        for (int i = 0; i < img.w; ++i) {
            const uint32_t c = img.at(i, j);
            if (c == kMask) continue;
            const int px = x + i, py = y + j;
            // Pixels that fall off the page are skipped one by one, so an image may hang over an
            // edge.
            if (px < 0 || py < 0 || px >= page.w || py >= page.h) continue;
            const uint32_t o = page.at(px, py);
            uint32_t r = 0;
            for (int s = 0; s <= 16; s += 8) {
                const int a = int((o >> s) & 255), b = int((c >> s) & 255);
                // floor rounds a step down to darker values away from zero: from 10 to 9 at
                // opacity 105 the step is -106/256, which becomes -1. From 200 to 100 at opacity
                // 127 it is -50, giving 150. As the factor stays below 1, v always lies between a
                // and b and needs no clamp.
                const int v = a + int(std::floor(double((b - a) * (opacity + 1)) / 256.0));
                r |= uint32_t(v) << s;
            }
            page.at(px, py) = r;
        }
}

// Glyph k stands for the character with code k + 32, except that 95 is the sharp s. Entry 0 stays
// empty and means that nothing is drawn.
struct Text {
    std::vector<Pixmap> glyphs;  // 1..95, blue on mask
    explicit Text(const Pixmap& sheet) : glyphs(96) {
        int k = 1;
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 39 && k <= 95; ++col, ++k) {
                // The cells are 10 x 18 pixels and start at pixel 1, not 0, in rows of 39. Glyph
                // 95 is the 17th cell of the third row, since 95 - 2 * 39 = 17.
                Pixmap g = cut(sheet, 10 * (col - 1) + 1, 18 * (row - 1) + 1, 10 * col, 18 * row);
                // Pure white becomes the mask and any other colour solid blue, so blend draws the
                // letter without its cell.
                for (uint32_t& c : g.px) c = c == 0xFFFFFF ? kMask : 0x0000FF;
                glyphs[size_t(k)] = g;
            }
    }
    // The first character lands at x + 10, not at x. A space, a line break or a character without
    // a glyph draws nothing but still takes its 10 pixels, so callers split lines themselves.
    void draw(Pixmap& page, int x, int y, const std::string& s, int opacity = 255) const {
        for (size_t i = 0; i < s.size(); ++i) {
            // Without the cast, a code such as 223 would be negative where char is signed and
            // would match no glyph.
            const int c = (unsigned char)s[i];
            int k = 0;
            if (c == 223) k = 95;
            else if (c >= 33 && c <= 126) k = c - 32;
            if (k) blend(page, glyphs[size_t(k)], x + 10 * int(i + 1), y, opacity);
        }
    }
};

// A text of the game as its page shows it.
std::string shown(std::string_view text) { return std::string(std::string_view(screenCopy(text))); }
std::string shown(TextId id) { return shown(text(id)); }

// Composes the button on a scratch page and cuts it out again, which trims a word that is too long
// at the right edge. The word starts at 90 + left + 10, so left is its distance in pixels from the
// button's edge.
Pixmap button(const Sheets& s, const Text& t, TextId word, int left) {
    Pixmap b = cut(s.items, 1, 34, 100, 67);
    Pixmap page(200, 200, 0);
    blit(page, b, 100, 100, false);
    t.draw(page, 90 + left, 109, shown(word));
    return cut(page, 100, 100, 199, 133);
}

void box(Pixmap& page, int x0, int y0, int x1, int y1, uint32_t c) {
    for (int x = x0; x <= x1; ++x) page.at(x, y0) = page.at(x, y1) = c;
    for (int y = y0; y <= y1; ++y) page.at(x0, y) = page.at(x1, y) = c;
}

Pixmap card(const Sheets& s, int value, int suit) {
    // value and suit count from 1, while this sheet starts at pixel 0, unlike the items and the
    // boxes. Value 5 of suit 3 is the piece from 280, 190 to 349, 284.
    return cut(s.cards, 70 * (value - 1), 95 * (suit - 1), 70 * (value - 1) + 69, 95 * (suit - 1) + 94);
}

// Paints the whole page, so it has to run before anything else is drawn. hovered is an index from
// 0 to 4 into the three parallel arrays; -1 lights no button.
void frame(Pixmap& page, const Sheets& s, const Text& t, int hovered) {
    blit(page, s.back, 0, 0);
    t.draw(page, 10, 580, shown(TextId::CreditLine));
    const TextId words[5] = {TextId::ButtonStarten, TextId::ButtonHighscore, TextId::ButtonBeenden,
                             TextId::ButtonOptionen, TextId::ButtonInfos};
    const int lefts[5] = {15, 6, 15, 10, 25};
    const int xs[5] = {50, 170, 290, 505, 625};
    const Pixmap glow = cut(s.items, 1, 70, 100, 103);
    for (int i = 0; i < 5; ++i) {
        blit(page, button(s, t, words[i], lefts[i]), xs[i], 103);
        if (i == hovered) blend(page, glow, xs[i], 103, 105);
    }
}

}  // namespace

// Reads all eight sheets first, so a missing one throws before any preview is written. outPrefix
// is joined to the names as it stands: "shots/" gives shots/game.bmp and "shots_" gives
// shots_game.bmp.
void writePreviews(const std::string& dir, const std::string& outPrefix) {
    Sheets s;
    s.back = readBmp(dir + "/back.bmp");
    s.table = readBmp(dir + "/kartenfeld.bmp");
    s.cards = readBmp(dir + "/cards.bmp");
    s.back1 = readBmp(dir + "/back_1.bmp");
    s.back2 = readBmp(dir + "/back_2.bmp");
    s.items = readBmp(dir + "/items.bmp");
    s.boxes = readBmp(dir + "/boxes.bmp");
    s.font = readBmp(dir + "/font.bmp");
    const Text t(s.font);
    const Pixmap glow = cut(s.items, 1, 70, 100, 103);
    Pixmap suits[5];
    suits[2] = cut(s.items, 67, 1, 98, 32);
    suits[1] = cut(s.items, 67, 105, 98, 136);
    suits[3] = cut(s.items, 69, 139, 100, 170);
    suits[4] = cut(s.items, 68, 172, 99, 203);
    const Pixmap marker = cut(s.items, 1, 1, 32, 32), markerLit = cut(s.items, 34, 1, 65, 32);
    const Pixmap pointer = cut(s.items, 41, 172, 66, 197);
    const Pixmap frameImg = cut(s.items, 1, 172, 39, 210);

    // 1: a game in progress, the wish of Karo in force, ZIEHEN hovered
    {
        Pixmap page(800, 600, 0);
        frame(page, s, t, -1);
        blit(page, s.table, 60, 170);
        const int human[11][2] = {{1, 1}, {5, 3}, {4, 2}, {8, 4}, {6, 1}, {2, 3}, {7, 2}, {3, 4},
                                  {8, 1}, {4, 3}, {1, 2}};
        // Eight cards fill a column, each 30 pixels below the last, so card 9 starts a second
        // column at x = 165.
        for (int i = 1; i <= 11; ++i)
            blit(page, card(s, human[i - 1][0], human[i - 1][1]), 90 + 75 * ((i - 1) / 8),
                 210 + 30 * ((i - 1) % 8));
        const int compSuits[6] = {1, 3, 2, 4, 4, 1};
        for (int i = 1; i <= 6; ++i)
            blit(page, compSuits[i - 1] >= 3 ? s.back1 : s.back2, 480 + 75 * ((i - 1) / 8),
                 210 + 30 * ((i - 1) % 8));
        blit(page, card(s, 5, 2), 347, 325);
        box(page, 89, 269, 160, 300, 0x0000FF);  // hovered strip of slot 3
        // One pixel outside the 70 x 95 card drawn next at 347, 200, which is the card of slot 3
        // shown see-through.
        box(page, 346, 199, 417, 295, 0x0000FF);
        blend(page, card(s, 4, 2), 347, 200, 170);
        blit(page, marker, 47, 155);
        blend(page, markerLit, 47, 155, 150);
        blit(page, marker, 693, 155);
        blit(page, button(s, t, TextId::ButtonZiehen, 21), 332, 450);
        blend(page, glow, 332, 450, 80);
        blit(page, cut(s.boxes, 404, 405, 553, 449), 305, 500);
        t.draw(page, 315, 515, shown(TextId::WishInForce));
        blit(page, suits[2], 405, 507);
        // The pointer is drawn last so that it lies on top of everything.
        blit(page, pointer, 340, 462);
        writeBmp(page, outPrefix + "game.bmp");
    }
    // 2: the wish dialog over the table, with the menu bar hovered
    {
        Pixmap page(800, 600, 0);
        frame(page, s, t, 0);
        blit(page, s.table, 60, 170);
        for (int i = 1; i <= 4; ++i) blit(page, card(s, i + 3, i), 90, 210 + 30 * (i - 1));
        for (int i = 1; i <= 5; ++i) blit(page, i % 2 ? s.back1 : s.back2, 480, 210 + 30 * (i - 1));
        blit(page, card(s, 5, 4), 347, 325);
        blit(page, cut(s.boxes, 1, 356, 402, 504), 170, 260);
        t.draw(page, 180, 270, shown(TextId::WishTitle));
        t.draw(page, 180, 300, shown(TextId::WishQuestion));
        blit(page, frameImg, 270, 335);
        blend(page, suits[1], 274, 338, 150);
        blit(page, cut(s.items, 1, 139, 16, 170), 248, 339);
        blit(page, cut(s.items, 35, 139, 50, 170), 315, 339);
        blend(page, cut(s.items, 52, 139, 67, 170), 315, 339, 90);
        blit(page, button(s, t, TextId::ButtonJa, 38), 450, 360);
        blit(page, marker, 47, 155);
        blit(page, marker, 693, 155);
        blend(page, markerLit, 693, 155, 110);
        blit(page, button(s, t, TextId::ButtonZiehen, 21), 332, 450);
        blit(page, pointer, 100, 120);
        writeBmp(page, outPrefix + "wish.bmp");
    }
    // 3: the options screen
    {
        Pixmap page(800, 600, 0);
        frame(page, s, t, 3);
        blit(page, cut(s.boxes, 404, 1, 873, 403), 170, 175);
        t.draw(page, 175, 200, shown(TextId::OptionsTitle));
        const TextId names[5] = {TextId::OptionSound, TextId::OptionShowCards, TextId::OptionComputerBegins,
                                 TextId::OptionFullScreen, TextId::OptionLogGames};
        const int by[5] = {235, 285, 335, 385, 435};
        for (int i = 0; i < 5; ++i) {  // a label of two lines spans its button, one of one line is level with its word
            const std::string label = shown(fill<TextId::OptionLabel>(text(names[i])));
            const size_t lineBreak = label.find('\n');
            // Text::draw cannot break lines, so the label is split here. The second line sits 16
            // pixels lower, and 16 + 18 for the glyph is just the 34 of the button's height.
            if (lineBreak == std::string::npos) {
                t.draw(page, 200, by[i] + 10, label);
            } else {
                t.draw(page, 200, by[i], label.substr(0, lineBreak));
                t.draw(page, 200, by[i] + 16, label.substr(lineBreak + 1));
            }
        }
        t.draw(page, 200, 495, shown(fill<TextId::OptionValue>(text(TextId::OptionCardsAtStart), 5)));
        for (int i = 0; i < 5; ++i)
            blit(page, i % 2 ? button(s, t, TextId::ButtonNein, 30) : button(s, t, TextId::ButtonJa, 38), 450, by[i]);
        // 285 is by[1], so the glow lies on the button of the second option.
        blend(page, glow, 450, 285, 60);
        blit(page, frameImg, 452, 485);
        blit(page, cut(s.items, 1, 105, 32, 120), 455, 488);
        blend(page, cut(s.items, 34, 105, 65, 120), 455, 488, 100);
        blit(page, cut(s.items, 1, 122, 32, 137), 455, 505);
        blit(page, button(s, t, TextId::ButtonZurueck, 15), 515, 535);
        blit(page, button(s, t, TextId::ButtonSpeichern, 6), 395, 535);
        blit(page, pointer, 470, 492);
        writeBmp(page, outPrefix + "options.bmp");
    }
    // 4: the highscore panel and the result panel side by side
    {
        Pixmap page(800, 600, 0);
        frame(page, s, t, -1);
        blit(page, cut(s.boxes, 1, 1, 400, 354), 200, 200);
        t.draw(page, 210, 220, shown(TextId::HighscoreTitle));
        const char* names[8] = {"Anna", "Joerg", "Greta", "Max", "Paul", "Lena", "Otto", "Heinz"};
        for (int i = 0; i < 8; ++i) {
            t.draw(page, 250, 260 + 30 * i, shown(fill<TextId::HighscorePlace>(i + 1)));
            // The three spaces move the name 30 pixels, so it starts at 290 + 10 + 30 = 330. The
            // first place is drawn paler than the rest.
            t.draw(page, 290, 260 + 30 * i, std::string("   ") + names[i], i == 0 ? 150 : 255);
            t.draw(page, 490, 260 + 30 * i, std::to_string(90 - 9 * i), i == 0 ? 150 : 255);
        }
        // The literal is split after \xDF because the following e is a hex digit too and would be
        // read as part of the escape. 0xDF is 223, which Text::draw maps to glyph 95.
        t.draw(page, 210, 515, shown(TextId::NamePrompt) + "Stra\xDF" "e_");
        blit(page, button(s, t, TextId::ButtonZurueck, 15), 485, 505);
        writeBmp(page, outPrefix + "highscore.bmp");
    }
}

}  // namespace art
