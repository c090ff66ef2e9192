// The screen background (back.bmp) and the card table (kartenfeld.bmp).
#include "art.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "text/texts.h"

namespace art {

namespace {

const double pi = 3.14159265358979323846;

// Adds d to all three channels, which changes the brightness. The clamp keeps a channel from
// spilling into its neighbour: 0xFF0210 with d = -3 gives 0xFC000D.
uint32_t shade(uint32_t c, int d) {
    auto ch = [&](int s) { return uint32_t(std::clamp(int((c >> s) & 255) + d, 0, 255)) << s; };
    return ch(16) | ch(8) | ch(0);
}

uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        const double v = ((a >> s) & 255) * (1 - t) + ((b >> s) & 255) * t;
        return uint32_t(std::clamp(int(std::lround(v)), 0, 255)) << s;
    };
    return ch(16) | ch(8) | ch(0);
}

void gradientStops(cairo_pattern_t* g, std::initializer_list<std::pair<double, uint32_t>> stops) {
    for (const auto& [o, c] : stops)
        cairo_pattern_add_color_stop_rgb(g, o, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                                         (c & 255) / 255.0);
}

constexpr uint32_t kParchment = 0xEBE0C4;
// The middle colour of the band's gradient, also given to flatten for the emblems, whose soft
// edges lie on that band.
constexpr uint32_t kBand = 0x1C4A30;

}  // namespace

// Both pictures are drawn in the units of the 800 x 600 screen; at scale k
// cairo draws them k times larger, and the grain and the felt get a finer
// noise of their own pixels.
Pixmap makeBackground(const std::string& titleFontPath, int k) {
    // These are screen units. Cairo scales them by itself, but code that works on the finished
    // Pixmap has to multiply by k.
    const int W = 800, H = 600, band = 96;
    cairo_surface_t* s = newSurface(W * k, H * k);
    cairo_t* cr = cairo_create(s);
    if (k != 1) cairo_scale(cr, k, k);

    // parchment below the band, a touch lighter towards the middle
    {
        // The outer radius of 560 reaches past the farthest corner, about 519 away, so the
        // gradient never ends inside the picture.
        cairo_pattern_t* g = cairo_pattern_create_radial(400, 330, 60, 400, 330, 560);
        gradientStops(g, {{0, 0xF1E8D0}, {1, 0xE2D4B2}});
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    // a quiet diamond damask
    cairo_set_line_width(cr, 1);
    setRgb(cr, 0x8A6A30, 0.07);
    // In this loop k is the x of a line and hides the scale. Lines run 504 units sideways on their
    // way down, so they must start that far beyond both sides to fill the lower corners.
    for (int k = -600; k < 1400; k += 32) {
        cairo_move_to(cr, k + 0.5, band);
        cairo_line_to(cr, k + 0.5 + (H - band), H);
        cairo_move_to(cr, k + 0.5, band);
        cairo_line_to(cr, k + 0.5 - (H - band), H);
    }
    // All lines form one path and are stroked once, so the crossings do not come out darker.
    cairo_stroke(cr);
    // Every other row is shifted by half a step: the row at y = 112 starts at x = 16, the one at
    // 144 at x = 0.
    for (int y = band + 16; y < H; y += 32)
        for (int x = ((y - band) / 32 % 2 == 0) ? 16 : 0; x < W + 16; x += 32) {
            const double cx = x + 0.5 + 16 * ((band % 32) != 0 ? 0 : 0), cy = y + 0.5;
            cairo_move_to(cr, cx, cy - 3);
            cairo_line_to(cr, cx + 3, cy);
            cairo_line_to(cr, cx, cy + 3);
            cairo_line_to(cr, cx - 3, cy);
            cairo_close_path(cr);
        }
    setRgb(cr, 0x8A6A30, 0.06);
    cairo_fill(cr);

    // the top band: deep green with a gold edge
    {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, band);
        gradientStops(g, {{0, 0x245C3C}, {0.6, kBand}, {1, 0x143824}});
        cairo_rectangle(cr, 0, 0, W, band);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // The edge takes the four rows 96 to 99: dark, light gold, gold, dark. The light row is
    // painted over the upper half of the gold, so it must come after it. The grain loop at the end
    // leaves out these same four rows.
    cairo_rectangle(cr, 0, band, W, 1);
    setRgb(cr, 0x2E1C0C);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, band + 1, W, 2);
    setRgb(cr, pal::gold);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, band + 1, W, 1);
    setRgb(cr, pal::goldLight);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, band + 3, W, 1);
    setRgb(cr, 0x6E4E1C);
    cairo_fill(cr);
    // a soft shade under the edge
    for (int i = 0; i < 5; ++i) {
        cairo_rectangle(cr, 0, band + 4 + i, W, 1);
        setRgb(cr, 0x3A2A10, 0.10 - 0.02 * i);
        cairo_fill(cr);
    }
    // a thin gold line near the top of the band
    cairo_rectangle(cr, 0, 4, W, 1);
    setRgb(cr, pal::goldDark, 0.8);
    cairo_fill(cr);

    // the title
    FT_Library ft;
    if (FT_Init_FreeType(&ft)) throw std::runtime_error("freetype init failed");
    FT_Face face;
    if (FT_New_Face(ft, titleFontPath.c_str(), 0, &face)) throw std::runtime_error("cannot load " + titleFontPath);
    cairo_font_face_t* ff = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_set_font_face(cr, ff);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, fo);
    cairo_set_font_size(cr, 62);
    const char* title = germanTexts[int(TextId::GameName)];   // ASCII, as cairo wants UTF-8
    cairo_text_extents_t ext;
    cairo_text_extents(cr, title, &ext);
    // Centres the visible ink on x = 400, not the origin of the text. With a width of 300 and a
    // bearing of 4, tx is 246 and the ink runs from 250 to 550.
    const double tx = std::round(400 - ext.width / 2 - ext.x_bearing);
    const double ty = 70;
    // shadow, outline, gold fill
    cairo_move_to(cr, tx + 3, ty + 3);
    cairo_text_path(cr, title);
    setRgb(cr, 0x0A2014, 0.75);
    cairo_fill(cr);
    cairo_move_to(cr, tx, ty);
    cairo_text_path(cr, title);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setRgb(cr, 0x2E1C0C);
    // The stroke is centred on the outline, so half of its 3 units falls inside the letters.
    // Keeping the path lets the gold fill cover that half, which leaves 1.5 units of dark edge
    // outside. Filling first would make the letters thinner.
    cairo_stroke_preserve(cr);
    {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, ty - 46, 0, ty + 12);
        gradientStops(g, {{0, 0xFFF4C0}, {0.45, 0xF2CF66}, {0.55, 0xD9A83A}, {1, 0xA8761E}});
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_font_options_destroy(fo);
    cairo_destroy(cr);  // releases the font face before freetype goes
    cairo_font_face_destroy(ff);
    FT_Done_Face(face);
    FT_Done_FreeType(ft);

    // The opaque parchment was painted over the whole surface, so no pixel is left transparent
    // here.
    Pixmap img = readOpaque(s);
    cairo_surface_destroy(s);

    // the four suits as small emblems left and right of the title
    const int suitsLeft[2] = {Herz, Karo}, suitsRight[2] = {Pik, Kreuz};
    for (int i = 0; i < 2; ++i) {
        cairo_surface_t* e = newSurface(34 * k, 34 * k);
        cairo_t* c2 = cairo_create(e);
        if (k != 1) cairo_scale(c2, k, k);
        cairo_arc(c2, 17, 17, 16, 0, 2 * pi);
        setRgb(c2, pal::gold);
        cairo_fill(c2);
        cairo_arc(c2, 17, 17, 14.5, 0, 2 * pi);
        setRgb(c2, pal::panelFace);
        cairo_fill(c2);
        cairo_destroy(c2);
        Pixmap disc = flatten(e, kBand, 0.5);
        cairo_surface_destroy(e);
        // The bare disc is copied before a suit goes on it, so one drawing serves the left and the
        // right emblem.
        Pixmap disc2 = disc;
        blit(disc, suitSprite(suitsLeft[i], 18 * k, 19 * k, pal::panelFace, 0, true), 8 * k, 8 * k);
        blit(disc2, suitSprite(suitsRight[i], 18 * k, 19 * k, pal::panelFace, 0, true), 8 * k, 8 * k);
        // keep the emblems clear of the title on both sides
        blit(img, disc, (40 + 44 * i) * k, 31 * k);
        // Mirrors the left side: the left discs start at 40 and 84, the right ones at 682 and 726,
        // which leaves 40 units free at either edge.
        blit(img, disc2, (800 - 40 - 34 - 44 * (1 - i)) * k, 31 * k);
    }

    // a faint grain on the parchment and the band so they do not look flat
    Rng rng(7);
    for (int y = 0; y < H * k; ++y)
        for (int x = 0; x < W * k; ++x) {
            // The number is drawn for every pixel, even in the rows left out below, so the grain
            // elsewhere does not depend on which rows those are. The fixed seed repeats the same
            // grain on every run; n lies between -2 and 2.
            const int n = int(rng.next() % 5) - 2;
            if (y < band * k || y >= (band + 4) * k) img.at(x, y) = shade(img.at(x, y), n);
        }
    return img;
}

// Builds the table from the outside in: each rounded rectangle covers the middle of the one before
// and leaves only a ring of it visible. The order of the fills is therefore what makes the rim,
// the inlay and the felt.
Pixmap makeTable(int k) {
    const int W = 652, H = 402, rim = 10;
    cairo_surface_t* s = newSurface(W * k, H * k);
    cairo_t* cr = cairo_create(s);
    if (k != 1) cairo_scale(cr, k, k);

    // wooden rim
    roundedRect(cr, 0, 0, W, H, 16);
    setRgb(cr, 0x24140A);
    cairo_fill(cr);
    roundedRect(cr, 1, 1, W - 2, H - 2, 15);
    {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
        gradientStops(g, {{0, 0x9A6034}, {0.5, 0x7E4A26}, {1, 0x5E3418}});
        cairo_set_source(cr, g);
        // The path is kept because the clip below uses it to hold the grain inside the wood.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
    }
    // grain
    cairo_save(cr);
    cairo_clip(cr);
    Rng rng(11);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 140; ++i) {
        const double y = rng.unit() * H, x = rng.unit() * W, len = 40 + rng.unit() * 160;
        // Strokes near the top and bottom rim follow the wood and are always horizontal; elsewhere
        // chance decides. The || draws a random number only in the second case, so a change to
        // this test shifts all later strokes. Those in the middle vanish under the felt.
        const bool horizontal = (y < rim + 2 || y > H - rim - 2) || rng.unit() < 0.5;
        if (horizontal) {
            // The half unit puts a line one unit wide squarely on a row of pixels instead of
            // smearing it over two.
            cairo_move_to(cr, x, std::floor(y) + 0.5);
            cairo_curve_to(cr, x + len / 3, std::floor(y) + 0.5 + rng.unit() - 0.5, x + 2 * len / 3,
                           std::floor(y) + 0.5 + rng.unit() - 0.5, x + len, std::floor(y) + 0.5);
        } else {
            cairo_move_to(cr, std::floor(x) + 0.5, y);
            cairo_curve_to(cr, std::floor(x) + 0.5 + rng.unit() - 0.5, y + len / 3,
                           std::floor(x) + 0.5 + rng.unit() - 0.5, y + 2 * len / 3, std::floor(x) + 0.5, y + len);
        }
        setRgb(cr, rng.unit() < 0.5 ? 0x3A1E0C : 0xB57A48, 0.18 + 0.15 * rng.unit());
        cairo_stroke(cr);
    }
    // Lifts the clip and also brings back the line width from before the save, cairo's default of
    // 2, which the bevel and the shade along the rim are stroked with.
    cairo_restore(cr);
    // a light bevel on the upper edge of the rim
    roundedRect(cr, 1.5, 1.5, W - 3, H - 3, 14.5);
    setRgb(cr, 0xD09A62, 0.45);
    cairo_stroke(cr);

    // gold inlay and the felt
    roundedRect(cr, rim - 3, rim - 3, W - 2 * (rim - 3), H - 2 * (rim - 3), 10);
    setRgb(cr, 0x3A2410);
    cairo_fill(cr);
    roundedRect(cr, rim - 2, rim - 2, W - 2 * (rim - 2), H - 2 * (rim - 2), 9);
    setRgb(cr, pal::gold);
    cairo_fill(cr);
    roundedRect(cr, rim - 1, rim - 1, W - 2 * (rim - 1), H - 2 * (rim - 1), 8);
    setRgb(cr, 0x2A1A0C);
    cairo_fill(cr);
    roundedRect(cr, rim, rim, W - 2 * rim, H - 2 * rim, 7);
    {
        // The inner circle sits 10 units higher than the outer one, so the brightest spot lies a
        // little above the middle.
        cairo_pattern_t* g = cairo_pattern_create_radial(W / 2.0, H / 2.0 - 10, 30, W / 2.0, H / 2.0, 420);
        gradientStops(g, {{0, 0x2E8A4E}, {0.6, 0x22733E}, {1, 0x175A2E}});
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // shade along the rim
    for (int i = 0; i < 6; ++i) {
        roundedRect(cr, rim + i + 0.5, rim + i + 0.5, W - 2 * (rim + i) - 1, H - 2 * (rim + i) - 1, 7);
        setRgb(cr, 0x000000, 0.20 - 0.033 * i);
        cairo_stroke(cr);
    }

    // places for the open card and the card being shown: a fine line
    const int ox = 347 - 60, oy = 325 - 170, px = 347 - 60, py = 200 - 170;
    // Here k picks the place and hides the scale: 0 is the open card, drawn stronger, 1 the card
    // being shown. The line box is 79 x 104, the card's 70 x 95 with 4.5 units around it, so it
    // stays visible when a card lies there.
    for (int k = 0; k < 2; ++k) {
        const int x = k == 0 ? ox : px, y = k == 0 ? oy : py;
        roundedRect(cr, x - 4.5, y - 4.5, 79, 104, 8);
        setRgb(cr, 0xBFE8C8, k == 0 ? 0.30 : 0.16);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        roundedRect(cr, x - 3, y - 3, 76, 101, 6.5);
        setRgb(cr, 0x0A3018, k == 0 ? 0.16 : 0.08);
        cairo_fill(cr);
    }
    cairo_destroy(cr);

    // The corners outside the rounded rim were never painted, so this picture goes through flatten
    // with the rim's dark outer colour, where the background could use readOpaque.
    Pixmap img = flatten(s, 0x24140A, 0.5);
    cairo_surface_destroy(s);

    // felt fibre: a fine per-pixel noise inside the cloth
    Rng n(23);
    // This runs on finished pixels, hence the factor k. The area starts 10 units in, already
    // inside the rounded outer corner, so the unpainted corners keep the value flatten gave them.
    for (int y = rim * k; y < (H - rim) * k; ++y)
        for (int x = rim * k; x < (W - rim) * k; ++x) {
            const int d = int(n.next() % 7) - 3;
            img.at(x, y) = shade(img.at(x, y), d);
        }
    (void)mix;
    return img;
}

}  // namespace art
