// sharp.cpp -- the page drawn a second time at twice the size, from the images' sharp twins
#include <algorithm>
#include <cstring>

#include "display_state.h"

void showSharp(bool on) {
    if (on == display.sharp) return;
    flushDrawing();
    display.sharp = on;
    if (on) {
        display.sharpPage.width = SharpWidth;
        display.sharpPage.height = SharpHeight;
        display.sharpPage.pixels.assign(size_t(SharpWidth) * SharpHeight, 0);
    } else {
        display.sharpPage = Image();
    }
    // every tile is drawn again from the next frame's operations, and sent
    std::fill(std::begin(display.renderedHash), std::end(display.renderedHash), 0);
    std::fill(std::begin(display.shownHash), std::end(display.shownHash), 1);
}

const Image& sharpPage() { return display.sharpPage; }

// A picture without a sharp twin is drawn with each pixel doubled.
static uint32_t doubledPixel(const Image& img, int x, int y) { return img.pixels[size_t(y / 2) * img.width + x / 2]; }

static void drawPixels(const DrawOp& op, const Image* twin, int left, int top, int right, int bottom) {
    const Image& img = *op.image;
    uint32_t* page = display.sharpPage.pixels.data();
    const int ox = 2 * op.x, oy = 2 * op.y;
    const uint32_t weight = uint32_t(op.opacity + 1);
    for (int row = top; row < bottom; row++) {
        uint32_t* dst = page + size_t(row) * SharpWidth;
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

void drawSharpClipped(const DrawOp& op, const Rect& clip) {
    int left = std::max(2 * op.x, clip.x), right = std::min(2 * (op.x + op.w), clip.x + clip.w);
    int top = std::max(2 * op.y, clip.y), bottom = std::min(2 * (op.y + op.h), clip.y + clip.h);
    if (left >= right || top >= bottom) return;
    if (!op.image) {
        uint32_t* page = display.sharpPage.pixels.data();
        for (int row = top; row < bottom; row++) std::fill_n(page + size_t(row) * SharpWidth + left, right - left, op.colour);
        return;
    }
    const Image* twin = op.image->sharp;
    if (twin && (twin->width != 2 * op.image->width || twin->height != 2 * op.image->height)) twin = nullptr;
    if (!twin || op.mode == DrawMode::Opaque) {
        drawPixels(op, twin, left, top, right, bottom);
        return;
    }
    // the twin's runs of picture pixels, as the page's own drawing uses them
    auto first = std::lower_bound(twin->spans.begin(), twin->spans.end(), top - 2 * op.y,
                                  [](const Span& s, int row) { return s.y < row; });
    uint32_t* page = display.sharpPage.pixels.data();
    const uint32_t weight = uint32_t(op.opacity + 1);
    for (auto s = first; s != twin->spans.end() && s->y < bottom - 2 * op.y; ++s) {
        int from = std::max(2 * op.x + s->x, left), to = std::min(2 * op.x + s->x + s->length, right);
        if (from >= to) continue;
        uint32_t* dst = page + size_t(2 * op.y + s->y) * SharpWidth + from;
        const uint32_t* src = &twin->pixels[size_t(s->y) * twin->width + (from - 2 * op.x)];
        if (op.mode == DrawMode::Transparent) std::memcpy(dst, src, sizeof(uint32_t) * (to - from));
        else
            for (int i = 0; i < to - from; i++) dst[i] = blendColour(dst[i], src[i] & ColourMask, weight);
    }
}
