// render.cpp -- the software renderer: pages, images, the three draw modes, pixels and boxes
#include <algorithm>
#include <cstring>

#include "display_state.h"

// Drawing calls only describe their work as a DrawOp and hand it to recordDraw; the pixels of page
// 1 change when flushDrawing runs and the operations reach drawClipped. A queued operation points
// at its image instead of copying it, so code that reads the work page, or that makes, replaces or
// destroys an image, flushes first. Transparent and blended drawing at full width follows the
// spans from findSpans, so changed pixels need indexSpans before the next draw. Packed images hold
// runs in place of pixels and go through unpackedPixels.
DisplayState display;

// Versions start at 1 and only rise, so new pixels behind the same Image address still make a
// different operation. Version 0 is what fillRect records for having no image.
static void newVersion(Image& img) { img.version = ++display.imageVersions; }

static Image& work() {
    flushDrawing();
    return display.page[1];
}

const Image& workPage() { return work(); }

// Negative sizes become 0, and an empty image is not counted as live. The new image is all
// MaskColour and has no spans: after filling it, call indexSpans, or a transparent draw will show
// nothing.
Image createImage(int width, int height) {
    flushDrawing();                             // the new image may replace one that is still to be drawn
    Image img;
    img.width = std::max(width, 0);
    img.height = std::max(height, 0);
    img.pixels.assign(size_t(img.width) * img.height, MaskColour);
    newVersion(img);
    if (!img.pixels.empty()) display.liveImages.insert(img.pixels.data());
    return img;
}

// The flush comes first because queued operations may still point at img, and the erase comes
// before the reset because the pixel address is the key. Destroying an empty image only raises the
// counter.
void destroyImage(Image& img) {
    flushDrawing();
    if (img.pixels.empty()) display.emptyImagesDestroyed++;
    display.liveImages.erase(img.pixels.data());
    img = Image();
}

int liveImagesCount() { return int(display.liveImages.size()); }
int emptyImagesDestroyedCount() { return display.emptyImagesDestroyed; }

// New pixels for an image: drawable from now on, with spans and a version of their own.
static void respan(Image& img) {
    flushDrawing();
    newVersion(img);
    findSpans(img);
}

// An image the code filled itself, or one just read, becomes one of the images made.
void indexSpans(Image& img) {
    respan(img);
    // Indexing the same pixels again does not raise the live count, since the set holds their
    // address once.
    if (!img.pixels.empty()) display.liveImages.insert(img.pixels.data());
}

// Spans come out ordered by row, then by column, which the search in drawClipped depends on. A row
// of mask, mask, A, A, mask, B gives the spans (2, length 2) and (5, length 1).
void findSpans(Image& img) {
    img.spans.clear();
    for (int y = 0; y < img.height; y++) {
        const uint32_t* row = &img.pixels[size_t(y) * img.width];
        int x = 0;
        while (x < img.width) {
            while (x < img.width && (row[x] & ColourMask) == MaskColour) x++;
            int start = x;
            while (x < img.width && (row[x] & ColourMask) != MaskColour) x++;
            // A row that ends in mask colour leaves start at the width, and no empty span is
            // stored.
            if (x > start) img.spans.push_back({y, start, x - start});
        }
    }
    // The count alone is not enough: two spans in one row and none in the next also make two for
    // two rows. Only full-width spans, at most one to a row, prove that every pixel is covered.
    img.solid = img.width > 0 && img.spans.size() == size_t(img.height);
    for (const Span& s : img.spans) img.solid = img.solid && s.length == img.width;
}

// Runs of one colour along each row; counted first, so that a picture not worth packing costs nothing.
void packRuns(Image& img) {
    // A run keeps its start and length in 16 bits, hence the width limit. The size test also turns
    // away an image that is already packed, as its pixels are gone.
    if (img.width <= 0 || img.height <= 0 || img.width > 65535 || img.pixels.size() != size_t(img.width) * img.height) return;
    size_t count = 0;
    // A row's first pixel always opens a run, so no run crosses rows; the same test keeps i - 1
    // from being read at i = 0.
    for (size_t i = 0; i < img.pixels.size(); i++)
        count += i % size_t(img.width) == 0 || (img.pixels[i] & ColourMask) != (img.pixels[i - 1] & ColourMask);
    // Packing must at least halve the memory: a 640 x 480 image has 1228800 bytes of pixels, so
    // runs and row index together may take 614400.
    if (count * sizeof(Run) + (size_t(img.height) + 1) * sizeof(uint32_t) > img.pixels.size() * sizeof(uint32_t) / 2) return;
    std::vector<Run> runs;
    std::vector<uint32_t> rowStart;
    runs.reserve(count);
    rowStart.reserve(size_t(img.height) + 1);
    for (int y = 0; y < img.height; y++) {
        rowStart.push_back(uint32_t(runs.size()));
        const uint32_t* row = &img.pixels[size_t(y) * img.width];
        for (int x = 0; x < img.width;) {
            const uint32_t colour = row[x] & ColourMask;
            const int start = x;
            while (x < img.width && (row[x] & ColourMask) == colour) x++;
            runs.push_back({uint16_t(start), uint16_t(x - start), colour});
        }
    }
    // The closing entry gives the last row an end. Rows of 1, 3 and 2 runs make 0, 1, 4, 6, and
    // row y owns the runs from rowStart[y] up to rowStart[y + 1].
    rowStart.push_back(uint32_t(runs.size()));
    img.runs = std::move(runs);
    img.rowStart = std::move(rowStart);
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<uint32_t>().swap(img.pixels);
    std::vector<Span>().swap(img.spans);
}

// The result carries pixels only; it needs indexSpans before it can be drawn by spans.
Image unpackedPixels(const Image& img) {
    Image out;
    out.width = img.width;
    out.height = img.height;
    if (img.rowStart.empty()) {
        out.pixels = img.pixels;
        return out;
    }
    out.pixels.resize(size_t(img.width) * img.height);
    for (int y = 0; y < img.height && size_t(y) + 1 < img.rowStart.size(); y++)
        for (uint32_t k = img.rowStart[size_t(y)]; k < img.rowStart[size_t(y) + 1]; k++) {
            const Run& r = img.runs[k];
            std::fill_n(&out.pixels[size_t(y) * img.width + r.x], r.length, r.colour);
        }
    return out;
}

// Both corners are included, so columns 10 to 19 make an image 10 wide. A rectangle that is
// reversed or leaves the source changes nothing in dest. The flush also lets queued draws of dest
// finish with its old pixels.
void captureImage(const Image& source, int x1, int y1, int x2, int y2, Image& dest) {
    flushDrawing();                             // the source may be the work page
    if (x1 < 0 || y1 < 0 || x2 >= source.width || y2 >= source.height || x2 < x1 || y2 < y1) return;
    Image copy;
    copy.width = x2 - x1 + 1;
    copy.height = y2 - y1 + 1;
    copy.pixels.reserve(size_t(copy.width) * copy.height);
    for (int y = y1; y <= y2; y++) {
        const uint32_t* row = &source.pixels[size_t(y) * source.width];
        copy.pixels.insert(copy.pixels.end(), row + x1, row + x2 + 1);
    }
    respan(copy);
    display.liveImages.erase(dest.pixels.data());   // dest, made before or not, is made now with the copy's pixels
    display.liveImages.insert(copy.pixels.data());
    dest = std::move(copy);                     // source may be dest itself
}

// The image's first `width` columns: nothing at opacity 0, unblended at full opacity.
static void recordImage(const Image& img, int x, int y, int width, DrawMode mode, int opacity) {
    if (width <= 0 || (mode == DrawMode::Blended && opacity <= 0)) return;
    if (mode == DrawMode::Blended && opacity >= 255) mode = DrawMode::Transparent;
    // The operation keeps the address of img, which must therefore stay where it is until the
    // flush. Opacity is set to 255 wherever it has no effect, so draws that look the same are
    // recorded the same.
    recordDraw({&img, img.version, x, y, width, img.height, mode, mode == DrawMode::Blended ? opacity : 255, 0});
}

void drawImage(const Image& img, int x, int y, DrawMode mode, int opacity) { recordImage(img, x, y, img.width, mode, opacity); }

void drawImageNarrowed(const Image& img, int x, int y, int width, DrawMode mode, int opacity) {
    // A width beyond the image's own is cut back to it: images are narrowed here, never stretched.
    recordImage(img, x, y, std::min(width, img.width), mode, opacity);
}

// An image drawn narrower than it is: every column of the clip takes the image's column nearest to its centre.
static void drawNarrowed(const DrawOp& op, int left, int top, int right, int bottom) {
    const Image& img = *op.image;
    uint32_t* page = display.page[1].pixels.data();
    const uint32_t weight = uint32_t(op.opacity + 1);
    for (int row = top; row < bottom; row++) {
        const uint32_t* src = &img.pixels[size_t(row - op.y) * img.width];
        uint32_t* dst = page + size_t(row) * PageWidth;
        for (int col = left; col < right; col++) {
            // Counting from op.x and not from the clip keeps the choice of columns the same in
            // whichever piece the image is drawn. For 10 columns shown in 5, column 0 takes 1 and
            // column 4 takes 9.
            const uint32_t p = src[narrowedColumn(col - op.x, op.w, img.width)] & ColourMask;
            if (p == MaskColour && op.mode != DrawMode::Opaque) continue;
            dst[col] = op.mode == DrawMode::Blended ? blendColour(dst[col], p, weight) : p;
        }
    }
}

// Carries out one operation inside the clip rectangle, which lies within the page.
void drawClipped(const DrawOp& op, const Rect& clip) {
    // Right and bottom are exclusive. An image at x -5 in a clip from 0 gets left 0, and left -
    // op.x then skips its first 5 columns.
    int left = std::max(op.x, clip.x), right = std::min(op.x + op.w, clip.x + clip.w);
    int top = std::max(op.y, clip.y), bottom = std::min(op.y + op.h, clip.y + clip.h);
    if (left >= right || top >= bottom) return;
    uint32_t* page = display.page[1].pixels.data();
    if (!op.image) {
        for (int row = top; row < bottom; row++) std::fill_n(page + size_t(row) * PageWidth + left, right - left, op.colour);
        return;
    }
    const Image& img = *op.image;
    // Spans are measured in the image's full width, so they do not fit a narrowed draw.
    if (op.w != img.width) return drawNarrowed(op, left, top, right, bottom);
    if (op.mode == DrawMode::Opaque) {
        for (int row = top; row < bottom; row++)
            std::memcpy(page + size_t(row) * PageWidth + left, &img.pixels[size_t(row - op.y) * img.width + (left - op.x)],
                        sizeof(uint32_t) * (right - left));
        return;
    }
    // Skips the spans above the clip: with op.y 100 and top 164 the search starts at image row 64.
    // The loop below can stop at the first span past the bottom for the same reason, their order
    // by row.
    auto first = std::lower_bound(img.spans.begin(), img.spans.end(), top - op.y,
                                  [](const Span& s, int row) { return s.y < row; });
    for (auto s = first; s != img.spans.end() && s->y < bottom - op.y; ++s) {
        int from = std::max(op.x + s->x, left), to = std::min(op.x + s->x + s->length, right);
        if (from >= to) continue;
        uint32_t* dst = page + size_t(op.y + s->y) * PageWidth + from;
        const uint32_t* src = &img.pixels[size_t(s->y) * img.width + (from - op.x)];
        if (op.mode == DrawMode::Transparent) {
            std::memcpy(dst, src, sizeof(uint32_t) * (to - from));
        } else {
            uint32_t weight = uint32_t(op.opacity + 1);
            // No test for the mask colour is needed, because spans leave it out.
            for (int i = 0; i < to - from; i++) dst[i] = blendColour(dst[i], src[i] & ColourMask, weight);
        }
    }
}

static void fillRect(int x, int y, int w, int h, uint32_t colour) {
    recordDraw({nullptr, 0, x, y, w, h, DrawMode::Opaque, 255, colour & ColourMask});
}

void writePixel(int x, int y, uint32_t colour) { fillRect(x, y, 1, 1, colour); }

int32_t readPixel(int x, int y) {
    // A point off the page answers -1 without a flush; a point on it forces all queued drawing to
    // be carried out.
    if (x < 0 || y < 0 || x >= PageWidth || y >= PageHeight) return -1;
    return int32_t(work().pixels[size_t(y) * PageWidth + x]);
}

void fillBox(int x1, int y1, int x2, int y2, uint32_t colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    fillRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1, colour);
}

// The sides leave out the corner rows, which the two horizontal lines already cover. In a box one
// or two rows tall their height is -1 or 0, and drawClipped draws nothing for it.
void drawBox(int x1, int y1, int x2, int y2, uint32_t colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    int w = x2 - x1 + 1, h = y2 - y1 + 1;
    fillRect(x1, y1, w, 1, colour);
    fillRect(x1, y2, w, 1, colour);
    fillRect(x1, y1 + 1, 1, h - 2, colour);
    fillRect(x2, y1 + 1, 1, h - 2, colour);
}

// Indexed by character code minus 32, for codes 32 to 126; each byte is one row of 8 pixels with
// the highest bit at the left.
static const unsigned char consoleFont[95][16] = {
#include "console_font.inc"
};

// Row and column count from 1 in cells of 8 x 16 pixels, so row 2, column 3 starts at x 16, y 16.
// Only the set pixels are drawn, leaving the background visible between them, and long text does
// not wrap.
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
