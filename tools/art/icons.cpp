// The menu icons: a fan of three cards (a card back, the Herz As and the
// Kreuz Bube in front), drawn with cairo at each size and written as PNG.
//
// The front card stands upright on whole pixels so its edges stay sharp;
// at 48 pixels the Bube's figure would blur, so the small icon shows the
// card's big index "B" instead.
#include "art.hpp"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace art {

namespace {

const double pi = 3.14159265358979323846;
constexpr double kCardW = 70, kCardH = 95, kRadius = 5;

struct Look {
    double edge;           // outline width, card units
    double unitsPerPixel;  // card units per icon pixel
    bool fine;             // large enough for the figure and the lattice
};

struct CardPlace {
    double x, y, w, h;  // the upright card in icon pixels
};

// The card's outline and face in card units; `edge` is the outline width.
void cardBlank(cairo_t* cr, uint32_t face, double edge) {
    roundedRect(cr, 0, 0, kCardW, kCardH, kRadius);
    setRgb(cr, 0x4A4A4A);
    cairo_fill(cr);
    roundedRect(cr, edge, edge, kCardW - 2 * edge, kCardH - 2 * edge, kRadius - edge);
    setRgb(cr, face);
    cairo_fill(cr);
}

// An index character from the cards' pixel glyphs, each cell `cell` units.
void glyph(cairo_t* cr, char c, double x, double y, double cell) {
    const char* const* rows = indexGlyphRows(c);
    for (int r = 0; r < 12; ++r)
        for (int k = 0; rows[r][k]; ++k)
            if (rows[r][k] == '#') cairo_rectangle(cr, x + k * cell, y + r * cell, cell, cell);
    cairo_fill(cr);
}

void fillSuit(cairo_t* cr, int suit, double x, double y, double w, double h) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    suitPath(cr, suit, x, y, w, h);
    setRgb(cr, suitColour(suit));
    cairo_fill(cr);
}

// Draws `half` for the upper half and again turned by 180 degrees for the
// lower half, as a printed card repeats itself.
template <class Half>
void twoHalves(cairo_t* cr, Half half) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kCardW, kCardH / 2);
    cairo_clip(cr);
    half();
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, kCardH / 2, kCardW, kCardH / 2);
    cairo_clip(cr);
    cairo_translate(cr, kCardW, kCardH);
    cairo_rotate(cr, pi);
    half();
    cairo_restore(cr);
}

void cardBack(cairo_t* cr, const Look& look) {
    const bool fine = look.fine;
    const uint32_t base = 0x1C3A8A, lattice = 0x3F63BF, deep = 0x12275E, gold = 0xE6C36A;
    cardBlank(cr, pal::cardWhite, look.edge);
    cairo_rectangle(cr, 4, 4, kCardW - 8, kCardH - 8);
    setRgb(cr, base);
    cairo_fill(cr);
    if (fine) {
        cairo_save(cr);
        cairo_rectangle(cr, 4, 4, kCardW - 8, kCardH - 8);
        cairo_clip(cr);
        for (double d = -kCardH; d < kCardW + kCardH; d += 6) {
            cairo_move_to(cr, d, 4);
            cairo_line_to(cr, d + kCardH, 4 + kCardH);
            cairo_move_to(cr, d, 4);
            cairo_line_to(cr, d - kCardH, 4 + kCardH);
        }
        cairo_set_line_width(cr, 1);
        setRgb(cr, lattice);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_rectangle(cr, 7, 7, kCardW - 14, kCardH - 14);
    cairo_set_line_width(cr, fine ? 1.2 : 2.5);
    setRgb(cr, gold);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, kCardW / 2, kCardH / 2);
    cairo_scale(cr, 14, 17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_restore(cr);
    setRgb(cr, deep);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, fine ? 1.6 : 3);
    setRgb(cr, gold);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_translate(cr, kCardW / 2, kCardH / 2);
        cairo_scale(cr, 1.0, 1.15);
        cairo_rotate(cr, i * pi / 4);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 3.2, -3, 3.2, -7, 0, -9.5);
        cairo_curve_to(cr, -3.2, -7, -3.2, -3, 0, 0);
        cairo_restore(cr);
        setRgb(cr, (i % 2) ? lattice : gold);
        cairo_fill(cr);
    }
}

void herzAs(cairo_t* cr, const Look& look) {
    cardBlank(cr, pal::cardWhite, look.edge);
    const bool fine = look.fine;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    suitPath(cr, Herz, 17, 30, 36, 36);
    cairo_pattern_t* g = cairo_pattern_create_linear(17, 30, 53, 66);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.93, 0.27, 0.30);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.58, 0.06, 0.09);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (fine) {
        twoHalves(cr, [&] {
            setRgb(cr, pal::red);
            glyph(cr, 'A', 5, 4, 1);
            fillSuit(cr, Herz, 5, 18, 9, 10);
        });
    } else {
        fillSuit(cr, Herz, 6, 6, 20, 20);  // the index would blur: a plain heart in the corner
    }
}

void kreuzBube(cairo_t* cr, const Look& look) {
    cardBlank(cr, pal::cardWhite, look.edge);
    if (look.fine) {
        twoHalves(cr, [&] {
            drawCourtTop(cr, 5, Kreuz);
            fillSuit(cr, Kreuz, 23, 10, 8, 9);
            setRgb(cr, suitColour(Kreuz));
            glyph(cr, 'B', 5, 4, 1);
            fillSuit(cr, Kreuz, 5, 18, 9, 10);
        });
        return;
    }
    // The small icon: the index B on whole pixels, each cell 2 x 2 pixels,
    // centred at the top of the upright card, and a Kreuz under it.
    const double pxW = std::round(kCardW / look.unitsPerPixel), pxH = std::round(kCardH / look.unitsPerPixel);
    cairo_save(cr);
    cairo_scale(cr, kCardW / pxW, kCardH / pxH);
    setRgb(cr, suitColour(Kreuz));
    glyph(cr, 'B', std::floor((pxW - 16) / 2), 2, 2);
    fillSuit(cr, Kreuz, pxW / 2 - 4, 27, 8, pxH - 28.5);
    cairo_restore(cr);
}

// Places a card turned by `angle` about a pivot low in the front card.
void placeCard(cairo_t* cr, const CardPlace& p, double angle, double pivotX, double pivotY) {
    cairo_translate(cr, pivotX, pivotY);
    cairo_rotate(cr, angle);
    cairo_translate(cr, p.x - pivotX, p.y - pivotY);
    cairo_scale(cr, p.w / kCardW, p.h / kCardH);
}

void shadow(cairo_t* cr, double offset) {
    cairo_save(cr);
    cairo_translate(cr, offset, offset);
    roundedRect(cr, 0, 0, kCardW, kCardH, kRadius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

std::vector<uint32_t> makeIcon(int size) {
    const bool fine = size >= 96;
    const double s = size;
    const double angles[3] = {-0.5, -0.25, 0.0};  // the back, the As, the Bube
    // The fan in units of the front card's height, pivot at the origin:
    // its bounding box decides the scale, so every size fills its square.
    const double w0 = kCardW / kCardH, px = 0.35 * w0, py = 0.95;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (double a : angles)
        for (int corner = 0; corner < 4; ++corner) {
            const double cx = (corner & 1 ? w0 : 0) - px, cy = (corner & 2 ? 1 : 0) - py;
            const double rx = cx * std::cos(a) - cy * std::sin(a), ry = cx * std::sin(a) + cy * std::cos(a);
            x0 = std::min(x0, rx), x1 = std::max(x1, rx), y0 = std::min(y0, ry), y1 = std::max(y1, ry);
        }
    const double margin = std::max(1.0, std::round(s / 32));
    const double k = (s - 2 * margin - std::max(1.0, s / 64)) / std::max(x1 - x0, y1 - y0);
    // the front card on whole pixels
    const double h = std::round(k), w = std::round(k * w0);
    const double pivotX = std::round(margin + (s - 2 * margin - (x1 - x0) * k) / 2 - x0 * k);
    const double pivotY = std::round(margin + (s - 2 * margin - (y1 - y0) * k) / 2 - y0 * k);
    const CardPlace front{pivotX - std::round(px * k), pivotY - std::round(py * k), w, h};
    const double unit = h / kCardH;                      // icon pixels per card unit
    const double edge = std::max(1.0, 1.0 / unit);       // at least one pixel of outline
    const double shade = std::max(1.0, s / 64) / unit;   // shadow offset, card units

    cairo_surface_t* surface = newSurface(size, size);
    cairo_t* cr = cairo_create(surface);
    const struct {
        double angle;
        void (*draw)(cairo_t*, const Look&);
    } fan[] = {{angles[0], cardBack}, {angles[1], herzAs}, {angles[2], kreuzBube}};
    for (const auto& card : fan) {
        cairo_save(cr);
        placeCard(cr, front, card.angle, pivotX, pivotY);
        shadow(cr, shade);
        card.draw(cr, Look{edge, 1 / unit, fine});
        cairo_restore(cr);
    }
    cairo_destroy(cr);

    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint32_t> out(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < size; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 0) continue;
            // cairo keeps colours premultiplied; a PNG wants them straight
            auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            out[size_t(y) * size + x] = a << 24 | straight((p >> 16) & 255) << 16 |
                                        straight((p >> 8) & 255) << 8 | straight(p & 255);
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

namespace {

void putBe32(std::vector<uint8_t>& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
}

void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
    putBe32(png, uint32_t(body.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    putBe32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

uint32_t getBe32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b.at(at)) << 24 | uint32_t(b.at(at + 1)) << 16 | uint32_t(b.at(at + 2)) << 8 | b.at(at + 3);
}

// Reads one of our own PNG files back: 8-bit RGBA, rows of filter type 0,
// every chunk's checksum right. Throws on anything else.
std::vector<uint32_t> decodePng(const std::vector<uint8_t>& png, int size) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin())) throw std::runtime_error("no PNG");
    std::vector<uint8_t> idat;
    size_t at = 8;
    bool sawHeader = false, sawEnd = false;
    while (at + 12 <= png.size() && !sawEnd) {
        const uint32_t length = getBe32(png, at);
        if (at + 12 + length > png.size()) throw std::runtime_error("a chunk runs past the end");
        const std::string type(png.begin() + long(at) + 4, png.begin() + long(at) + 8);
        const uInt crc = uInt(crc32(0, png.data() + at + 4, uInt(length + 4)));
        if (crc != getBe32(png, at + 8 + length)) throw std::runtime_error(type + " has a wrong checksum");
        const size_t body = at + 8;
        if (type == "IHDR") {
            if (getBe32(png, body) != uint32_t(size) || getBe32(png, body + 4) != uint32_t(size))
                throw std::runtime_error("wrong size");
            if (png.at(body + 8) != 8 || png.at(body + 9) != 6 || png.at(body + 12) != 0)
                throw std::runtime_error("not 8-bit RGBA without interlace");
            sawHeader = true;
        } else if (type == "IDAT") {
            idat.insert(idat.end(), png.begin() + long(body), png.begin() + long(body + length));
        } else if (type == "IEND") {
            sawEnd = true;
        }
        at += 12 + length;
    }
    if (!sawHeader || !sawEnd) throw std::runtime_error("IHDR or IEND missing");
    std::vector<uint8_t> raw(size_t(size) * (size_t(size) * 4 + 1));
    uLongf rawLength = uLongf(raw.size());
    if (uncompress(raw.data(), &rawLength, idat.data(), uLong(idat.size())) != Z_OK || rawLength != raw.size())
        throw std::runtime_error("the pixel data does not unpack");
    std::vector<uint32_t> argb(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y) {
        const uint8_t* row = raw.data() + size_t(y) * (size_t(size) * 4 + 1);
        if (row[0] != 0) throw std::runtime_error("a row with a filter");
        for (int x = 0; x < size; ++x) {
            const uint8_t* p = row + 1 + 4 * x;
            argb[size_t(y) * size + x] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    return argb;
}

}  // namespace

std::vector<uint8_t> encodePng(const std::vector<uint32_t>& argb, int size) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(size) * (size_t(size) * 4 + 1));
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // no filter: the same bytes with every zlib
        for (int x = 0; x < size; ++x) {
            const uint32_t p = argb[size_t(y) * size + x];
            raw.insert(raw.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
        }
    }
    std::vector<uint8_t> packed(compressBound(uLong(raw.size())));
    uLongf packedLength = uLongf(packed.size());
    if (compress2(packed.data(), &packedLength, raw.data(), uLong(raw.size()), 9) != Z_OK)
        throw std::runtime_error("zlib failed");
    packed.resize(packedLength);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    putBe32(header, uint32_t(size));
    putBe32(header, uint32_t(size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    return png;
}

int checkIcons(const std::string& dir) {
    int faults = 0;
    auto fault = [&](const std::string& what) {
        std::fprintf(stderr, "make_art --check: %s\n", what.c_str());
        ++faults;
    };
    for (int size : kIconSizes) {
        const std::string name = "bubenwunsch_" + std::to_string(size) + ".png";
        std::vector<uint8_t> bytes;
        if (FILE* f = std::fopen((dir + "/" + name).c_str(), "rb")) {
            int c;
            while ((c = std::fgetc(f)) != EOF) bytes.push_back(uint8_t(c));
            std::fclose(f);
        } else {
            fault("cannot read " + name);
            continue;
        }
        const std::vector<uint32_t> fresh = makeIcon(size);
        try {
            if (decodePng(bytes, size) != fresh) fault(name + " does not show what the generator draws now");
        } catch (const std::exception& e) {
            fault(name + ": " + e.what());
        }
        if (bytes != encodePng(fresh, size)) fault(name + " is not what the generator writes now");
        // a menu icon keeps clear of its borders and is mostly card
        int opaque = 0;
        for (uint32_t p : fresh) opaque += (p >> 24) == 255;
        for (int i = 0; i < size; ++i)
            if ((fresh[size_t(i)] | fresh[size_t(i) * size]) >> 24) {
                fault(name + " touches the top or left border");
                break;
            }
        if (opaque < size * size / 3) fault(name + " is mostly empty");
    }
    return faults;
}

}  // namespace art
