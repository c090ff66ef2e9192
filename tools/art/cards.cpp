// Card faces (cards.bmp) and the two card backs.
//
// A card is 70 x 95. Its top 28 rows at the left hold the index (value and
// a small suit), because in a fanned hand only the top 30 rows of a covered
// card show. Everything in the lower half is the upper half turned by 180
// degrees, pixel for pixel, like a printed card.
#include "art.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>

namespace art {

namespace {

constexpr int kW = 70;
constexpr int kH = 95;
constexpr double kRadius = 5.0;
constexpr uint32_t kEdge = 0x4A4A4A;

const double pi = 3.14159265358979323846;

// --- the card blank --------------------------------------------------------

void drawBlank(cairo_t* cr, uint32_t face) {
    setRgb(cr, kEdge);
    cairo_paint(cr);
    roundedRect(cr, 1, 1, kW - 2, kH - 2, kRadius - 1);
    setRgb(cr, face);
    cairo_fill(cr);
}

// Pixels outside the rounded outline become transparent, hard 0/1.
void cutCorners(Pixmap& card) {
    const int w = card.w, h = card.h;
    const double r = kRadius * w / kW;
    const std::vector<uint8_t> inside = coverage(w, h, [&](cairo_t* cr) { roundedRect(cr, 0, 0, w, h, r); });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!inside[size_t(y) * w + x]) card.at(x, y) = kMask;
}

// Rows below the middle become the rows above it turned around. With an odd
// height the middle row itself (47) is made symmetric from its left half;
// at twice the size rows 94 and 95 share the middle.
void mirrorLowerHalf(Pixmap& card) {
    const int w = card.w, h = card.h;
    for (int y = (h + 1) / 2; y < h; ++y)
        for (int x = 0; x < w; ++x) card.at(x, y) = card.at(w - 1 - x, h - 1 - y);
    if (h % 2 == 0) return;
    const int mid = h / 2;
    for (int x = w / 2; x < w; ++x) card.at(x, mid) = card.at(w - 1 - x, mid);
}

// --- the corner index --------------------------------------------------------

// Index characters, 12 pixels high with two-pixel strokes: '#' is ink.
struct IndexGlyph {
    char c;
    const char* rows[12];
};

const IndexGlyph kIndexGlyphs[] = {
    {'1', {"..##..", ".###..", "####..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..",
           "..##..", "######"}},
    {'0', {"..###..", ".##.##.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##",
           "##...##", ".##.##.", "..###.."}},
    {'7', {"########", "########", "......##", ".....##.", ".....##.", "....##..", "....##..", "...##...",
           "...##...", "...##...", "...##...", "...##..."}},
    {'8', {".######.", "##....##", "##....##", "##....##", ".##..##.", "..####..", ".##..##.", "##....##",
           "##....##", "##....##", "##....##", ".######."}},
    {'9', {".######.", "##....##", "##....##", "##....##", "##....##", ".#######", "......##", "......##",
           "......##", ".....##.", "....##..", ".####..."}},
    {'B', {"#######.", "##....##", "##....##", "##....##", "##...##.", "######..", "##...##.", "##....##",
           "##....##", "##....##", "##....##", "#######."}},
    {'D', {"######..", "##...##.", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##",
           "##....##", "##....##", "##...##.", "######.."}},
    {'K', {"##....##", "##...##.", "##..##..", "##.##...", "####....", "###.....", "####....", "##.##...",
           "##..##..", "##...##.", "##....##", "##....##"}},
    {'A', {"...##...", "..####..", ".##..##.", ".##..##.", "##....##", "##....##", "########", "##....##",
           "##....##", "##....##", "##....##", "##....##"}},
};

const IndexGlyph& indexGlyph(char c) {
    for (const IndexGlyph& g : kIndexGlyphs)
        if (g.c == c) return g;
    throw std::runtime_error("no index glyph");
}

constexpr int kIndexCentre = 9;

// Where the characters of a label start, in card units: one column apart,
// centred on the index.
int indexLeft(const std::string& label) {
    int width = -1;
    for (char c : label) width += int(std::string(indexGlyph(c).rows[0]).size()) + 1;
    return kIndexCentre - width / 2;
}

void drawIndex(Pixmap& card, const std::string& label, int suit, Deck deck) {
    int x = indexLeft(label);
    const uint32_t colour = suitColour(suit, deck);
    for (char c : label) {
        const IndexGlyph& g = indexGlyph(c);
        const int gw = int(std::string(g.rows[0]).size());
        for (int y = 0; y < 12; ++y)
            for (int gx = 0; gx < gw; ++gx)
                if (g.rows[y][gx] == '#') card.at(x + gx, 4 + y) = colour;
        x += gw + 1;
    }
}

// The index characters for the larger cards: each letter of a bold narrow
// sans serif fitted into the box its pixel glyph fills (rows 4 to 15 of the
// card), so the index stands where it does on the small cards, with round
// curves instead of steps.
void drawIndexOutlines(cairo_t* cr, const std::string& label, int suit, Deck deck, const std::string& fontPath) {
    FT_Library ft;
    if (FT_Init_FreeType(&ft)) throw std::runtime_error("freetype init failed");
    FT_Face face;
    if (FT_New_Face(ft, fontPath.c_str(), 0, &face)) throw std::runtime_error("cannot load " + fontPath);
    cairo_font_face_t* ff = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_save(cr);
    cairo_set_font_face(cr, ff);
    cairo_set_font_size(cr, 100);
    setRgb(cr, suitColour(suit, deck));
    int x = indexLeft(label);
    for (char c : label) {
        const int gw = int(std::string(indexGlyph(c).rows[0]).size());
        const char text[2] = {c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, text, &e);
        cairo_save(cr);
        cairo_translate(cr, x, 4);
        cairo_scale(cr, gw / e.width, 12 / e.height);
        cairo_move_to(cr, -e.x_bearing, -e.y_bearing);
        cairo_text_path(cr, text);
        cairo_restore(cr);
        cairo_fill(cr);
        x += gw + 1;
    }
    cairo_restore(cr);
    cairo_font_face_destroy(ff);
    FT_Done_Face(face);
    FT_Done_FreeType(ft);
}

// --- pip layouts ---------------------------------------------------------------

constexpr int kPipW = 10;
constexpr int kPipH = 11;
constexpr int kColL = 21, kColC = 30, kColR = 39;

struct Pip {
    int x, y;
};

std::vector<Pip> pipLayout(int value) {
    // value 1..4 stands for 7, 8, 9, 10
    const int top3[3] = {8, 42, 76};
    const int top4[4] = {8, 31, 53, 76};
    std::vector<Pip> pips;
    if (value == 1 || value == 2) {
        for (int y : top3) {
            pips.push_back({kColL, y});
            pips.push_back({kColR, y});
        }
        pips.push_back({kColC, 25});
        if (value == 2) pips.push_back({kColC, kH - 25 - kPipH});
    } else {
        for (int y : top4) {
            pips.push_back({kColL, y});
            pips.push_back({kColR, y});
        }
        if (value == 3) {
            pips.push_back({kColC, (kH - kPipH) / 2});
        } else {
            pips.push_back({kColC, 20});
            pips.push_back({kColC, kH - 20 - kPipH});
        }
    }
    return pips;
}

// --- court figures --------------------------------------------------------

struct Robe {
    uint32_t main, dark, trim;
};

}  // namespace

// Green means Pik in the four-colour deck, so there the Pik figures wear the green robes and the Kreuz
// figures the blue ones: a court card never shows another suit's ink in a large patch.
int robeSuit(int suit, Deck deck) {
    if (deck == Deck::TwoColour) return suit;
    return suit == Pik ? Kreuz : suit == Kreuz ? Pik : suit;
}

namespace {

Robe robeFor(int suit) {
    switch (suit) {
        case Herz: return {0xB3202A, 0x7A1219, 0xE9C15A};
        case Karo: return {0xD0672A, 0x8F3F15, 0xF3D470};
        case Pik: return {0x27458C, 0x152A5C, 0xE2BE58};
        default: return {0x2F5F3A, 0x1A3A22, 0xE2BE58};
    }
}

void goldFill(cairo_t* cr, double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.92, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.56, 0.16);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 0.8);
    setRgb(cr, 0x6B4A10);
    cairo_stroke(cr);
}

void outlineFill(cairo_t* cr, uint32_t fill, uint32_t line, double width = 0.8) {
    setRgb(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, width);
    setRgb(cr, line);
    cairo_stroke(cr);
}

}  // namespace

// The upper half of a court card, in card units; the icons draw it too.
void drawCourtTop(cairo_t* cr, int rank, int suit, Deck deck) {
    const Robe robe = robeFor(robeSuit(suit, deck));
    const uint32_t suitInk = suitColour(suit, deck);

    // frame: suit-coloured line, cream field, gold inner line
    cairo_rectangle(cr, 19, 6, 32, 83);
    setRgb(cr, suitInk);
    cairo_fill(cr);
    cairo_rectangle(cr, 20, 7, 30, 81);
    setRgb(cr, 0xFBF1D6);
    cairo_fill(cr);
    cairo_rectangle(cr, 21.5, 8.5, 27, 78);
    cairo_set_line_width(cr, 1);
    setRgb(cr, pal::gold);
    cairo_stroke(cr);

    cairo_save(cr);
    cairo_rectangle(cr, 22, 9, 26, 38);
    cairo_clip(cr);

    const double fx = 36.5;  // the figure stands a little right of centre

    // long hair of the queen falls behind the shoulders
    if (rank == 6) {
        cairo_move_to(cr, fx - 6.5, 24);
        cairo_curve_to(cr, fx - 8.5, 31, fx - 8, 37, fx - 9, 41);
        cairo_line_to(cr, fx + 9, 41);
        cairo_curve_to(cr, fx + 8, 37, fx + 8.5, 31, fx + 6.5, 24);
        cairo_curve_to(cr, fx + 5, 19, fx - 5, 19, fx - 6.5, 24);
        cairo_close_path(cr);
        outlineFill(cr, 0xE0A838, 0x8A5A14);
    }

    // robe across the whole field, sloping up to the shoulders
    cairo_move_to(cr, 21, 46);
    cairo_line_to(cr, 21, 42.5);
    cairo_curve_to(cr, 22.5, 39.5, 26, 38, fx - 3, 37);
    cairo_line_to(cr, fx + 3, 37);
    cairo_curve_to(cr, 45, 38, 48, 39.5, 49, 42.5);
    cairo_line_to(cr, 49, 46);
    cairo_close_path(cr);
    {
        cairo_pattern_t* g = cairo_pattern_create_linear(22, 0, 48, 0);
        const uint32_t m = robe.main, d = robe.dark;
        cairo_pattern_add_color_stop_rgb(g, 0, ((m >> 16) & 255) / 255.0, ((m >> 8) & 255) / 255.0,
                                         (m & 255) / 255.0);
        cairo_pattern_add_color_stop_rgb(g, 1, ((d >> 16) & 255) / 255.0, ((d >> 8) & 255) / 255.0,
                                         (d & 255) / 255.0);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_set_line_width(cr, 0.8);
        setRgb(cr, 0x2A1A10);
        cairo_stroke(cr);
    }
    // shirt front
    cairo_move_to(cr, fx - 3.5, 37.2);
    cairo_line_to(cr, fx + 3.5, 37.2);
    cairo_line_to(cr, fx, 46);
    cairo_close_path(cr);
    outlineFill(cr, 0xFFFFFF, 0x6A6A6A, 0.6);
    if (rank == 7) {
        // ermine collar
        cairo_move_to(cr, fx - 9, 38.2);
        cairo_curve_to(cr, fx - 4, 42.5, fx + 4, 42.5, fx + 9, 38.2);
        cairo_curve_to(cr, fx + 4, 40, fx - 4, 40, fx - 9, 38.2);
        cairo_close_path(cr);
        outlineFill(cr, 0xFFFFFF, 0x6A6A6A, 0.6);
        setRgb(cr, 0x101010);
        for (double dx : {-5.5, -1.0, 3.5}) {
            cairo_rectangle(cr, fx + dx, 39.9, 1, 1);
        }
        cairo_fill(cr);
    } else if (rank == 6) {
        // a string of pearls
        for (int i = -3; i <= 3; ++i) {
            const double t = i / 3.0;
            cairo_arc(cr, fx + 3.2 * t, 38.2 + 2.2 * (1 - t * t), 0.75, 0, 2 * pi);
            setRgb(cr, 0xFFFFFF);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 0.3);
            setRgb(cr, 0x8A8070);
            cairo_stroke(cr);
        }
    } else {
        cairo_move_to(cr, fx - 7, 37.5);
        cairo_curve_to(cr, fx - 3, 41.5, fx + 3, 41.5, fx + 7, 37.5);
        cairo_curve_to(cr, fx + 3, 39.5, fx - 3, 39.5, fx - 7, 37.5);
        cairo_close_path(cr);
        goldFill(cr, 37, 41);
    }
    // gold trim down the robe's edges
    cairo_move_to(cr, 27.5, 46);
    cairo_curve_to(cr, 28, 43, 28.5, 41.5, 30, 39.5);
    cairo_set_line_width(cr, 1.4);
    setRgb(cr, robe.trim);
    cairo_stroke(cr);
    cairo_move_to(cr, 45.5, 46);
    cairo_curve_to(cr, 45, 43, 44.5, 41.5, 43, 39.5);
    cairo_stroke(cr);

    // neck and face
    cairo_rectangle(cr, fx - 1.8, 32, 3.6, 5.5);
    setRgb(cr, 0xE9B487);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, fx, 28.5);
    cairo_scale(cr, 4.6, 5.6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_restore(cr);
    outlineFill(cr, 0xF6CDA2, 0x8A5A3A, 0.7);

    // hair and beard
    if (rank == 5) {
        // short brown hair under the cap
        cairo_move_to(cr, fx - 4.8, 28);
        cairo_curve_to(cr, fx - 5.5, 24, fx - 4, 22, fx, 22);
        cairo_curve_to(cr, fx + 4, 22, fx + 5.5, 24, fx + 4.8, 28);
        cairo_line_to(cr, fx + 3.6, 25.2);
        cairo_line_to(cr, fx - 3.6, 25.2);
        cairo_close_path(cr);
        outlineFill(cr, 0x7A4A22, 0x4A2A10, 0.6);
    } else if (rank == 6) {
        cairo_move_to(cr, fx - 4.9, 27.5);
        cairo_curve_to(cr, fx - 5, 22.5, fx - 3, 21.5, fx, 21.8);
        cairo_curve_to(cr, fx + 3, 21.5, fx + 5, 22.5, fx + 4.9, 27.5);
        cairo_curve_to(cr, fx + 3, 24.5, fx - 3, 24.5, fx - 4.9, 27.5);
        cairo_close_path(cr);
        outlineFill(cr, 0xE0A838, 0x8A5A14, 0.6);
    } else {
        // grey hair and a full beard
        cairo_move_to(cr, fx - 4.9, 27);
        cairo_curve_to(cr, fx - 5, 22.5, fx - 3, 21.8, fx, 22);
        cairo_curve_to(cr, fx + 3, 21.8, fx + 5, 22.5, fx + 4.9, 27);
        cairo_curve_to(cr, fx + 3, 24.8, fx - 3, 24.8, fx - 4.9, 27);
        cairo_close_path(cr);
        outlineFill(cr, 0xD8D4CC, 0x6A665E, 0.6);
        cairo_move_to(cr, fx - 4.7, 29.5);
        cairo_curve_to(cr, fx - 4.5, 34, fx - 3, 38.5, fx, 39.5);
        cairo_curve_to(cr, fx + 3, 38.5, fx + 4.5, 34, fx + 4.7, 29.5);
        cairo_curve_to(cr, fx + 3, 31.8, fx + 1.5, 31, fx, 31.2);
        cairo_curve_to(cr, fx - 1.5, 31, fx - 3, 31.8, fx - 4.7, 29.5);
        cairo_close_path(cr);
        outlineFill(cr, 0xECE8E0, 0x6A665E, 0.6);
    }

    // eyes and mouth
    setRgb(cr, 0x2A1A10);
    cairo_rectangle(cr, fx - 2.5, 27.5, 1.2, 1.2);
    cairo_rectangle(cr, fx + 1.3, 27.5, 1.2, 1.2);
    cairo_fill(cr);
    if (rank != 7) {
        setRgb(cr, 0xC0404A);
        cairo_rectangle(cr, fx - 1.2, 31.3, 2.4, 0.9);
        cairo_fill(cr);
    } else {
        setRgb(cr, 0x8A8680);
        cairo_rectangle(cr, fx - 1.5, 31.6, 3, 0.8);
        cairo_fill(cr);
    }

    // headgear
    if (rank == 5) {
        // a feathered cap
        cairo_move_to(cr, fx + 2.5, 19.5);
        cairo_curve_to(cr, fx + 5, 14, fx + 8, 11, fx + 12, 9.5);
        cairo_curve_to(cr, fx + 10, 13, fx + 8, 17, fx + 5, 20.5);
        cairo_close_path(cr);
        outlineFill(cr, 0xFFFFFF, 0x7A7A80, 0.6);
        cairo_move_to(cr, fx + 3.5, 19);
        cairo_curve_to(cr, fx + 6, 15, fx + 8.5, 12.5, fx + 11.5, 10);
        cairo_set_line_width(cr, 0.6);
        setRgb(cr, 0xA0A0A8);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, fx - 0.5, 20.5);
        cairo_scale(cr, 7.8, 3.6);
        cairo_arc(cr, 0, 0, 1, pi, 2 * pi);
        cairo_restore(cr);
        cairo_close_path(cr);
        outlineFill(cr, robe.main, 0x2A1A10, 0.7);
        cairo_rectangle(cr, fx - 8, 20.3, 15, 2.2);
        goldFill(cr, 20, 22.5);
    } else if (rank == 6) {
        // a slim tiara with a jewel
        cairo_move_to(cr, fx - 5, 22.2);
        cairo_curve_to(cr, fx - 4, 20, fx - 2, 19.5, fx - 1.2, 19.2);
        cairo_line_to(cr, fx, 16.2);
        cairo_line_to(cr, fx + 1.2, 19.2);
        cairo_curve_to(cr, fx + 2, 19.5, fx + 4, 20, fx + 5, 22.2);
        cairo_curve_to(cr, fx + 3, 21, fx - 3, 21, fx - 5, 22.2);
        cairo_close_path(cr);
        goldFill(cr, 16, 22);
        cairo_arc(cr, fx, 19.7, 1.1, 0, 2 * pi);
        setRgb(cr, isRed(suit) ? 0xD0102A : 0x2050D0);
        cairo_fill(cr);
        for (double dx : {-3.3, 3.3}) {
            cairo_arc(cr, fx + dx, 19.6, 0.8, 0, 2 * pi);
            setRgb(cr, 0xFFFFFF);
            cairo_fill(cr);
        }
    } else {
        // a tall crown with pearls
        cairo_move_to(cr, fx - 6, 23);
        cairo_line_to(cr, fx - 6.5, 13.5);
        cairo_line_to(cr, fx - 3.2, 17.5);
        cairo_line_to(cr, fx, 11.5);
        cairo_line_to(cr, fx + 3.2, 17.5);
        cairo_line_to(cr, fx + 6.5, 13.5);
        cairo_line_to(cr, fx + 6, 23);
        cairo_close_path(cr);
        goldFill(cr, 11, 23);
        for (double dx : {-6.5, 0.0, 6.5}) {
            cairo_arc(cr, fx + dx, dx == 0 ? 11.2 : 13.2, 1.2, 0, 2 * pi);
            setRgb(cr, 0xFFFDF0);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 0.5);
            setRgb(cr, 0x8A7040);
            cairo_stroke(cr);
        }
        cairo_rectangle(cr, fx - 6, 20, 12, 3);
        setRgb(cr, robe.dark);
        cairo_fill(cr);
        cairo_arc(cr, fx, 21.5, 1.1, 0, 2 * pi);
        setRgb(cr, isRed(suit) ? 0x2E6AD8 : 0xD8203A);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    // the gold band across the middle (rows 46 to 48)
    cairo_rectangle(cr, 21, 46, 28, 3);
    setRgb(cr, 0x7A5A1A);
    cairo_fill(cr);
    cairo_rectangle(cr, 21, 47, 28, 1);
    setRgb(cr, pal::goldLight);
    cairo_fill(cr);
}

const char* const* indexGlyphRows(char c) { return indexGlyph(c).rows; }

namespace {

// A card face at scale k: drawn in card units, every sprite k times larger.
Pixmap makeFace(int value, int suit, Deck deck, int k, const std::string& indexFont) {
    static const char* labels[9] = {"", "7", "8", "9", "10", "B", "D", "K", "A"};
    cairo_surface_t* s = newSurface(kW * k, kH * k);
    cairo_t* cr = cairo_create(s);
    if (k != 1) cairo_scale(cr, k, k);
    drawBlank(cr, pal::cardWhite);
    if (value >= 5 && value <= 7) drawCourtTop(cr, value, suit, deck);
    if (k != 1) drawIndexOutlines(cr, labels[value], suit, deck, indexFont);
    cairo_destroy(cr);
    Pixmap card = readOpaque(s);
    cairo_surface_destroy(s);

    if (value >= 5 && value <= 7)
        blit(card, suitSprite(suit, 8 * k, 9 * k, 0xFBF1D6, 0.0, false, deck), 23 * k, 10 * k);
    if (value <= 4) {
        const Pixmap pip = suitSprite(suit, kPipW * k, kPipH * k, pal::cardWhite, 0.0, false, deck);
        const Pixmap pipDown = rotate180(pip);
        for (const Pip& p : pipLayout(value)) {
            const bool lower = 2 * p.y + kPipH > kH;
            blit(card, lower ? pipDown : pip, p.x * k, p.y * k);
        }
    } else if (value == 8) {
        blit(card, suitSprite(suit, 32 * k, 33 * k, pal::cardWhite, 0.0, true, deck), 19 * k, 31 * k);
    }

    if (k == 1) drawIndex(card, labels[value], suit, deck);
    blit(card, suitSprite(suit, 9 * k, 10 * k, pal::cardWhite, 0.0, false, deck), (kIndexCentre - 4) * k, 18 * k);

    if (value >= 5 && value <= 7) {
        mirrorLowerHalf(card);
    } else {
        // the index again, upside down in the lower right corner
        for (int y = 0; y < 30 * k; ++y)
            for (int x = 0; x < 20 * k; ++x) card.at(card.w - 1 - x, card.h - 1 - y) = card.at(x, y);
    }
    cutCorners(card);
    return card;
}

}  // namespace

Pixmap makeCardSheet(Deck deck, int k, const std::string& indexFont) {
    Pixmap sheet(560 * k, 380 * k);
    for (int suit = 1; suit <= 4; ++suit)
        for (int value = 1; value <= 8; ++value)
            blit(sheet, makeFace(value, suit, deck, k, indexFont), kW * k * (value - 1), kH * k * (suit - 1),
                 false);
    return sheet;
}

namespace {

// The printed field of a back at twice the size: the lattice lines and dots
// of the small back drawn as fine strokes along the same diagonals.
Pixmap latticeField(int k, int cols, int rows, uint32_t base, uint32_t lattice, uint32_t deep) {
    cairo_surface_t* s = newSurface(cols * k, rows * k);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, k, k);
    setRgb(cr, base);
    cairo_paint(cr);
    // the small back inks pixel (u, v) where u + v or u - v is a multiple of
    // six: lines through the pixel centres, as wide as one pixel per row
    const int span = cols + rows;
    for (int m = -6 * (span / 6 + 1); m <= span; m += 6) {
        cairo_move_to(cr, m + 1 - rows, rows);
        cairo_line_to(cr, m + 1, 0);
        cairo_move_to(cr, m, 0);
        cairo_line_to(cr, m + rows, rows);
    }
    cairo_set_line_width(cr, std::sqrt(0.5));
    setRgb(cr, lattice);
    cairo_stroke(cr);
    for (int v = 0; v < rows; ++v)
        for (int u = 0; u < cols; ++u)
            if ((u + v) % 6 == 3 && (u - v + 600) % 6 == 3) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, u + 0.5, v + 0.5, 0.56, 0, 2 * pi);
            }
    setRgb(cr, deep);
    cairo_fill(cr);
    cairo_destroy(cr);
    Pixmap p = readOpaque(s);
    cairo_surface_destroy(s);
    return p;
}

}  // namespace

Pixmap makeCardBack(int which, int k) {
    // 1: deep blue (Pik, Kreuz), 2: deep red (Herz, Karo)
    const uint32_t base = which == 1 ? 0x1C3A8A : 0x8C1A24;
    const uint32_t lattice = which == 1 ? 0x3F63BF : 0xB9434C;
    const uint32_t deep = which == 1 ? 0x12275E : 0x5E0F16;
    const uint32_t gold = 0xE6C36A;

    cairo_surface_t* s = newSurface(kW * k, kH * k);
    cairo_t* cr = cairo_create(s);
    if (k != 1) cairo_scale(cr, k, k);
    drawBlank(cr, pal::cardWhite);
    cairo_destroy(cr);
    Pixmap card = readOpaque(s);
    cairo_surface_destroy(s);

    // the printed field: a fine diagonal lattice with a dot in every diamond
    const int x0 = 4, y0 = 4, x1 = kW - 5, y1 = kH - 5;
    if (k == 1) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const int u = x - x0, v = y - y0;
                uint32_t c = base;
                if ((u + v) % 6 == 0 || (u - v + 600) % 6 == 0) c = lattice;
                else if ((u + v) % 6 == 3 && (u - v + 600) % 6 == 3) c = deep;
                card.at(x, y) = c;
            }
        }
    } else {
        blit(card, latticeField(k, x1 - x0 + 1, y1 - y0 + 1, base, lattice, deep), x0 * k, y0 * k, false);
    }
    // a gold inner line two pixels inside the field, each pixel a k x k block
    auto dot = [&](int x, int y, uint32_t c) { fillRect(card, x * k, y * k, k, k, c); };
    for (int x = x0 + 2; x <= x1 - 2; ++x) {
        dot(x, y0 + 2, gold);
        dot(x, y1 - 2, gold);
    }
    for (int y = y0 + 2; y <= y1 - 2; ++y) {
        dot(x0 + 2, y, gold);
        dot(x1 - 2, y, gold);
    }
    for (int x = x0 + 1; x <= x1 - 1; ++x) {
        dot(x, y0 + 1, base);
        dot(x, y1 - 1, base);
        dot(x, y0 + 3, base);
        dot(x, y1 - 3, base);
    }
    for (int y = y0 + 1; y <= y1 - 1; ++y) {
        dot(x0 + 1, y, base);
        dot(x1 - 1, y, base);
        dot(x0 + 3, y, base);
        dot(x1 - 3, y, base);
    }

    // the medallion in the middle: an oval with a gold rosette
    cairo_surface_t* m = newSurface(kW * k, kH * k);
    cr = cairo_create(m);
    if (k != 1) cairo_scale(cr, k, k);
    const double cx = kW / 2.0, cy = kH / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 14, 17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_restore(cr);
    setRgb(cr, deep);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    setRgb(cr, gold);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 11, 14);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_restore(cr);
    cairo_set_line_width(cr, 0.8);
    setRgb(cr, lattice);
    cairo_stroke(cr);
    // eight petals
    for (int i = 0; i < 8; ++i) {
        const double a = i * pi / 4;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.0, 1.15);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 3.2, -3, 3.2, -7, 0, -9.5);
        cairo_curve_to(cr, -3.2, -7, -3.2, -3, 0, 0);
        cairo_restore(cr);
        setRgb(cr, (i % 2) ? lattice : gold);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, 2.2, 0, 2 * pi);
    setRgb(cr, pal::cardWhite);
    cairo_fill(cr);
    cairo_destroy(cr);
    const Pixmap medal = flatten(m, base, 0.5);
    cairo_surface_destroy(m);
    blit(card, medal, 0, 0);

    mirrorLowerHalf(card);
    cutCorners(card);
    return card;
}

}  // namespace art
