// Pixmaps, BMP output, the cairo bridges and the suit shapes.
#include "art.hpp"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace art {

namespace {

// Low byte first, as BMP stores its numbers; bits above the lowest 16 are dropped.
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// The low half goes first, so 0x12345678 ends up as the bytes 78 56 34 12.
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// An opaque colour that happens to land on the mask colour would turn into
// a hole in the game; nudge it by one step of red.
uint32_t notMask(uint32_t c) { return c == kMask ? 0xFE00FF : c; }

}  // namespace

std::vector<uint8_t> encodeBmp(const Pixmap& img) {
    // BMP rows are padded to a multiple of four bytes. A width of 394 needs 1182 bytes, and (1182
    // + 3) & ~3 gives 1184, so the loop below adds two zeros per row.
    const uint32_t rowBytes = (uint32_t(img.w) * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * uint32_t(img.h);
    std::vector<uint8_t> b;
    // 54 is the 14 bytes of the file header plus the 40 of the info header, and so also the offset
    // of the pixels.
    b.reserve(54 + dataBytes);
    // BITMAPFILEHEADER
    b.push_back('B');
    b.push_back('M');
    put32(b, 54 + dataBytes);
    put32(b, 0);
    put32(b, 54);
    // BITMAPINFOHEADER
    put32(b, 40);
    put32(b, uint32_t(img.w));
    put32(b, uint32_t(img.h));  // positive: bottom-up rows
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);  // no compression
    put32(b, dataBytes);
    put32(b, 2835);  // 72 dpi
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    // The last row is written first, to agree with the positive height in the header; changing
    // only one of the two turns the picture upside down.
    for (int y = img.h - 1; y >= 0; --y) {
        for (int x = 0; x < img.w; ++x) {
            const uint32_t c = img.at(x, y);
            // Pixels are 0xRRGGBB, so taking the low byte first yields the blue, green, red order
            // of a 24-bit BMP.
            b.push_back(uint8_t(c));
            b.push_back(uint8_t(c >> 8));
            b.push_back(uint8_t(c >> 16));
        }
        for (uint32_t p = uint32_t(img.w) * 3; p < rowBytes; ++p) b.push_back(0);
    }
    return b;
}

void writeBmp(const Pixmap& img, const std::string& path) { writeFile(encodeBmp(img), path); }

void writeFile(const std::vector<uint8_t>& b, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // Buffered bytes may fail to reach the disk until the close, so its result counts too. fclose
    // stands first in the condition so that the file is closed even after a short write.
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

Pixmap rotate180(const Pixmap& src) {
    Pixmap out(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) out.at(src.w - 1 - x, src.h - 1 - y) = src.at(x, y);
    return out;
}

// Clips pixel by pixel, so x and y may be negative and src may stick out on any side; what falls
// outside dst is dropped. Without skipMask the mask colour is copied like any other and carries
// the holes along.
void blit(Pixmap& dst, const Pixmap& src, int x, int y, bool skipMask) {
    for (int sy = 0; sy < src.h; ++sy) {
        for (int sx = 0; sx < src.w; ++sx) {
            const int dx = x + sx, dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= dst.w || dy >= dst.h) continue;
            const uint32_t c = src.at(sx, sy);
            if (skipMask && c == kMask) continue;
            dst.at(dx, dy) = c;
        }
    }
}

// Unlike blit this does not clip, so the caller keeps the rectangle inside dst. A width or height
// of zero or less paints nothing.
void fillRect(Pixmap& dst, int x, int y, int w, int h, uint32_t colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) dst.at(i, j) = colour;
}

// The surface starts fully transparent and belongs to the caller, who must destroy it. The CLEAR
// operator ends with this temporary context, so a new context on the surface draws normally.
cairo_surface_t* newSurface(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

// Turns partial coverage into either a hole or a solid pixel. Alpha below the cut becomes kMask,
// the rest is blended over the matte: a cut of 0.25 rounds to 64, so alpha 63 is a hole and 64 is
// painted. The surface stays the caller's to destroy.
Pixmap flatten(cairo_surface_t* s, uint32_t matte, double cut) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    Pixmap out(w, h);
    const int mr = (matte >> 16) & 255, mg = (matte >> 8) & 255, mb = matte & 255;
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may exceed 4 * w, so each row is found through it. ARGB32
        // pixels are whole 32-bit words in the machine's byte order, which is why they are read as
        // uint32_t and not byte by byte.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const int a = int(p >> 24);
            if (a < int(std::lround(cut * 255.0))) {
                out.at(x, y) = kMask;
                continue;
            }
            // premultiplied colour plus the matte behind the uncovered part
            const int r = int((p >> 16) & 255) + (mr * (255 - a) + 127) / 255;
            // Adding 127 rounds the division to the nearest value: a matte channel of 200 behind
            // alpha 128 adds (200 * 127 + 127) / 255 = 100.
            const int g = int((p >> 8) & 255) + (mg * (255 - a) + 127) / 255;
            const int b = int(p & 255) + (mb * (255 - a) + 127) / 255;
            // Premultiplied channels do not exceed their alpha, so the sums normally stay within
            // 255; the limit keeps a larger one from spilling into the neighbouring channel.
            out.at(x, y) = notMask((uint32_t(std::min(r, 255)) << 16) |
                                   (uint32_t(std::min(g, 255)) << 8) | uint32_t(std::min(b, 255)));
        }
    }
    return out;
}

// Drops alpha without blending in a matte, so it suits only surfaces painted opaque all over; a
// half-covered pixel would come out too dark, its colour being premultiplied. The result never
// contains kMask.
Pixmap readOpaque(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    Pixmap out(w, h);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) out.at(x, y) = notMask(row[x] & 0xFFFFFF);
    }
    return out;
}

// Rasterises a shape into one byte per pixel, row after row: 1 where its alpha reaches the cut,
// else 0. The callback only has to add the path, since filling happens here; it may also set the
// fill rule.
std::vector<uint8_t> coverage(int w, int h, const std::function<void(cairo_t*)>& path, double cut) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    // The operator stays set in the context; under CLEAR the fill below would erase instead of
    // paint and the result would be empty.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    path(cr);
    // Set after the callback, so a colour chosen there has no effect on the mask.
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<uint8_t> out(size_t(w) * size_t(h));
    // A cut of 0.5 gives 127.5, rounded to 128. A cut of 0 would mark every pixel, even untouched
    // ones.
    const int limit = int(std::lround(cut * 255.0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[size_t(y) * w + x] = data[y * stride + x] >= limit ? 1 : 0;
    cairo_surface_destroy(s);
    return out;
}

void setRgb(cairo_t* cr, uint32_t c, double a) {
    cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, a);
}

// Only adds the outline; the caller fills or strokes it. The four arcs run clockwise from the
// upper right corner, and cairo_arc draws the straight edges itself by joining each arc to the end
// of the one before. The radius should not exceed half the shorter side, or the arcs overlap.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    const double pi = 3.14159265358979323846;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

// Goes by suit, not by ink: Karo counts as red even in the deck that paints it orange.
bool isRed(int suit) { return suit == Herz || suit == Karo; }

uint32_t suitColour(int suit, Deck deck) {
    if (deck == Deck::TwoColour) return isRed(suit) ? pal::red : pal::black;
    switch (suit) {
        case Herz: return pal::red;
        case Karo: return pal::orange;
        case Pik: return pal::green;
        default: return pal::black;
    }
}

// Adds a suit's outline, designed in a unit square with v pointing down and stretched to the box
// x, y, w, h. Callers fill it with the winding rule, because the parts of Kreuz overlap and the
// even-odd rule would punch holes there.
void suitPath(cairo_t* cr, int suit, double x, double y, double w, double h) {
    auto P = [&](double u, double v, double& px, double& py) {
        px = x + u * w;
        py = y + v * h;
    };
    auto M = [&](double u, double v) {
        double px, py;
        P(u, v, px, py);
        cairo_move_to(cr, px, py);
    };
    auto L = [&](double u, double v) {
        double px, py;
        P(u, v, px, py);
        cairo_line_to(cr, px, py);
    };
    auto C = [&](double u1, double v1, double u2, double v2, double u3, double v3) {
        double a, b, c, d, e, f;
        P(u1, v1, a, b);
        P(u2, v2, c, d);
        P(u3, v3, e, f);
        cairo_curve_to(cr, a, b, c, d, e, f);
    };
    cairo_new_sub_path(cr);
    switch (suit) {
        case Herz:
            // Runs from the bottom tip up the left side, through the notch at (0.5, 0.17) and down
            // the right. The halves mirror each other, so a control point moved at u needs its
            // twin moved at 1 - u; the same holds for Karo and Pik.
            M(0.5, 1.0);
            C(0.36, 0.82, 0.0, 0.62, 0.0, 0.30);
            C(0.0, 0.10, 0.13, 0.0, 0.27, 0.0);
            C(0.39, 0.0, 0.47, 0.07, 0.5, 0.17);
            C(0.53, 0.07, 0.61, 0.0, 0.73, 0.0);
            C(0.87, 0.0, 1.0, 0.10, 1.0, 0.30);
            C(1.0, 0.62, 0.64, 0.82, 0.5, 1.0);
            cairo_close_path(cr);
            break;
        case Karo:
            M(0.5, 0.0);
            C(0.62, 0.18, 0.78, 0.36, 1.0, 0.5);
            C(0.78, 0.64, 0.62, 0.82, 0.5, 1.0);
            C(0.38, 0.82, 0.22, 0.64, 0.0, 0.5);
            C(0.22, 0.36, 0.38, 0.18, 0.5, 0.0);
            cairo_close_path(cr);
            break;
        case Pik:
            M(0.5, 0.0);
            C(0.62, 0.17, 1.0, 0.36, 1.0, 0.60);
            C(1.0, 0.75, 0.89, 0.83, 0.76, 0.83);
            C(0.65, 0.83, 0.57, 0.78, 0.53, 0.71);
            C(0.54, 0.84, 0.60, 0.94, 0.72, 1.0);
            L(0.28, 1.0);
            C(0.40, 0.94, 0.46, 0.84, 0.47, 0.71);
            C(0.43, 0.78, 0.35, 0.83, 0.24, 0.83);
            C(0.11, 0.83, 0.0, 0.75, 0.0, 0.60);
            C(0.0, 0.36, 0.38, 0.17, 0.5, 0.0);
            cairo_close_path(cr);
            break;
        case Kreuz: {
            // Used as radius and as centre offset, so the side leaves touch the left and right of
            // the box. The radius scales with w alone, which keeps the leaves round in a box that
            // is not square. The side leaves end at 0.47 and 0.53; the knot closes that gap.
            const double r = 0.235;
            double cx, cy;
            const double pi = 3.14159265358979323846;
            P(0.5, r, cx, cy);
            // A fresh subpath for each circle, or cairo would draw a line from the previous one.
            // Circles, knot and stem all turn clockwise, so their windings add up; reversing one
            // would cut holes where they overlap.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r * w, 0, 2 * pi);
            P(r, 0.60, cx, cy);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r * w, 0, 2 * pi);
            P(1 - r, 0.60, cx, cy);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r * w, 0, 2 * pi);
            // the knot joining the leaves
            M(0.5, 0.30);
            L(0.68, 0.55);
            L(0.5, 0.72);
            L(0.32, 0.55);
            cairo_close_path(cr);
            // stem
            M(0.5, 0.56);
            C(0.53, 0.78, 0.60, 0.93, 0.72, 1.0);
            L(0.28, 1.0);
            C(0.40, 0.93, 0.47, 0.78, 0.5, 0.56);
            cairo_close_path(cr);
            break;
        }
        // An unknown suit leaves the path empty, and filling it draws nothing.
        default:
            break;
    }
}

// Uncovered pixels come back as kMask and the soft edges are blended with `ground`, so the sprite
// looks right only on that colour. The inset is taken off on all four sides.
Pixmap suitSprite(int suit, int w, int h, uint32_t ground, double inset, bool shaded, Deck deck) {
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    suitPath(cr, suit, inset, inset, w - 2 * inset, h - 2 * inset);
    if (shaded) {
        // a soft light from the upper left gives the big symbols some body
        const uint32_t c = suitColour(suit, deck);
        // The gradient spans the whole sprite, not just the symbol, so with an inset its end
        // colours fall outside the shape.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
        const double r = ((c >> 16) & 255) / 255.0, gg = ((c >> 8) & 255) / 255.0, b = (c & 255) / 255.0;
        const double lift = isRed(suit) ? 0.18 : 0.22;  // the darker inks of Pik and Kreuz take more
        cairo_pattern_add_color_stop_rgb(g, 0, std::min(1.0, r + lift), std::min(1.0, gg + lift),
                                         std::min(1.0, b + lift));
        cairo_pattern_add_color_stop_rgb(g, 1, r * 0.72, gg * 0.72, b * 0.72);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // Releases our own reference; the context holds another for as long as the pattern is its
        // source.
        cairo_pattern_destroy(g);
    } else {
        setRgb(cr, suitColour(suit, deck));
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Sprites are laid onto an opaque ground later; cut where the symbol
    // is faint so the outline stays crisp.
    Pixmap p = flatten(s, ground, 0.25);
    cairo_surface_destroy(s);
    return p;
}

// Returns nullptr for code points outside the table or without a glyph. The pointer leads into the
// font itself, so it must not outlive it.
const std::vector<uint8_t>* BitmapFont::glyph(int codepoint) const {
    if (codepoint < 0 || codepoint >= int(unicodeToGlyph.size())) return nullptr;
    const int g = unicodeToGlyph[size_t(codepoint)];
    if (g < 0) return nullptr;
    return &glyphs[size_t(g)];
}

// Unpacks the whole file into memory first; gzread also passes an uncompressed file through
// unchanged. The bitmaps become one byte per pixel, 0 or 1.
BitmapFont loadPsf(const std::string& gzPath) {
    gzFile f = gzopen(gzPath.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot open " + gzPath);
    std::vector<uint8_t> d;
    uint8_t buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) d.insert(d.end(), buf, buf + n);
    gzclose(f);
    // Little-endian, and bounds-checked through at(), so a truncated file throws instead of being
    // read past its end.
    auto u32 = [&](size_t o) {
        return uint32_t(d.at(o)) | uint32_t(d.at(o + 1)) << 8 | uint32_t(d.at(o + 2)) << 16 |
               uint32_t(d.at(o + 3)) << 24;
    };
    if (d.size() < 32 || u32(0) != 0x864AB572u) throw std::runtime_error("not a PSF2 font: " + gzPath);
    const uint32_t headerSize = u32(8), flags = u32(12), count = u32(16), bytesPerGlyph = u32(20);
    BitmapFont font;
    font.h = int(u32(24));
    font.w = int(u32(28));
    // Each glyph row starts on a new byte: 10 pixels take 2 bytes. The leftmost pixel is the top
    // bit, so x = 9 is found in the second byte, shifted right by 6.
    const int rowBytes = (font.w + 7) / 8;
    for (uint32_t g = 0; g < count; ++g) {
        std::vector<uint8_t> bits(size_t(font.w) * font.h);
        const size_t base = headerSize + size_t(g) * bytesPerGlyph;
        for (int y = 0; y < font.h; ++y)
            for (int x = 0; x < font.w; ++x)
                bits[size_t(y) * font.w + x] = (d.at(base + size_t(y) * rowBytes + x / 8) >> (7 - x % 8)) & 1;
        font.glyphs.push_back(std::move(bits));
    }
    // -1 marks a code point without a glyph; the table covers 0 to 0xFFFF.
    font.unicodeToGlyph.assign(0x10000, -1);
    if (flags & 1) {
        // Unicode table: per glyph, UTF-8 code points up to 0xFF; 0xFE starts
        // combining sequences, which we skip.
        size_t p = headerSize + size_t(count) * bytesPerGlyph;
        for (uint32_t g = 0; g < count && p < d.size(); ++g) {
            bool inSeq = false;
            // 0xFE and 0xFF never occur in UTF-8, so they can serve as markers between the
            // characters.
            while (p < d.size() && d[p] != 0xFF) {
                if (d[p] == 0xFE) {
                    inSeq = true;
                    ++p;
                    continue;
                }
                uint32_t cp = d[p];
                int extra = 0;
                // The lead byte tells how many bytes follow and keeps only its payload bits. For
                // C3 9F that is 3 with one more byte, and (3 << 6) | 0x1F gives 0xDF, the sharp s.
                if (cp >= 0xF0) { cp &= 0x07; extra = 3; }
                else if (cp >= 0xE0) { cp &= 0x0F; extra = 2; }
                else if (cp >= 0xC0) { cp &= 0x1F; extra = 1; }
                ++p;
                for (int i = 0; i < extra && p < d.size(); ++i, ++p) cp = (cp << 6) | (d[p] & 0x3F);
                // The first glyph to claim a code point keeps it. Sequence members are still
                // decoded, to move p along, but not mapped.
                if (!inSeq && cp < 0x10000 && font.unicodeToGlyph[cp] < 0) font.unicodeToGlyph[cp] = int(g);
            }
            ++p;
        }
    } else {
        // Without a table the glyph's number is its code point, for the first 256 glyphs at most.
        for (uint32_t g = 0; g < count && g < 256; ++g) font.unicodeToGlyph[g] = int(g);
    }
    return font;
}

Pixmap makeFontSheet(const BitmapFont& font, int k) {
    if (k == 1 && (font.w != 10 || font.h != 18)) throw std::runtime_error("the font sheet needs 10 x 18 glyphs");
    // A larger font sits in the middle of the k times larger cells; for a
    // 16 x 32 font in 20 x 36 cells that puts the letters' centres, halved,
    // on those of the small font (0.4 pixels apart on average).
    const int cw = 10 * k, ch = 18 * k;
    const int dx = (cw - font.w) / 2, dy = (ch - font.h) / 2;
    if (dx < 0 || dy < 0) throw std::runtime_error("the font's glyphs do not fit the cells of the sheet");
    // Room for 3 rows of 39 cells, 390 x 54 at k = 1, plus margins.
    Pixmap sheet(394 * k, 60 * k, 0xFFFFFF);
    // Cells 1 to 94 hold the characters 33 to 126, '!' to '~', and cell 95 the sharp s; the space
    // gets no cell.
    for (int n = 1; n <= 95; ++n) {
        const int cp = n <= 94 ? n + 32 : 0xDF;  // 0xDF is the sharp s
        const std::vector<uint8_t>* g = font.glyph(cp);
        if (!g) throw std::runtime_error("font lacks a glyph the game needs");
        // Cells count from 1: n = 40 opens the second row, and n = 95 lands in row 2, column 16.
        const int row = (n - 1) / 39, col = (n - 1) % 39;
        // The grid begins k pixels from the left and top. For a 16 x 32 font at k = 2, dx and dy
        // are 2, so n = 40 is drawn from (4, 40).
        const int ox = k + cw * col + dx, oy = k + ch * row + dy;
        for (int y = 0; y < font.h; ++y)
            for (int x = 0; x < font.w; ++x)
                if ((*g)[size_t(y) * font.w + x]) sheet.at(ox + x, oy + y) = 0x000000;
    }
    return sheet;
}

}  // namespace art
