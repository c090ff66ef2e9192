// make_art --check: are the committed pictures exactly what the generator
// draws now, and do they keep the rules the game's loader relies on?
#include "art.hpp"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace art {

namespace {

struct Rect {
    int x0, y0, x1, y1;
};

// Every cut rectangle of the two sheets; all pixels outside must be mask.
const std::vector<Rect> kItemRects = {
    {1, 1, 32, 32},     {34, 1, 65, 32},     {67, 1, 98, 32},     {1, 34, 100, 67},   {1, 70, 100, 103},
    {1, 105, 32, 120},  {34, 105, 65, 120},  {67, 105, 98, 136},  {1, 122, 32, 137},  {34, 122, 65, 137},
    {1, 139, 16, 170},  {18, 139, 33, 170},  {35, 139, 50, 170},  {52, 139, 67, 170}, {69, 139, 100, 170},
    {1, 172, 39, 210},  {41, 172, 66, 197},  {68, 172, 99, 203}};
const std::vector<Rect> kBoxRects = {
    {1, 1, 400, 354}, {1, 356, 402, 504}, {404, 1, 873, 403}, {404, 405, 553, 449}, {606, 405, 873, 500}};

struct Faults {
    int count = 0;
    void operator()(const std::string& what) {
        std::fprintf(stderr, "make_art --check: %s\n", what.c_str());
        ++count;
    }
};

// At scale k the rectangle x0..x1 covers the pixels k*x0 .. k*x1 + k - 1.
void onlyMaskOutside(Faults& fault, const std::string& name, const Pixmap& p, const std::vector<Rect>& rects,
                     int k) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            bool in = false;
            for (const Rect& r : rects)
                in = in || (x >= k * r.x0 && x <= k * r.x1 + k - 1 && y >= k * r.y0 && y <= k * r.y1 + k - 1);
            if (!in && p.at(x, y) != kMask) {
                fault(name + ": a drawn pixel outside every cut rectangle at " + std::to_string(x) + "," +
                      std::to_string(y));
                return;
            }
        }
}

// A transparent outline must be hard: near-magenta next to mask is a fringe.
bool pinkish(uint32_t c) {
    const int r = int(c >> 16), g = int((c >> 8) & 255), b = int(c & 255);
    return c != kMask && r > 180 && b > 180 && g < 120;
}

// Every card: transparent outer corner pixel, opaque middle, and the index
// characters in the top 28 rows at the left.
void checkCardSheet(Faults& fault, const std::string& name, const Pixmap& cards, int k) {
    const int w = 70 * k, h = 95 * k;
    for (int s = 0; s < 4; ++s)
        for (int v = 0; v < 8; ++v) {
            const int x0 = w * v, y0 = h * s;
            const std::string id = name + " card " + std::to_string(v + 1) + "/" + std::to_string(s + 1);
            if (cards.at(x0, y0) != kMask || cards.at(x0 + w - 1, y0 + h - 1) != kMask)
                fault(id + " has no transparent corner");
            for (int y = 3 * k; y < h - 3 * k; ++y)
                for (int x = 3 * k; x < w - 3 * k; ++x)
                    if (cards.at(x0 + x, y0 + y) == kMask) {
                        fault(id + " has a hole");
                        y = h;
                        break;
                    }
            int ink = 0;
            for (int y = 2 * k; y < 28 * k; ++y)
                for (int x = 2 * k; x < 18 * k; ++x) ink += cards.at(x0 + x, y0 + y) != pal::cardWhite;
            if (ink < 40 * k * k) fault(id + " has no readable index in its top corner");
        }
}

// The four-colour deck is the classic deck with other inks: the same card
// outlines, Herz unchanged, Kreuz unchanged but for its figures' robes, and
// every index in its suit's new ink.
void checkFourColourCards(Faults& fault, const std::string& name, const Pixmap& cards, const Pixmap& cards4,
                          int k) {
    const int w = 70 * k, h = 95 * k;
    for (int y = 0; y < cards.h; ++y)
        for (int x = 0; x < cards.w; ++x)
            if ((cards.at(x, y) == kMask) != (cards4.at(x, y) == kMask)) {
                fault(name + ": a card's outline differs from cards.bmp at " + std::to_string(x) + "," +
                      std::to_string(y));
                y = cards.h;
                break;
            }
    for (int suit = Herz; suit <= Kreuz; ++suit) {
        const uint32_t ink = suitColour(suit, Deck::FourColour), oldInk = suitColour(suit, Deck::TwoColour);
        for (int v = 0; v < 8; ++v) {
            const int x0 = w * v, y0 = h * (suit - 1);
            const std::string id = name + " card " + std::to_string(v + 1) + "/" + std::to_string(suit);
            int same = 0, inNew = 0, inOld = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) same += cards.at(x0 + x, y0 + y) == cards4.at(x0 + x, y0 + y);
            // the index characters, rows 4 to 15, are solid ink (at the larger size but for their edges)
            for (int y = 4 * k; y < 16 * k; ++y)
                for (int x = 2 * k; x < 18 * k; ++x) {
                    inNew += cards4.at(x0 + x, y0 + y) == ink;
                    inOld += cards4.at(x0 + x, y0 + y) == oldInk;
                }
            const bool court = v >= 4 && v <= 6;   // Bube, Dame, Koenig
            const bool sameLook =
                ink == oldInk && (!court || robeSuit(suit, Deck::FourColour) == robeSuit(suit, Deck::TwoColour));
            if (sameLook && same != w * h) fault(id + " differs from cards.bmp though its ink is the same");
            if (ink != oldInk && same == w * h) fault(id + " is still the two-colour card");
            if (inNew < 20 * k * k) fault(id + " has no index in its four-colour ink");
            if (ink != oldInk && inOld > 0) fault(id + " has its index in the two-colour ink");
        }
    }
}

// suits_4.bmp: the icons of items.bmp, cell by cell the same shape at the
// same place, each coloured nearest its own four-colour ink.
void checkFourColourSuits(Faults& fault, const std::string& name, const Pixmap& items, const Pixmap& suits4,
                          int k) {
    for (int suit = Herz; suit <= Kreuz; ++suit) {
        int ix, iy;
        itemsSuitCell(suit, ix, iy);
        ix *= k;
        iy *= k;
        const int sx = 32 * k * (suit - 1);
        const std::string id = name + " suit " + std::to_string(suit);
        bool sameShape = true, sameColours = true;
        long sum[3] = {0, 0, 0};
        long opaque = 0;
        for (int y = 0; y < 32 * k; ++y)
            for (int x = 0; x < 32 * k; ++x) {
                const uint32_t a = items.at(ix + x, iy + y), b = suits4.at(sx + x, y);
                sameShape = sameShape && (a == kMask) == (b == kMask);
                sameColours = sameColours && a == b;
                if (b == kMask) continue;
                ++opaque;
                for (int c = 0; c < 3; ++c) sum[c] += (b >> (16 - 8 * c)) & 255;
            }
        if (!sameShape) fault(id + " is not shaped and placed as in items.bmp");
        const bool sameInk = suitColour(suit, Deck::FourColour) == suitColour(suit, Deck::TwoColour);
        if (sameInk && !sameColours) fault(id + " differs from items.bmp though its ink is the same");
        if (!opaque) {
            fault(id + " is empty");
            continue;
        }
        int nearest = 0;
        long best = -1;
        for (int other = Herz; other <= Kreuz; ++other) {
            const uint32_t ink = suitColour(other, Deck::FourColour);
            long d = 0;
            for (int c = 0; c < 3; ++c) {
                const long diff = sum[c] / opaque - long((ink >> (16 - 8 * c)) & 255);
                d += diff * diff;
            }
            if (best < 0 || d < best) best = d, nearest = other;
        }
        if (nearest != suit) fault(id + " is coloured like suit " + std::to_string(nearest));
    }
}

// The larger file box-filtered 2:1 against the small one. Transparency must
// agree: a pixel of the small file whose whole 3 x 3 neighbourhood is
// transparent (or opaque) must have its 2 x 2 block so too (on the sheet's
// border, where the table's corners end, a pixel counts as an outline),
// and along the
// outlines, where the larger file draws its own smoother curve, at most
// kMaskEdgeShare of the small pixels may disagree with the majority of their
// block (the larger outlines lie within half a small pixel of the small
// ones, so only pixels an outline crosses near their middle can differ; the
// drawn sheets stay under 3 percent). Where both are opaque, the mean
// absolute difference per channel must stay within the sheet's tolerance.
constexpr double kMaskEdgeShare = 0.05;

struct Likeness {
    double meanDiff = 0;      // per channel, 0..255, over the pixels opaque in both
    long innerMismatch = 0;   // blocks that disagree inside a solid area
    long edgePixels = 0, edgeMismatch = 0;
};

Likeness compareHalved(const Pixmap& small, const Pixmap& big) {
    Likeness l;
    double sum = 0;
    long n = 0;
    for (int y = 0; y < small.h; ++y)
        for (int x = 0; x < small.w; ++x) {
            const bool maskHere = small.at(x, y) == kMask;
            bool uniform = x > 0 && y > 0 && x < small.w - 1 && y < small.h - 1;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx >= 0 && yy >= 0 && xx < small.w && yy < small.h)
                        uniform = uniform && (small.at(xx, yy) == kMask) == maskHere;
                }
            int masked = 0;
            int ch[3] = {0, 0, 0};
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const uint32_t c = big.at(2 * x + i, 2 * y + j);
                    masked += c == kMask;
                    for (int q = 0; q < 3; ++q) ch[q] += (c >> (16 - 8 * q)) & 255;
                }
            if (uniform) {
                l.innerMismatch += maskHere ? masked != 4 : masked != 0;
            } else {
                ++l.edgePixels;
                if (masked != 2) l.edgeMismatch += maskHere != (masked > 2);
            }
            if (maskHere || masked) continue;
            for (int q = 0; q < 3; ++q) sum += std::abs(ch[q] / 4.0 - double((small.at(x, y) >> (16 - 8 * q)) & 255));
            n += 3;
        }
    l.meanDiff = n ? sum / double(n) : 0;
    return l;
}

// How far each larger sheet may stray from its small one when halved: the
// mean absolute difference per channel (0..255) over the pixels opaque in
// both. Plain areas and gradients halve to the same colours; what differs
// is the antialiased edges, which the larger files place on a finer grid,
// and the texture noise, drawn afresh per pixel, which mostly averages
// away. The drawn sheets halve to within 0.1 to 4, and a face shifted by one
// small pixel already differs by 19, so each limit is about twice what the
// sheet measures: 2 for the panels and icons, 3 for the two textured
// pictures, 4 for the cards (thin lines, the index letters of another cut)
// and 6 for the backs, whose lattice is drawn as fine strokes instead of
// pixel steps. The font differs most, because the small one is black and
// white with one-pixel steps and the larger glyphs are of another cut with
// thinner strokes, so it is held letter by letter below as well. The reading font (letters) halves to 0.25,
// being mostly paper, and is held to 0.5.
const std::map<std::string, double> kHalvedTolerance = {
    {"boxes", 2.0},  {"items", 2.0},  {"suits_4", 2.0}, {"back", 3.0},   {"kartenfeld", 3.0},
    {"cards", 4.0},  {"cards_4", 4.0}, {"back_1", 6.0}, {"back_2", 6.0}, {"font", 32.0}, {"letters", 0.5}};

// The glyphs of the larger font are of another cut, so its sheet is held
// to its small one letter by letter: the ink of every cell, halved, must
// have its centre near the small glyph's centre, on average within
// kGlyphShift pixels and none further than kGlyphShiftMost (a letter one
// column or row off would move by about 1.5 pixels, the quotes at the
// top of the cell by 2.5).
constexpr double kGlyphShift = 0.6, kGlyphShiftMost = 2.0;

void glyphShifts(const Pixmap& small, const Pixmap& big, double& mean, double& worst) {
    mean = 0, worst = 0;
    for (int n = 1; n <= 95; ++n) {
        const int row = (n - 1) / 39, col = (n - 1) % 39;
        double c[2][2] = {{0, 0}, {0, 0}};
        for (int k = 1; k <= 2; ++k) {
            const Pixmap& p = k == 1 ? small : big;
            long ink = 0;
            double sx = 0, sy = 0;
            for (int y = 0; y < 18 * k; ++y)
                for (int x = 0; x < 10 * k; ++x)
                    if (p.at(k + 10 * k * col + x, k + 18 * k * row + y) == 0) {
                        ++ink;
                        sx += (x + 0.5) / k;
                        sy += (y + 0.5) / k;
                    }
            if (!ink) {
                mean = worst = 1e9;
                return;
            }
            c[k - 1][0] = sx / double(ink);
            c[k - 1][1] = sy / double(ink);
        }
        const double d = std::hypot(c[0][0] - c[1][0], c[0][1] - c[1][1]);
        worst = std::max(worst, d);
        mean += d / 95;
    }
}

std::map<std::string, Pixmap> freshSheets(int k, const BitmapFont& font, const std::string& titleFont) {
    return {{"font", makeFontSheet(font, k)},
            {"cards", makeCardSheet(Deck::TwoColour, k)},
            {"back_1", makeCardBack(1, k)},
            {"back_2", makeCardBack(2, k)},
            {"back", makeBackground(titleFont, k)},
            {"kartenfeld", makeTable(k)},
            {"items", makeItems(k)},
            {"boxes", makeBoxes(k)},
            {"cards_4", makeCardSheet(Deck::FourColour, k)},
            {"suits_4", makeSuitRow(Deck::FourColour, k)},
            {"letters", makeLetterSheet(k)}};
}

// Every letter of the reading font at scale k: its step marked above it, its ink within that step, and
// ink at all but for the two blanks; the cells of the codes 127..159 stay white. Returns the letters found.
int checkLetters(Faults& fault, const std::string& file, const Pixmap& sheet, int k) {
    std::vector<int> advance(256, 0);
    std::vector<bool> blank(256, false);
    for (const LetterGlyph& g : letterGlyphs()) {
        advance[size_t(g.code)] = g.advance;
        blank[size_t(g.code)] = g.path.empty();
    }
    int found = 0;
    for (int code = 32; code <= 255; ++code) {
        const int cell = code - 32, x0 = (cell % kLetterColumns) * kLetterCellW * k;
        const int y0 = (cell / kLetterColumns) * kLetterCellH * k;
        const int step = advance[size_t(code)] * k;
        const std::string what = file + ": character " + std::to_string(code);
        bool markOk = true, outside = false;
        long ink = 0;
        for (int y = 0; y < kLetterCellH * k; ++y)
            for (int x = 0; x < kLetterCellW * k; ++x) {
                const uint32_t c = sheet.at(x0 + x, y0 + y);
                if (y < k) markOk = markOk && c == (x < step ? 0x000000u : 0xFFFFFFu);
                else if (c != 0xFFFFFF) {
                    ++ink;
                    outside = outside || x >= step;
                }
            }
        if (!markOk) fault(what + " has not its step marked above it");
        if (outside) fault(what + " has ink beyond its step");
        if (step == 0 && ink) fault(what + " is no letter of the font but has ink");
        if (step > 0 && !blank[size_t(code)] && ink < 2 * k * k) fault(what + " has no ink");
        if (step > 0 && blank[size_t(code)] && ink) fault(what + " should be blank");
        found += step > 0 && markOk && !outside && (blank[size_t(code)] || ink >= 2 * k * k);
    }
    std::printf("%s: %d letters with their steps and ink\n", file.c_str(), found);
    return found;
}

// The files of one scale: the bytes the generator draws now, and the rules
// the game's loader relies on.
std::map<std::string, Pixmap> checkScale(Faults& fault, const std::string& dir, int k, const BitmapFont& font,
                                         const std::string& titleFont) {
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"items", {102, 212}}, {"boxes", {875, 506}},  {"back_1", {70, 95}},     {"back_2", {70, 95}},
        {"back", {800, 600}},  {"cards", {560, 380}},  {"font", {394, 60}},      {"kartenfeld", {652, 402}},
        {"cards_4", {560, 380}}, {"suits_4", {128, 32}},
        {"letters", {kLetterColumns * kLetterCellW, kLetterRows * kLetterCellH}}};
    const std::string where = k == 1 ? "" : std::to_string(k) + "x/";
    std::map<std::string, Pixmap> disk;
    for (const auto& [name, img] : freshSheets(k, font, titleFont)) {
        const std::string path = dir + "/" + name + ".bmp";
        const std::string file = where + name + ".bmp";
        Pixmap p;
        try {
            p = readBmp(path);
        } catch (const std::exception& e) {
            fault(e.what());
            continue;
        }
        const auto [w, h] = sizes.at(name);
        if (p.w != w * k || p.h != h * k) fault(file + " has the wrong size");
        FILE* f = std::fopen(path.c_str(), "rb");
        std::vector<uint8_t> bytes;
        if (f) {
            int c;
            while ((c = std::fgetc(f)) != EOF) bytes.push_back(uint8_t(c));
            std::fclose(f);
        }
        if (bytes != encodeBmp(img)) fault(file + " is not what the generator draws now");
        for (uint32_t c : p.px)
            if (pinkish(c)) {
                fault(file + " has a pink fringe pixel");
                break;
            }
        disk[name] = p;
    }
    if (fault.count) return disk;

    for (uint32_t c : disk["font"].px)
        if (c != 0xFFFFFF && c != 0x000000) {
            fault(where + "font.bmp is not strictly black on white");
            break;
        }
    for (uint32_t c : disk["back"].px)
        if (c == kMask) {
            fault(where + "back.bmp has a transparent pixel");
            break;
        }
    onlyMaskOutside(fault, where + "items.bmp", disk["items"], kItemRects, k);
    onlyMaskOutside(fault, where + "boxes.bmp", disk["boxes"], kBoxRects, k);
    if (disk["items"].at(41 * k, 172 * k) == kMask) fault(where + "items.bmp: the pointer's tip is not on its top-left pixel");

    checkCardSheet(fault, where + "cards.bmp", disk["cards"], k);
    checkCardSheet(fault, where + "cards_4.bmp", disk["cards_4"], k);
    checkFourColourCards(fault, where + "cards_4.bmp", disk["cards"], disk["cards_4"], k);
    checkFourColourSuits(fault, where + "suits_4.bmp", disk["items"], disk["suits_4"], k);
    if (checkLetters(fault, where + "letters.bmp", disk["letters"], k) != int(letterGlyphs().size()))
        fault(where + "letters.bmp lacks letters");
    return disk;
}

}  // namespace

int checkImages(const std::string& dir, const std::string& pixelFont, const std::string& titleFont,
                const std::string& pixelFont2x) {
    Faults fault;
    const std::map<std::string, Pixmap> small = checkScale(fault, dir, 1, loadPsf(pixelFont), titleFont);
    const std::map<std::string, Pixmap> big = checkScale(fault, dir + "/2x", 2, loadPsf(pixelFont2x), titleFont);
    if (fault.count) return fault.count;
    for (const auto& [name, img] : big) {
        const Likeness l = compareHalved(small.at(name), img);
        const double tolerance = kHalvedTolerance.at(name);
        std::printf("2x/%s.bmp halved: mean difference %.2f per channel (at most %.1f), masks: %ld inner, "
                    "%ld of %ld edge pixels differ\n",
                    name.c_str(), l.meanDiff, tolerance, l.innerMismatch, l.edgeMismatch, l.edgePixels);
        if (l.meanDiff > tolerance) fault("2x/" + name + ".bmp halved strays from " + name + ".bmp");
        if (name == "font") {
            double mean, worst;
            glyphShifts(small.at(name), img, mean, worst);
            std::printf("2x/font.bmp halved: glyph centres %.2f pixels from the small ones on average (at most "
                        "%.1f), %.2f at most (at most %.1f)\n",
                        mean, kGlyphShift, worst, kGlyphShiftMost);
            if (mean > kGlyphShift || worst > kGlyphShiftMost)
                fault("2x/font.bmp has glyphs away from their places in font.bmp");
        }
        if (l.innerMismatch) fault("2x/" + name + ".bmp is transparent where " + name + ".bmp is not, or the other way");
        if (l.edgeMismatch > kMaskEdgeShare * double(l.edgePixels))
            fault("2x/" + name + ".bmp has outlines away from those of " + name + ".bmp");
    }
    return fault.count;
}

}  // namespace art
