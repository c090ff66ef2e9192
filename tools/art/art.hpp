// Bubenwunsch art generator: shared pieces.
//
// Every picture of the game is drawn here with cairo and written as a
// 24-bit BMP. Pixels in 0xFF00FF (magenta) are transparent in the game, so
// nothing antialiased may ever touch magenta: shapes are drawn onto an
// opaque ground (or composited onto a matte colour) and then cut out with a
// hard yes/no decision per pixel.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

constexpr uint32_t kMask = 0xFF00FF;

// An opaque RGB picture, 0xRRGGBB per pixel, kMask where transparent.
struct Pixmap {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> px;

    Pixmap() = default;
    Pixmap(int width, int height, uint32_t fill = kMask)
        : w(width), h(height), px(size_t(width) * size_t(height), fill) {}

    uint32_t& at(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
    uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

// --- pixmaps -------------------------------------------------------------
void writeBmp(const Pixmap& img, const std::string& path);
void writeFile(const std::vector<uint8_t>& bytes, const std::string& path);
std::vector<uint8_t> encodeBmp(const Pixmap& img);
Pixmap rotate180(const Pixmap& src);
// Copies src onto dst at (x, y); with skipMask the transparent pixels of
// src leave dst untouched.
void blit(Pixmap& dst, const Pixmap& src, int x, int y, bool skipMask = true);
// Fills a rectangle of dst.
void fillRect(Pixmap& dst, int x, int y, int w, int h, uint32_t colour);

// --- cairo bridges -----------------------------------------------------
cairo_surface_t* newSurface(int w, int h);  // ARGB32, fully transparent
// Composites the surface over an opaque matte colour. Pixels whose
// coverage is below `cut` become kMask, the others are fully opaque.
Pixmap flatten(cairo_surface_t* s, uint32_t matte, double cut = 0.5);
// Reads an opaque surface (alpha ignored).
Pixmap readOpaque(cairo_surface_t* s);
// Hard coverage of a path: 1 where the antialiased fill covers >= cut.
std::vector<uint8_t> coverage(int w, int h, const std::function<void(cairo_t*)>& path,
                              double cut = 0.5);

void setRgb(cairo_t* cr, uint32_t c, double a = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// --- suits ---------------------------------------------------------------
enum Suit { Herz = 1, Karo = 2, Pik = 3, Kreuz = 4 };
// The inks a deck prints its suits in: the classic deck has red Herz and Karo
// and black Pik and Kreuz; the four-colour deck gives every suit its own ink
// (Kreuz black, Pik green, Herz red, Karo orange-yellow) for quick reading.
enum class Deck { TwoColour, FourColour };
bool isRed(int suit);
// Adds the outline of a suit symbol filling the box (x, y, w, h).
void suitPath(cairo_t* cr, int suit, double x, double y, double w, double h);
uint32_t suitColour(int suit, Deck deck = Deck::TwoColour);
// A suit symbol as a sprite of exactly w x h pixels, antialiased against
// `ground`, kMask where it is not.
Pixmap suitSprite(int suit, int w, int h, uint32_t ground, double inset = 0.0,
                  bool shaded = false, Deck deck = Deck::TwoColour);

// --- pixel font ------------------------------------------------------------
struct BitmapFont {
    int w = 0, h = 0;
    std::vector<std::vector<uint8_t>> glyphs;   // h*w bytes, 1 = ink
    std::vector<int> unicodeToGlyph;            // index by code point < 0x10000
    const std::vector<uint8_t>* glyph(int codepoint) const;
};
BitmapFont loadPsf(const std::string& gzPath);

// --- the reading font (letters.bmp) -------------------------------------------
// Every printable Latin-1 character (32..126, 160..255) in a grid of 16 cells a row by its code - 32;
// a cell is kLetterCellW wide, one marker row (its first `advance` pixels black: the pen's step) above
// kLetterGlyphH rows of grey ink on white (the ink's coverage), all k times larger at scale k.
constexpr int kLetterColumns = 16, kLetterRows = 14, kLetterCellW = 16, kLetterGlyphH = 20,
              kLetterCellH = kLetterGlyphH + 1;
struct LetterGlyph {
    int code;
    int advance;                                // pixels at 1x
    std::string path;                           // its strokes (letters.cpp), "" for the blanks
};
std::vector<LetterGlyph> letterGlyphs();
Pixmap makeLetterSheet(int k = 1);

// --- the ten files ------------------------------------------------------
// Every file is drawn at scale k = 1 into data/images and at k = 2 into
// data/images/2x: the same layout with every rectangle doubled, but drawn
// for that size (finer curves, pips and letters), not enlarged.
constexpr int kScales[] = {1, 2};
// The sans serif of the card indices at twice the size (at k = 1 they are
// pixel glyphs).
constexpr const char* kIndexFont = "/usr/share/fonts/opentype/urw-base35/NimbusSansNarrow-Bold.otf";
// At k = 1 the font needs 10 x 18 glyphs; at k = 2 glyphs up to 20 x 36 are
// centred in the doubled cells.
Pixmap makeFontSheet(const BitmapFont& font, int k = 1);
// cards.bmp with the classic deck, cards_4.bmp with the four-colour deck.
Pixmap makeCardSheet(Deck deck = Deck::TwoColour, int k = 1, const std::string& indexFont = kIndexFont);
Pixmap makeCardBack(int which, int k = 1);
Pixmap makeBackground(const std::string& titleFontPath, int k = 1);
Pixmap makeTable(int k = 1);
Pixmap makeItems(int k = 1);
// The four suit icons of items.bmp in one row, Herz, Karo, Pik, Kreuz from
// the left, each in a 32 x 32 cell (suits_4.bmp with the four-colour deck).
Pixmap makeSuitRow(Deck deck, int k = 1);
// Where items.bmp keeps the 32 x 32 icon of a suit (at k = 1).
void itemsSuitCell(int suit, int& x, int& y);
Pixmap makeBoxes(int k = 1);

// --- pieces of the card faces, shared with the icons -----------------------
// Draws the upper half of a court card (frame, figure, band) in card units,
// 70 x 95; rank 5 Bube, 6 Dame, 7 König.
void drawCourtTop(cairo_t* cr, int rank, int suit, Deck deck = Deck::TwoColour);
int robeSuit(int suit, Deck deck);              // whose robe colours a court figure of the suit wears
// The twelve rows of a corner index character ('#' is ink), e.g. 'B'.
const char* const* indexGlyphRows(char c);

// --- the menu icons -----------------------------------------------------------
// A fan of three cards with the Kreuz Bube in front, size x size pixels,
// straight (not premultiplied) RGBA, 0xAARRGGBB per pixel.
std::vector<uint32_t> makeIcon(int size);
std::vector<uint8_t> encodePng(const std::vector<uint32_t>& argb, int size);
// The icon sizes written to data/icons/bubenwunsch_<size>.png.
constexpr int kIconSizes[] = {48, 128, 256};
// Checks the icons in dir against the generator; prints each fault, returns their number.
int checkIcons(const std::string& dir);

// --- checking the result ------------------------------------------------
Pixmap readBmp(const std::string& path);  // 24-bit bottom-up files only
// Checks the files in dir against what the generator draws now and against
// the rules the game relies on; prints each fault, returns their number.
// The files of twice the size are in dir/2x, drawn with pixelFont2x.
int checkImages(const std::string& dir, const std::string& pixelFont, const std::string& titleFont,
                const std::string& pixelFont2x);
// Writes preview screens <prefix>game.bmp, wish.bmp, options.bmp and
// highscore.bmp composed from the files in dir as the game lays them out.
void writePreviews(const std::string& dir, const std::string& prefix);

// The palette shared by panels, buttons and frames.
namespace pal {
constexpr uint32_t ink = 0x2E1C0C;        // dark walnut outline
constexpr uint32_t goldDark = 0x9A7324;
constexpr uint32_t gold = 0xD4AA4E;
constexpr uint32_t goldLight = 0xF2D98C;
constexpr uint32_t panelFace = 0xF8F0DA;  // ivory; blue text sits on it
constexpr uint32_t red = 0xC8161E;
constexpr uint32_t black = 0x161616;
// The four-colour deck's Pik and Karo. The green leans to blue, so it stays
// apart from the red also for red-green colour blindness (4.9:1 on the card
// face); the orange-yellow is far lighter than the red (2.7:1), so the two
// differ in brightness wherever their hues do not.
constexpr uint32_t green = 0x00805A;
constexpr uint32_t orange = 0xE08A00;
constexpr uint32_t cardWhite = 0xFFFEFA;
}  // namespace pal

// A small deterministic random source, so textures repeat on every run.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return uint32_t(s >> 16);
    }
    double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
};

}  // namespace art
