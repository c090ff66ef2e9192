// render.cpp -- the software renderer: pages, images, the three draw modes, pixels and boxes
#include <algorithm>
#include <cstring>

#include "display_state.h"

// Draws into page 1 and brings page 0 up to date tile by tile. Each drawing call folds what it
// does into the hashes of the tiles it touches; copyChangedTiles then looks only at tiles whose
// hash differs from the one last shown, and copies those whose pixels differ. So a change to the
// page that skips hashRect may never be shown, and an image whose pixels change needs a new
// version from indexSpans. Page 1 is reached through work(), which carries out a pending clear
// first.
DisplayState display;

// A clear is carried out when the page is next used, and not at all when a solid image covers it first.
static Image& work() {
    if (display.clearPending) {
        std::fill(display.page[1].pixels.begin(), display.page[1].pixels.end(), 0u);
        display.clearPending = false;
    }
    return display.page[1];
}

// The start value of a tile after each clear. It has to be the same every time, so that a frame
// repeating the last one's drawing calls ends at the same hashes.
constexpr uint64_t ClearedTile = 0x9E3779B97F4A7C15ull;

// The old hash goes into the new one, so the order of operations counts: two pictures drawn in the
// other order overlap differently and must not hash alike.
static uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xBF58476D1CE4E5B9ull;
}

// Folds one drawing operation into the hash of every tile its rectangle touches.
static void hashRect(int x, int y, int w, int h, uint64_t op) {
    if (w <= 0 || h <= 0) return;
    // A rectangle at x 190, 20 wide, covers pixels 190 to 209 and so tile columns 1 and 2.
    int tx1 = std::max(x, 0) / TileWidth, tx2 = std::min(x + w - 1, PageWidth - 1) / TileWidth;
    int ty1 = std::max(y, 0) / TileHeight, ty2 = std::min(y + h - 1, PageHeight - 1) / TileHeight;
    // Without this a rectangle just off the page would mark an edge tile: x -50 and width 20 give
    // column 0 for both ends, as -31 / 100 rounds towards zero.
    if (x + w <= 0 || y + h <= 0 || x >= PageWidth || y >= PageHeight) return;
    for (int ty = ty1; ty <= ty2; ty++)
        for (int tx = tx1; tx <= tx2; tx++) {
            uint64_t& t = display.tileHash[ty * TileColumns + tx];
            t = mix(t, op);
        }
}

static void newVersion(Image& img) { img.version = ++display.imageVersions; }

void resetDisplayState() {
    bool textInput = display.textInput;         // belongs to the backend, which switches it
    display = DisplayState();
    // Both sets start equal because both pages start black, so there is nothing to copy until
    // something is drawn.
    std::fill(std::begin(display.tileHash), std::end(display.tileHash), ClearedTile);
    std::fill(std::begin(display.shownHash), std::end(display.shownHash), ClearedTile);
    display.textInput = textInput;
    for (Image& p : display.page) {
        p.width = PageWidth;
        p.height = PageHeight;
        p.pixels.assign(size_t(PageWidth) * PageHeight, 0);
    }
    seedRandom(0);
}

const Image& workPage() { return work(); }

void setWorkPage(int) {}                        // page 1 always takes the drawing

// The hashes start over at once, while the pixels stay old until work() blackens them.
void clearPage() {
    display.clearPending = true;
    std::fill(std::begin(display.tileHash), std::end(display.tileHash), ClearedTile);
}

// A new image is transparent throughout and has no spans, so outside Opaque mode it draws nothing
// until indexSpans has run on it. Negative sides become 0.
Image createImage(int width, int height) {
    Image img;
    img.width = std::max(width, 0);
    img.height = std::max(height, 0);
    img.pixels.assign(size_t(img.width) * img.height, MaskColour);
    newVersion(img);
    return img;
}

void destroyImage(Image& img) {
    if (img.pixels.empty()) display.emptyImagesDestroyed++;
    else display.imagesDestroyed++;
    img = Image();
}

// Cuts each row into runs of visible pixels, so that drawing can copy whole runs and skip the
// gaps. With M for the mask colour, a row M M A B M C gives a span at 2 of length 2 and one at 5
// of length 1. Spans are stored from the top row down, and drawImage relies on that order.
void indexSpans(Image& img) {
    newVersion(img);
    img.spans.clear();
    for (int y = 0; y < img.height; y++) {
        const uint32_t* row = &img.pixels[size_t(y) * img.width];
        int x = 0;
        while (x < img.width) {
            while (x < img.width && (row[x] & ColourMask) == MaskColour) x++;
            int start = x;
            while (x < img.width && (row[x] & ColourMask) != MaskColour) x++;
            if (x > start) img.spans.push_back({y, start, x - start});
        }
    }
    // As many spans as rows is not enough, since one row may have two and another none; each span
    // must also fill the width.
    img.solid = img.width > 0 && img.spans.size() == size_t(img.height);
    for (const Span& s : img.spans) img.solid = img.solid && s.length == img.width;
}

void captureImage(const Image& source, int x1, int y1, int x2, int y2, Image& dest) {
    // Both corners belong to the area. One that is reversed or reaches outside the source leaves
    // dest unchanged.
    if (x1 < 0 || y1 < 0 || x2 >= source.width || y2 >= source.height || x2 < x1 || y2 < y1) return;
    Image copy;
    copy.width = x2 - x1 + 1;
    copy.height = y2 - y1 + 1;
    copy.pixels.resize(size_t(copy.width) * copy.height);
    for (int y = 0; y < copy.height; y++)
        std::memcpy(&copy.pixels[size_t(y) * copy.width], &source.pixels[size_t(y1 + y) * source.width + x1],
                    sizeof(uint32_t) * copy.width);
    indexSpans(copy);
    dest = std::move(copy);                     // source may be dest itself
}

// Moves each channel weight/256 of the way to the image. With weight 128, 100 towards 200 gives
// 150, while 200 towards 99 gives -12928 >> 8 = -51 and so 149.
static uint32_t blend(uint32_t old, uint32_t img, int weight) {
    int r = int(old >> 16 & 255), g = int(old >> 8 & 255), b = int(old & 255);
    r += ((int(img >> 16 & 255) - r) * weight) >> 8;   // arithmetic shift: floor for negatives
    g += ((int(img >> 8 & 255) - g) * weight) >> 8;
    b += ((int(img & 255) - b) * weight) >> 8;
    return uint32_t(r << 16 | g << 8 | b);
}

void drawImage(const Image& img, int x, int y, DrawMode mode, int opacity) {
    // Settled before the hash is taken: an invisible picture leaves no trace in it, and a fully
    // opaque blend hashes like a Transparent draw.
    if (mode == DrawMode::Blended) {
        if (opacity <= 0) return;
        if (opacity >= 255) mode = DrawMode::Transparent;
    }
    // The address alone would not do, as the same Image may hold other pixels later; the version
    // tells them apart. Outside Blended the opacity has no effect and is entered as 255.
    hashRect(x, y, img.width, img.height,
             mix(mix(mix(reinterpret_cast<uintptr_t>(&img), img.version), uint64_t(uint32_t(x)) << 32 | uint32_t(y)),
                 uint64_t(mode) << 16 | uint64_t(mode == DrawMode::Blended ? opacity : 255)));
    bool coversPage = x <= 0 && y <= 0 && x + img.width >= PageWidth && y + img.height >= PageHeight;
    // Must come before work(), which would otherwise blacken the page for nothing. Opaque copies
    // mask pixels too, so it needs no solid image.
    if (display.clearPending && coversPage && (img.solid || mode == DrawMode::Opaque) && mode != DrawMode::Blended)
        display.clearPending = false;           // every pixel is about to be replaced
    uint32_t* page = work().pixels.data();
    if (mode == DrawMode::Opaque) {
        int left = std::max(x, 0), right = std::min(x + img.width, PageWidth);
        if (left >= right) return;
        for (int row = std::max(y, 0); row < std::min(y + img.height, PageHeight); row++)
            std::memcpy(page + size_t(row) * PageWidth + left,
                        &img.pixels[size_t(row - y) * img.width + (left - x)], sizeof(uint32_t) * (right - left));
        return;
    }
    for (const Span& s : img.spans) {
        int row = y + s.y;
        if (row < 0) continue;
        if (row >= PageHeight) break;
        // At x -30 a span from 20 of length 40 would cover -10 to 29. It is cut to 0 to 29, and
        // its source starts at image column left - x = 30.
        int left = std::max(x + s.x, 0), right = std::min(x + s.x + s.length, PageWidth);
        if (left >= right) continue;
        uint32_t* dst = page + size_t(row) * PageWidth + left;
        const uint32_t* src = &img.pixels[size_t(s.y) * img.width + (left - x)];
        if (mode == DrawMode::Transparent) {
            std::memcpy(dst, src, sizeof(uint32_t) * (right - left));
        } else {
            for (int i = 0; i < right - left; i++) dst[i] = blend(dst[i], src[i] & ColourMask, opacity + 1);
        }
    }
}

void writePixel(int x, int y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= PageWidth || y >= PageHeight) return;
    hashRect(x, y, 1, 1, mix(uint64_t(uint32_t(x)) << 32 | uint32_t(y), colour & ColourMask));
    work().pixels[size_t(y) * PageWidth + x] = colour & ColourMask;
}

// Goes through work(), so after a clear it finds black and not the last frame. Off the page it
// gives -1.
int32_t readPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= PageWidth || y >= PageHeight) return -1;
    return int32_t(work().pixels[size_t(y) * PageWidth + x]);
}

void drawBox(int x1, int y1, int x2, int y2, uint32_t colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    for (int x = x1; x <= x2; x++) {
        writePixel(x, y1, colour);
        writePixel(x, y2, colour);
    }
    // The corners belong to the horizontal lines, so the sides start one row below and end one
    // above.
    for (int y = y1 + 1; y < y2; y++) {
        writePixel(x1, y, colour);
        writePixel(x2, y, colour);
    }
}

static const unsigned char consoleFont[95][16] = {
#include "console_font.inc"
};

// Row and column count from 1 in cells of 8 by 16 pixels: row 8, column 10 starts at x 72, y 112.
// Only the set bits are drawn, so what lies behind the text stays visible. Bytes outside 32 to 126
// become a question mark, which also keeps the font index within its 95 entries.
void printAt(int row, int column, const std::string& text) {
    int x0 = (column - 1) * 8, y0 = (row - 1) * 16;
    for (size_t i = 0; i < text.size(); i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c > 126) c = '?';
        for (int gy = 0; gy < 16; gy++)
            for (int gx = 0; gx < 8; gx++)
                if (consoleFont[c - 32][gy] & (0x80 >> gx)) writePixel(x0 + int(i) * 8 + gx, y0 + gy, 0xFFFFFF);
    }
}

// The caller's array needs no more than TileCount entries, since a tile starts at most one rect.
int copyChangedTiles(Rect* rects) {
    const uint32_t* from = work().pixels.data();
    uint32_t* to = display.page[0].pixels.data();
    int n = 0;
    for (int ty = 0; ty < TileRows; ty++) {
        bool open = false;                      // a rect is growing along this tile row
        for (int tx = 0; tx < TileColumns; tx++) {
            int tile = ty * TileColumns + tx;
            if (display.tileHash[tile] == display.shownHash[tile]) { open = false; continue; }
            // Noted even if the pixels turn out equal, so the same hash is not compared again next
            // time.
            display.shownHash[tile] = display.tileHash[tile];
            size_t base = size_t(ty) * TileHeight * PageWidth + size_t(tx) * TileWidth;
            bool changed = false;
            for (int r = 0; r < TileHeight; r++) {
                size_t at = base + size_t(r) * PageWidth;
                // The rows above the first difference are equal already; from there on the rest is
                // copied without comparing.
                if (changed || std::memcmp(from + at, to + at, TileWidth * sizeof(uint32_t)) != 0) {
                    changed = true;
                    std::memcpy(to + at, from + at, TileWidth * sizeof(uint32_t));
                }
            }
            if (!changed) { open = false; continue; }
            // Neighbours in a row share one rect: changed columns 2, 3 and 4 give x 200 and width
            // 300.
            if (open) rects[n - 1].w += TileWidth;
            else rects[n++] = {tx * TileWidth, ty * TileHeight, TileWidth, TileHeight};
            open = true;
        }
    }
    return n;
}
