// tiles.cpp -- drawing carried out lazily, tile by tile: only tiles whose contents change are drawn and sent
#include <algorithm>
#include <cstring>
#include <utility>

#include "display_state.h"

// The hash of a tile with nothing drawn on it since the clear. Tiles that stay empty keep this
// value from frame to frame, so they compare equal and are skipped.
constexpr uint64_t ClearedTile = 0x9E3779B97F4A7C15ull;
// Room reserved up front, not a limit: a frame with more operations still records them all.
constexpr size_t ExpectedOpsPerFrame = 4096;

// The result depends on the order of the values, so the same operations drawn in another order
// give a tile another hash.
static uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xBF58476D1CE4E5B9ull;
}

static Rect tileRect(int tile) {
    return {tile % TileColumns * TileWidth, tile / TileColumns * TileHeight, TileWidth, TileHeight};
}

// Both pages become black and the three tile hashes agree on that, so nothing is redrawn or sent
// until something is recorded. The reserves follow the assignment because it replaces the vectors
// too.
void resetDisplayState() {
    display = DisplayState();
    display.pending.reserve(ExpectedOpsPerFrame);
    display.lastFrame.reserve(ExpectedOpsPerFrame);
    for (Image& p : display.page) {
        p.width = PageWidth;
        p.height = PageHeight;
        p.pixels.assign(size_t(PageWidth) * PageHeight, 0);
    }
    std::fill(std::begin(display.tileHash), std::end(display.tileHash), ClearedTile);
    std::fill(std::begin(display.renderedHash), std::end(display.renderedHash), ClearedTile);
    std::fill(std::begin(display.shownHash), std::end(display.shownHash), ClearedTile);
    seedRandom(0);
}

// May be called again when the screen is reopened: existing pages keep their contents.
void preparePages() {
    if (display.page[0].pixels.empty()) resetDisplayState();
}

// Page 0 holds what copyChangedTiles last handed over; drawing goes to page 1, so operations still
// waiting do not show here.
const Image& presentedPage() { return display.page[0]; }

// No pixel is touched yet. renderedHash keeps describing page 1, so a frame that records the same
// operations again arrives at the same hashes and costs no drawing.
void clearPage() {
    display.pending.clear();                    // whatever waited is covered by black anyway
    display.clearPending = true;
    std::fill(std::begin(display.tileHash), std::end(display.tileHash), ClearedTile);
}

void recordDraw(const DrawOp& op) {
    if (op.w <= 0 || op.h <= 0 || op.x + op.w <= 0 || op.y + op.h <= 0 || op.x >= PageWidth || op.y >= PageHeight)
        return;
    // A picture enters by its address and version, not its pixels: changed pixels under an
    // unchanged version would leave the tile as it was. The casts to 32 bits stop a negative y
    // from spreading its sign over the half that holds x.
    uint64_t key = mix(mix(mix(reinterpret_cast<uintptr_t>(op.image), op.version),
                           uint64_t(uint32_t(op.x)) << 32 | uint32_t(op.y)),
                       mix(uint64_t(uint32_t(op.w)) << 32 | uint32_t(op.h),
                           uint64_t(op.mode) << 40 | uint64_t(uint32_t(op.opacity)) << 24 | op.colour));
    // The last pixel is inclusive, hence the -1: an operation at x 0 and exactly TileWidth wide
    // gives tx2 = 0 and leaves the next column's hash alone.
    int tx1 = std::max(op.x, 0) / TileWidth, tx2 = std::min(op.x + op.w - 1, PageWidth - 1) / TileWidth;
    int ty1 = std::max(op.y, 0) / TileHeight, ty2 = std::min(op.y + op.h - 1, PageHeight - 1) / TileHeight;
    for (int ty = ty1; ty <= ty2; ty++)
        for (int tx = tx1; tx <= tx2; tx++) {
            uint64_t& h = display.tileHash[ty * TileColumns + tx];
            h = mix(h, key);
        }
    display.pending.push_back(op);
}

// A solid image drawn first over the whole tile makes clearing it to black pointless.
static bool firstOpCovers(const Rect& r) {
    if (display.pending.empty()) return false;
    // Only the first operation is looked at, since a later one could lie over pixels that were
    // never cleared.
    const DrawOp& op = display.pending.front();
    bool solid = op.image ? (op.image->solid || op.mode == DrawMode::Opaque) && op.mode != DrawMode::Blended : true;
    return solid && op.x <= r.x && op.y <= r.y && op.x + op.w >= r.x + r.w && op.y + op.h >= r.y + r.h;
}

// The same part of a tile at twice the size, cleared as the tile itself is.
static void drawSharpPart(const Rect& r) {
    const Rect twice = {2 * r.x, 2 * r.y, 2 * r.w, 2 * r.h};
    uint32_t* page = display.sharpPixels;
    if (!page) return;                          // the window is being replaced: all is drawn again after
    if (display.clearPending)
        for (int row = twice.y; row < twice.y + twice.h; row++)
            std::fill_n(page + size_t(row) * display.sharpPitch + twice.x, twice.w, 0u);
    for (const DrawOp& op : display.pending) drawSharpClipped(op, twice);
}

bool pageChanged() { return display.lastPresentChanged; }
void noteWholePageSent() { display.lastPresentChanged = true; }

// Compares the same fields that recordDraw hashes; a new field that affects the pixels belongs in
// both.
static bool sameOp(const DrawOp& a, const DrawOp& b) {
    return a.image == b.image && a.version == b.version && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h &&
           a.mode == b.mode && a.opacity == b.opacity && a.colour == b.colour;
}

// An empty rectangle adds nothing, so {0, 0, 0, 0} does not pull the result to the corner. {10,
// 10, 5, 5} and {20, 12, 4, 8} give {10, 10, 14, 10}, the gap between them included.
static Rect unite(const Rect& a, const Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

static void markTiles(const DrawOp& op, Rect* changed) {
    const int left = std::max(op.x, 0), top = std::max(op.y, 0);
    const int right = std::min(op.x + op.w, PageWidth), bottom = std::min(op.y + op.h, PageHeight);
    if (left >= right || top >= bottom) return;
    for (int ty = top / TileHeight; ty <= (bottom - 1) / TileHeight; ty++)
        for (int tx = left / TileWidth; tx <= (right - 1) / TileWidth; tx++) {
            const Rect tile = tileRect(ty * TileColumns + tx);
            const int x = std::max(left, tile.x), y = std::max(top, tile.y);
            Rect& c = changed[ty * TileColumns + tx];
            c = unite(c, {x, y, std::min(right, tile.x + tile.w) - x, std::min(bottom, tile.y + tile.h) - y});
        }
}

// With everything drawn since the clear waiting, against a last frame of as many operations: the parts of
// each tile that an operation differing from its counterpart covers, before or now. Elsewhere a tile
// that holds the last frame already holds this one. False when the frames cannot be set side by side.
static bool changedParts(Rect* changed) {
    // Operations are paired by position, so the counts must match, and without a clear the waiting
    // ones are just an addition to older contents.
    if (!display.clearPending || !display.lastFrameKnown || display.pending.size() != display.lastFrame.size()) return false;
    std::fill_n(changed, TileCount, Rect{0, 0, 0, 0});
    for (size_t i = 0; i < display.pending.size(); i++)
        if (!sameOp(display.pending[i], display.lastFrame[i])) {
            // Both places count: a picture moved from x 10 to x 14 must be drawn at the new place
            // and its uncovered strip at 10 to 13 restored.
            markTiles(display.pending[i], changed);
            markTiles(display.lastFrame[i], changed);
        }
    return true;
}

void flushDrawing() {
    if (display.pending.empty() && !display.clearPending) return;
    uint32_t* page = display.page[1].pixels.data();
    Rect changed[TileCount];
    // Must run before lastFrame is overwritten below; the array is filled, and read, only when
    // this returns true.
    const bool sideBySide = changedParts(changed);
    for (int tile = 0; tile < TileCount; tile++) {
        if (display.tileHash[tile] == display.renderedHash[tile]) continue;   // already holds these pixels
        Rect r = tileRect(tile);
        // Narrowing is right only while page 1 still holds exactly the last frame in this tile;
        // otherwise the whole tile is drawn.
        if (sideBySide && display.renderedHash[tile] == display.lastFrameHash[tile] && changed[tile].w > 0) r = changed[tile];
        if (display.clearPending && !firstOpCovers(r))
            for (int row = r.y; row < r.y + r.h; row++) std::fill_n(page + size_t(row) * PageWidth + r.x, r.w, 0u);
        for (const DrawOp& op : display.pending) drawClipped(op, r);
        if (display.sharp) drawSharpPart(r);
        // Several flushes can happen before a present, so the parts add up until copyChangedTiles
        // takes them.
        display.drawnPart[tile] = unite(display.drawnPart[tile], r);
        display.renderedHash[tile] = display.tileHash[tile];
    }
    display.lastFrameKnown = display.clearPending;   // this frame, drawn whole from the clear
    if (display.lastFrameKnown) {
        display.lastFrame.assign(display.pending.begin(), display.pending.end());
        std::copy(std::begin(display.tileHash), std::end(display.tileHash), std::begin(display.lastFrameHash));
    }
    display.pending.clear();
    display.clearPending = false;
}

// The caller's array needs room for TileCount rectangles, as each tile adds at most one.
int copyChangedTiles(Rect* rects) {
    flushDrawing();
    const uint32_t* from = display.page[1].pixels.data();
    uint32_t* to = display.page[0].pixels.data();
    int n = 0;
    for (int ty = 0; ty < TileRows; ty++) {
        bool open = false;                      // a rect is growing along this tile row
        for (int tx = 0; tx < TileColumns; tx++) {
            int tile = ty * TileColumns + tx;
            // Taken even for a tile that is then skipped, so an old part does not leak into a
            // later present.
            const Rect drawn = std::exchange(display.drawnPart[tile], Rect{0, 0, 0, 0});
            if (display.renderedHash[tile] == display.shownHash[tile]) { open = false; continue; }
            display.shownHash[tile] = display.renderedHash[tile];
            size_t base = size_t(ty) * TileHeight * PageWidth + size_t(tx) * TileWidth;
            bool changed = false;
            for (int r = 0; r < TileHeight; r++) {
                size_t at = base + size_t(r) * PageWidth;
                // After the first differing row the rest is copied without comparing. A tile whose
                // hash changed but whose pixels did not is left out, unless the sharp page is on.
                if (changed || std::memcmp(from + at, to + at, TileWidth * sizeof(uint32_t)) != 0) {
                    changed = true;
                    std::memcpy(to + at, from + at, TileWidth * sizeof(uint32_t));
                }
            }
            if (display.sharp && drawn.w > 0 && (drawn.w < TileWidth || drawn.h < TileHeight)) {
                rects[n++] = drawn;             // only the part drawn at twice the size goes on
                open = false;
                continue;
            }
            if (display.sharp) changed = true;   // the twice-size tile was drawn anew: send it
            if (!changed) { open = false; continue; }
            // Neighbouring changed tiles share one rectangle: columns 3, 4 and 5 become one, three
            // tiles wide. An unchanged tile or a partial one ends the run.
            if (open) rects[n - 1].w += TileWidth;
            else rects[n++] = {tx * TileWidth, ty * TileHeight, TileWidth, TileHeight};
            open = true;
        }
    }
    display.lastPresentChanged = n > 0;
    return n;
}
