// make_art --check: are the committed pictures exactly what the generator
// draws now, and do they keep the rules the game's loader relies on?
#include "art.hpp"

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

void onlyMaskOutside(Faults& fault, const std::string& name, const Pixmap& p, const std::vector<Rect>& rects) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            bool in = false;
            for (const Rect& r : rects) in = in || (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1);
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
void checkCardSheet(Faults& fault, const std::string& name, const Pixmap& cards) {
    for (int s = 0; s < 4; ++s)
        for (int v = 0; v < 8; ++v) {
            const int x0 = 70 * v, y0 = 95 * s;
            const std::string id = name + " card " + std::to_string(v + 1) + "/" + std::to_string(s + 1);
            if (cards.at(x0, y0) != kMask || cards.at(x0 + 69, y0 + 94) != kMask)
                fault(id + " has no transparent corner");
            for (int y = 3; y < 92; ++y)
                for (int x = 3; x < 67; ++x)
                    if (cards.at(x0 + x, y0 + y) == kMask) {
                        fault(id + " has a hole");
                        y = 92;
                        break;
                    }
            int ink = 0;
            for (int y = 2; y < 28; ++y)
                for (int x = 2; x < 18; ++x) ink += cards.at(x0 + x, y0 + y) != pal::cardWhite;
            if (ink < 40) fault(id + " has no readable index in its top corner");
        }
}

// The four-colour deck is the classic deck with other inks: the same card
// outlines, Herz unchanged, Kreuz unchanged but for its figures' robes, and
// every index in its suit's new ink.
void checkFourColourCards(Faults& fault, const Pixmap& cards, const Pixmap& cards4) {
    for (int y = 0; y < cards.h; ++y)
        for (int x = 0; x < cards.w; ++x)
            if ((cards.at(x, y) == kMask) != (cards4.at(x, y) == kMask)) {
                fault("cards_4.bmp: a card's outline differs from cards.bmp at " + std::to_string(x) + "," +
                      std::to_string(y));
                y = cards.h;
                break;
            }
    for (int suit = Herz; suit <= Kreuz; ++suit) {
        const uint32_t ink = suitColour(suit, Deck::FourColour), oldInk = suitColour(suit, Deck::TwoColour);
        for (int v = 0; v < 8; ++v) {
            const int x0 = 70 * v, y0 = 95 * (suit - 1);
            const std::string id = "cards_4.bmp card " + std::to_string(v + 1) + "/" + std::to_string(suit);
            int same = 0, inNew = 0, inOld = 0;
            for (int y = 0; y < 95; ++y)
                for (int x = 0; x < 70; ++x) same += cards.at(x0 + x, y0 + y) == cards4.at(x0 + x, y0 + y);
            // the index characters, rows 4 to 15, are solid ink
            for (int y = 4; y < 16; ++y)
                for (int x = 2; x < 18; ++x) {
                    inNew += cards4.at(x0 + x, y0 + y) == ink;
                    inOld += cards4.at(x0 + x, y0 + y) == oldInk;
                }
            const bool court = v >= 4 && v <= 6;   // Bube, Dame, Koenig
            const bool sameLook =
                ink == oldInk && (!court || robeSuit(suit, Deck::FourColour) == robeSuit(suit, Deck::TwoColour));
            if (sameLook && same != 70 * 95) fault(id + " differs from cards.bmp though its ink is the same");
            if (ink != oldInk && same == 70 * 95) fault(id + " is still the two-colour card");
            if (inNew < 20) fault(id + " has no index in its four-colour ink");
            if (ink != oldInk && inOld > 0) fault(id + " has its index in the two-colour ink");
        }
    }
}

// suits_4.bmp: the icons of items.bmp, cell by cell the same shape at the
// same place, each coloured nearest its own four-colour ink.
void checkFourColourSuits(Faults& fault, const Pixmap& items, const Pixmap& suits4) {
    for (int suit = Herz; suit <= Kreuz; ++suit) {
        int ix, iy;
        itemsSuitCell(suit, ix, iy);
        const int sx = 32 * (suit - 1);
        const std::string id = "suits_4.bmp suit " + std::to_string(suit);
        bool sameShape = true, sameColours = true;
        long sum[3] = {0, 0, 0};
        long opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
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

}  // namespace

int checkImages(const std::string& dir, const std::string& pixelFont, const std::string& titleFont) {
    Faults fault;
    const BitmapFont font = loadPsf(pixelFont);
    const std::map<std::string, Pixmap> fresh = {
        {"font", makeFontSheet(font)}, {"cards", makeCardSheet()},   {"back_1", makeCardBack(1)},
        {"back_2", makeCardBack(2)},   {"back", makeBackground(titleFont)}, {"kartenfeld", makeTable()},
        {"items", makeItems()},        {"boxes", makeBoxes()},
        {"cards_4", makeCardSheet(Deck::FourColour)}, {"suits_4", makeSuitRow(Deck::FourColour)}};
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"items", {102, 212}}, {"boxes", {875, 506}},  {"back_1", {70, 95}},     {"back_2", {70, 95}},
        {"back", {800, 600}},  {"cards", {560, 380}},  {"font", {394, 60}},      {"kartenfeld", {652, 402}},
        {"cards_4", {560, 380}}, {"suits_4", {128, 32}}};

    std::map<std::string, Pixmap> disk;
    for (const auto& [name, img] : fresh) {
        const std::string path = dir + "/" + name + ".bmp";
        Pixmap p;
        try {
            p = readBmp(path);
        } catch (const std::exception& e) {
            fault(e.what());
            continue;
        }
        const auto [w, h] = sizes.at(name);
        if (p.w != w || p.h != h) fault(name + ".bmp has the wrong size");
        FILE* f = std::fopen(path.c_str(), "rb");
        std::vector<uint8_t> bytes;
        if (f) {
            int c;
            while ((c = std::fgetc(f)) != EOF) bytes.push_back(uint8_t(c));
            std::fclose(f);
        }
        if (bytes != encodeBmp(img)) fault(name + ".bmp is not what the generator draws now");
        for (uint32_t c : p.px)
            if (pinkish(c)) {
                fault(name + ".bmp has a pink fringe pixel");
                break;
            }
        disk[name] = p;
    }
    if (fault.count) return fault.count;

    for (uint32_t c : disk["font"].px)
        if (c != 0xFFFFFF && c != 0x000000) {
            fault("font.bmp is not strictly black on white");
            break;
        }
    for (uint32_t c : disk["back"].px)
        if (c == kMask) {
            fault("back.bmp has a transparent pixel");
            break;
        }
    onlyMaskOutside(fault, "items.bmp", disk["items"], kItemRects);
    onlyMaskOutside(fault, "boxes.bmp", disk["boxes"], kBoxRects);
    if (disk["items"].at(41, 172) == kMask) fault("the pointer's tip is not on its top-left pixel");

    checkCardSheet(fault, "cards.bmp", disk["cards"]);
    checkCardSheet(fault, "cards_4.bmp", disk["cards_4"]);
    checkFourColourCards(fault, disk["cards"], disk["cards_4"]);
    checkFourColourSuits(fault, disk["items"], disk["suits_4"]);
    return fault.count;
}

}  // namespace art
