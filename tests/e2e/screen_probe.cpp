// screen_probe.cpp -- reads pixels of a window screenshot (binary PPM) and of the game's pictures (24-bit BMP)
//   screen_probe pixel FILE X Y              prints the pixel as rrggbb
//   screen_probe text SHOT FONT X Y TEXT     succeeds when SHOT shows TEXT in the game's font with its first letter
//                                            at (X, Y): blue 0000ff exactly where font.bmp has ink, letters 10 apart
//   screen_probe letters SHOT LETTERS X Y TEXT
//                                            the same in the new view's reading font (letters.bmp): its first
//                                            letter at (X + 10, Y - 1), each letter's fullest shade in its ink
//                                            1c2a48 and no ink where the letter has none, letters their own widths
//   screen_probe ground SHOT BACKGROUND      succeeds when every pixel of SHOT beside the page (fitted as the game
//                                            fits it, centred) is the background's damask carried on from the page:
//                                            the pixel of the background the same whole periods (32 x 64) away
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Picture { int width = 0, height = 0; std::vector<uint32_t> pixels; };   // 0xRRGGBB, top row first

bool readBytes(const char* path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

bool readBmp(const std::vector<unsigned char>& b, Picture& pic) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || b[28] != 24) return false;
    const uint32_t offset = le32(&b[10]);
    pic.width = int32_t(le32(&b[18]));
    pic.height = int32_t(le32(&b[22]));
    const size_t row = (size_t(pic.width) * 3 + 3) / 4 * 4;
    if (pic.width < 1 || pic.height < 1 || offset + row * size_t(pic.height) > b.size()) return false;
    pic.pixels.resize(size_t(pic.width) * pic.height);
    for (int y = 0; y < pic.height; y++)
        for (int x = 0; x < pic.width; x++) {
            const unsigned char* p = &b[offset + row * size_t(pic.height - 1 - y) + size_t(x) * 3];
            pic.pixels[size_t(y) * pic.width + x] = uint32_t(p[2]) << 16 | p[1] << 8 | p[0];
        }
    return true;
}

bool readPpm(const std::vector<unsigned char>& b, Picture& pic) {
    size_t at = 2;
    int fields[3] = {};
    if (b.size() < 2 || b[0] != 'P' || b[1] != '6') return false;
    for (int& field : fields) {
        while (at < b.size() && (std::isspace(b[at]) || b[at] == '#')) {
            if (b[at] == '#')
                while (at < b.size() && b[at] != '\n') at++;
            else
                at++;
        }
        while (at < b.size() && std::isdigit(b[at])) field = field * 10 + (b[at++] - '0');
    }
    at++;                                       // the single white space before the pixels
    pic.width = fields[0];
    pic.height = fields[1];
    const size_t sample = fields[2] > 255 ? 2 : 1;
    if (pic.width < 1 || pic.height < 1 || at + size_t(pic.width) * pic.height * 3 * sample > b.size()) return false;
    pic.pixels.resize(size_t(pic.width) * pic.height);
    for (size_t i = 0; i < pic.pixels.size(); i++) {
        uint32_t rgb = 0;
        for (size_t c = 0; c < 3; c++) rgb = rgb << 8 | b[at + (i * 3 + c) * sample];   // the high byte of 16 bits
        pic.pixels[i] = rgb;
    }
    return true;
}

bool load(const char* path, Picture& pic) {
    std::vector<unsigned char> bytes;
    if (!readBytes(path, bytes)) return false;
    return bytes.size() > 1 && bytes[0] == 'B' ? readBmp(bytes, pic) : readPpm(bytes, pic);
}

uint32_t at(const Picture& pic, int x, int y) {
    if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) return 0xFFFFFFFFu;
    return pic.pixels[size_t(y) * pic.width + x];
}

// Glyph k (1..95) sits in a 39-column grid of 10 x 18 cells that starts at (1, 1) of the font sheet.
int glyphOf(unsigned char c) { return c == 0xDF ? 95 : c >= 33 && c <= 126 ? c - 32 : 0; }

bool showsText(const Picture& shot, const Picture& font, int x, int y, const std::string& text) {
    constexpr uint32_t Blue = 0x0000FF, White = 0xFFFFFF;
    for (size_t i = 0; i < text.size(); i++) {
        const int k = glyphOf(static_cast<unsigned char>(text[i]));
        if (k == 0) continue;                   // a blank
        const int cx = 10 * ((k - 1) % 39) + 1, cy = 18 * ((k - 1) / 39) + 1, lx = x + 10 * int(i);
        int wrong = 0, ink = 0;
        for (int dy = 0; dy < 18; dy++)
            for (int dx = 0; dx < 10; dx++) {
                const bool inked = at(font, cx + dx, cy + dy) != White;
                ink += inked;
                wrong += inked != (at(shot, lx + dx, y + dy) == Blue);
            }
        if (wrong > 0 || ink == 0) {
            std::fprintf(stderr, "'%c' at (%d, %d): %d of 180 pixels differ\n", text[i], lx, y, wrong);
            return false;
        }
    }
    return true;
}

// The sheet holds 16 cells a row, 16 x 21 pixels each: a black mark along the top row as wide as the
// letter's step, then 20 rows of ink as grey on white, the darker the fuller.
bool showsLetters(const Picture& shot, const Picture& sheet, int x, int y, const char* text) {
    constexpr uint32_t Ink = 0x1C2A48;
    int pen = x + 10;
    for (size_t i = 0; text[i] != 0; i++) {
        const int cell = static_cast<unsigned char>(text[i]) - 32, x0 = 16 * (cell % 16), y0 = 21 * (cell / 16);
        if (cell < 0) return false;
        int step = 0;
        while (step < 16 && at(sheet, x0 + step, y0) == 0) step++;
        int wrong = 0;
        for (int dy = 0; dy < 20; dy++)
            for (int dx = 0; dx < step; dx++) {
                const int shade = ((255 - int(at(sheet, x0 + dx, y0 + 1 + dy) >> 16 & 0xFF)) * 4 + 127) / 255;
                const bool ink = at(shot, pen + dx, y - 1 + dy) == Ink;
                wrong += (shade == 4 && !ink) || (shade == 0 && ink);
            }
        if (wrong > 0 || step == 0) {
            std::fprintf(stderr, "'%c' at (%d, %d): %d pixels differ\n", text[i], pen, y, wrong);
            return false;
        }
        pen += step;
    }
    return true;
}

// The page's place in a screen of w x h: its aspect kept, centred, whole scales whole.
void fitted(int w, int h, int& vx, int& vy, int& vw, int& vh) {
    const double s = std::min(double(w) / 800, double(h) / 600);
    vw = int(std::lround(800 * s));
    vh = int(std::lround(600 * s));
    vx = (w - vw) / 2;
    vy = (h - vh) / 2;
}

// Beside the page, screen pixel (x, y) shows page position floor((x - vx + 0.5) * 800 / vw), and so on; a
// position beyond the page is brought back by whole periods into the strip at its right or lower edge.
int back(int at, int size, int period) {
    const int strip = size - period;
    return strip + ((at - strip) % period + period) % period;
}

bool showsGround(const Picture& shot, const Picture& background) {
    int vx = 0, vy = 0, vw = 0, vh = 0;
    fitted(shot.width, shot.height, vx, vy, vw, vh);
    long beside = 0, wrong = 0, black = 0;
    uint32_t first = 0;
    bool varied = false;
    for (int y = 0; y < shot.height; y++)
        for (int x = 0; x < shot.width; x++) {
            if (x >= vx && x < vx + vw && y >= vy && y < vy + vh) continue;
            const int u = int(std::floor((x - vx + 0.5) * 800 / vw)), v = int(std::floor((y - vy + 0.5) * 600 / vh));
            const uint32_t p = at(shot, x, y), expected = at(background, back(u, 800, 32), back(v, 600, 64));
            if (beside++ == 0) first = p;
            varied = varied || p != first;
            wrong += p != expected;
            black += p == 0;
        }
    std::printf("%ld pixels beside the page at (%d, %d) %d x %d: %ld not the pattern, %ld black%s\n", beside, vx, vy, vw,
                vh, wrong, black, varied ? "" : ", all of one colour");
    return beside > 0 && wrong == 0 && black == 0 && varied;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "pixel") == 0) {
        Picture pic;
        if (!load(argv[2], pic)) return 2;
        const uint32_t p = at(pic, std::atoi(argv[3]), std::atoi(argv[4]));
        if (p == 0xFFFFFFFFu) return 2;
        std::printf("%06x\n", p);
        return 0;
    }
    if (argc == 7 && std::strcmp(argv[1], "text") == 0) {
        Picture shot, font;
        if (!load(argv[2], shot) || !load(argv[3], font)) return 2;
        return showsText(shot, font, std::atoi(argv[4]), std::atoi(argv[5]), argv[6]) ? 0 : 1;
    }
    if (argc == 7 && std::strcmp(argv[1], "letters") == 0) {
        Picture shot, sheet;
        if (!load(argv[2], shot) || !load(argv[3], sheet)) return 2;
        return showsLetters(shot, sheet, std::atoi(argv[4]), std::atoi(argv[5]), argv[6]) ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "ground") == 0) {
        Picture shot, background;
        if (!load(argv[2], shot) || !load(argv[3], background) || background.width != 800 || background.height != 600) return 2;
        return showsGround(shot, background) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: screen_probe pixel FILE X Y | screen_probe text SHOT FONT X Y TEXT | screen_probe letters SHOT LETTERS X Y TEXT | screen_probe ground SHOT BACKGROUND\n");
    return 2;
}
