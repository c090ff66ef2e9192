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

}  // namespace

int checkImages(const std::string& dir, const std::string& pixelFont, const std::string& titleFont) {
    Faults fault;
    const BitmapFont font = loadPsf(pixelFont);
    const std::map<std::string, Pixmap> fresh = {
        {"font", makeFontSheet(font)}, {"cards", makeCardSheet()},   {"back_1", makeCardBack(1)},
        {"back_2", makeCardBack(2)},   {"back", makeBackground(titleFont)}, {"kartenfeld", makeTable()},
        {"items", makeItems()},        {"boxes", makeBoxes()}};
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"items", {102, 212}}, {"boxes", {875, 506}},  {"back_1", {70, 95}},     {"back_2", {70, 95}},
        {"back", {800, 600}},  {"cards", {560, 380}},  {"font", {394, 60}},      {"kartenfeld", {652, 402}}};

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

    // every card: transparent outer corner pixel, opaque middle, and the
    // index characters in the top 28 rows at the left
    const Pixmap& cards = disk["cards"];
    for (int s = 0; s < 4; ++s)
        for (int v = 0; v < 8; ++v) {
            const int x0 = 70 * v, y0 = 95 * s;
            const std::string id = "card " + std::to_string(v + 1) + "/" + std::to_string(s + 1);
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
    return fault.count;
}

}  // namespace art
