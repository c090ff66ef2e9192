// sharp.cpp -- the page drawn a second time at twice the size, from the images' sharp twins
#include <algorithm>
#include <cstring>

#include "display_state.h"

// Called every frame, before it draws: the target is chosen anew, and when it changes every tile is drawn
// again from the frame's operations.
void showSharp(bool on) {
    // Stays null when sharp drawing is off, since the && below then skips sharpWindowTarget; the
    // fall-back pitch is that of a page whose rows follow each other without gaps.
    uint32_t* window = nullptr;
    int pitch = SharpWidth;
    const bool direct = on && sharpWindowTarget(window, pitch);
    // The null test matters: after loseSharpWindow the target is null, and an empty page's data()
    // may be null too, so comparing alone could take a lost target for an unchanged one.
    const bool same = on ? display.sharp && (direct ? display.sharpPixels == window && display.sharpPitch == pitch
                                                    : display.sharpPixels && display.sharpPixels == display.sharpPage.pixels.data())
                         : !display.sharp;
    if (same) return;
    // Called while the fields still describe the old target; below this point they change.
    flushDrawing();
    display.sharp = on;
    if (on && !direct) {
        display.sharpPage.width = SharpWidth;
        display.sharpPage.height = SharpHeight;
        display.sharpPage.pixels.assign(size_t(SharpWidth) * SharpHeight, 0);
        // Taken after the assign, which may move the pixels.
        window = display.sharpPage.pixels.data();
    } else {
        // Emptied both for a window target and when switched off, so the page holds no memory
        // while unused.
        display.sharpPage = Image();
    }
    display.sharpPixels = window;
    display.sharpPitch = pitch;
    // every tile is drawn again from the next frame's operations, and sent
    std::fill(std::begin(display.renderedHash), std::end(display.renderedHash), 0);
    // Differs from the 0 above, so that no tile's two hashes agree after the change.
    std::fill(std::begin(display.shownHash), std::end(display.shownHash), 1);
}

void loseSharpWindow() {
    // Only a window's pointer is dropped, the page's own stays. display.sharp is left on, so
    // sharpTarget reports Lost until showSharp picks a target again.
    if (display.sharpPixels && display.sharpPixels != display.sharpPage.pixels.data()) display.sharpPixels = nullptr;
}

const Image& sharpPage() { return display.sharpPage; }

SharpTarget sharpTarget() {
    if (!display.sharp) return SharpTarget::Off;
    // Tested before the comparison below, because an empty page may give a null pointer as well.
    if (!display.sharpPixels) return SharpTarget::Lost;
    return display.sharpPixels == display.sharpPage.pixels.data() ? SharpTarget::Page : SharpTarget::Window;
}

// A picture without a sharp twin is drawn with each pixel doubled.
static uint32_t doubledPixel(const Image& img, int x, int y) { return img.pixels[size_t(y / 2) * img.width + x / 2]; }

// The bounds are target pixels already clipped to the picture, so sx and sy stay inside its
// doubled size. With op.x = 10, columns 22 and 23 give sx 2 and 3: two pixels of a twin, or
// picture column 1 twice.
static void drawPixels(const DrawOp& op, const Image* twin, int left, int top, int right, int bottom) {
    const Image& img = *op.image;
    const int ox = 2 * op.x, oy = 2 * op.y;
    const uint32_t weight = uint32_t(op.opacity + 1);
    for (int row = top; row < bottom; row++) {
        uint32_t* dst = display.sharpPixels + size_t(row) * display.sharpPitch;
        const int sy = row - oy;
        for (int col = left; col < right; col++) {
            const int sx = col - ox;
            const uint32_t p = twin ? twin->pixels[size_t(sy) * twin->width + sx] : doubledPixel(img, sx, sy);
            if (op.mode == DrawMode::Opaque) dst[col] = p & ColourMask;
            else if ((p & ColourMask) == MaskColour) continue;
            else if (op.mode == DrawMode::Transparent) dst[col] = p & ColourMask;
            else dst[col] = blendColour(dst[col], p & ColourMask, weight);
        }
    }
}

// A packed twin: each run is one colour, filled or blended; mask runs count only where drawn opaque.
static void drawRuns(const DrawOp& op, const Image& twin, int left, int top, int right, int bottom) {
    const int ox = 2 * op.x, oy = 2 * op.y;
    const uint32_t weight = uint32_t(op.opacity + 1);
    for (int row = top; row < bottom; row++) {
        uint32_t* dst = display.sharpPixels + size_t(row) * display.sharpPitch;
        const int sy = row - oy;
        // Row sy owns the runs from rowStart[sy] up to, not including, rowStart[sy + 1], so
        // rowStart needs one entry more than there are rows.
        for (uint32_t k = twin.rowStart[size_t(sy)]; k < twin.rowStart[size_t(sy) + 1]; k++) {
            const Run& r = twin.runs[k];
            const int from = std::max(ox + r.x, left), to = std::min(ox + r.x + r.length, right);
            // Runs lie from left to right, so the first one beginning at the right edge or beyond
            // ends the row. One wholly left of the clip is merely skipped, as later ones may reach
            // in.
            if (ox + r.x >= right) break;
            if (from >= to || (r.colour == MaskColour && op.mode != DrawMode::Opaque)) continue;
            if (op.mode == DrawMode::Blended)
                for (int col = from; col < to; col++) dst[col] = blendColour(dst[col], r.colour, weight);
            else
                std::fill_n(dst + from, to - from, r.colour);
        }
    }
}

// Expects p already reduced to its colour bits, or the test for the mask colour would miss.
static void putPixel(uint32_t* dst, uint32_t p, DrawMode mode, uint32_t weight) {
    if (p == MaskColour && mode != DrawMode::Opaque) return;
    *dst = mode == DrawMode::Blended ? blendColour(*dst, p, weight) : p;
}

// An image drawn narrower than it is: from its twin, packed or not, each column the twin's nearest one;
// without a twin the page's own narrowed pixels, doubled.
static void drawNarrowed(const DrawOp& op, const Image* twin, int left, int top, int right, int bottom) {
    const Image& img = *op.image;
    const int ox = 2 * op.x, oy = 2 * op.y, wide = 2 * op.w;
    const uint32_t weight = uint32_t(op.opacity + 1);
    for (int row = top; row < bottom; row++) {
        uint32_t* dst = display.sharpPixels + size_t(row) * display.sharpPitch;
        const int sy = row - oy;
        if (!twin) {
            const uint32_t* src = &img.pixels[size_t(sy / 2) * img.width];
            for (int col = left; col < right; col++)
                putPixel(dst + col, src[narrowedColumn((col - ox) / 2, op.w, img.width)] & ColourMask, op.mode, weight);
        } else if (twin->rowStart.empty()) {
            const uint32_t* src = &twin->pixels[size_t(sy) * twin->width];
            for (int col = left; col < right; col++)
                putPixel(dst + col, src[narrowedColumn(col - ox, wide, twin->width)] & ColourMask, op.mode, weight);
        } else {
            // The run index only moves forward within a row, relying on source columns that never
            // step back. The search has no end test: the row's runs must cover every column asked
            // for, mask runs included. With runs of 4 and 6 pixels, column 4 moves on to the
            // second.
            uint32_t k = twin->rowStart[size_t(sy)];
            for (int col = left; col < right; col++) {
                const int sx = narrowedColumn(col - ox, wide, twin->width);
                while (twin->runs[k].x + twin->runs[k].length <= sx) k++;
                putPixel(dst + col, twin->runs[k].colour, op.mode, weight);
            }
        }
    }
}

void drawSharpClipped(const DrawOp& op, const Rect& clip) {
    // The operation is in page pixels, the clip in target pixels: x = 10 and w = 5 cover columns
    // 20 to 29, and a clip from 24 leaves 24 to 29.
    int left = std::max(2 * op.x, clip.x), right = std::min(2 * (op.x + op.w), clip.x + clip.w);
    int top = std::max(2 * op.y, clip.y), bottom = std::min(2 * (op.y + op.h), clip.y + clip.h);
    if (left >= right || top >= bottom) return;
    uint32_t* page = display.sharpPixels;
    const size_t pitch = size_t(display.sharpPitch);
    if (!op.image) {
        for (int row = top; row < bottom; row++) std::fill_n(page + size_t(row) * pitch + left, right - left, op.colour);
        return;
    }
    const Image* twin = op.image->sharp;
    // The drawing below indexes the twin by doubled coordinates, so one of another size is ignored
    // and the picture's own pixels are doubled instead.
    if (twin && (twin->width != 2 * op.image->width || twin->height != 2 * op.image->height)) twin = nullptr;
    // Decided before the packed and span paths, which both take one twin column for each target
    // column.
    if (op.w != op.image->width) return drawNarrowed(op, twin, left, top, right, bottom);
    if (twin && !twin->rowStart.empty()) {
        drawRuns(op, *twin, left, top, right, bottom);
        return;
    }
    // Opaque drawing writes mask pixels too, so it cannot go by the spans.
    if (!twin || op.mode == DrawMode::Opaque) {
        drawPixels(op, twin, left, top, right, bottom);
        return;
    }
    // the twin's runs of picture pixels, as the page's own drawing uses them
    auto first = std::lower_bound(twin->spans.begin(), twin->spans.end(), top - 2 * op.y,
                                  [](const Span& s, int row) { return s.y < row; });
    const uint32_t weight = uint32_t(op.opacity + 1);
    // Spans are ordered by row, so the first one below the clip ends the loop.
    for (auto s = first; s != twin->spans.end() && s->y < bottom - 2 * op.y; ++s) {
        int from = std::max(2 * op.x + s->x, left), to = std::min(2 * op.x + s->x + s->length, right);
        // No early end here, unlike in drawRuns: the next span may belong to the next row.
        if (from >= to) continue;
        uint32_t* dst = page + size_t(2 * op.y + s->y) * pitch + from;
        // Back from target to twin column: with op.x = 10, s->x = 6 and left = 30, drawing starts
        // at column 30 and reads from twin column 10.
        const uint32_t* src = &twin->pixels[size_t(s->y) * twin->width + (from - 2 * op.x)];
        if (op.mode == DrawMode::Transparent) std::memcpy(dst, src, sizeof(uint32_t) * (to - from));
        else
            for (int i = 0; i < to - from; i++) dst[i] = blendColour(dst[i], src[i] & ColourMask, weight);
    }
}
