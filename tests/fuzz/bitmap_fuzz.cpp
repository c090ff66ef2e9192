// bitmap_fuzz.cpp -- arbitrary BMP bytes: a refused file leaves the image alone, a loaded one is whole and exact
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/bitmap.h"

// Feeds arbitrary bytes to loadBitmapBytes with an image that already holds one known pixel, and
// aborts with a message at the first broken rule. The header check gives its verdict first, then
// the load runs on the same bytes; whether the image is still the 1x1 start tells a refusal from a
// load. A loaded image is checked for size, pixel count, top bytes and spans, and a plain 24-bit
// one also against the raw bytes.
static void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

static uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
static uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

static void requireSpansMatchPixels(const Image& img) {
    size_t covered = 0;
    for (const Span& s : img.spans) {
        require(s.y >= 0 && s.y < img.height && s.x >= 0 && s.length > 0 && s.x + s.length <= img.width, "spans lie inside");
        for (int x = s.x; x < s.x + s.length; x++)
            require(img.pixels[size_t(s.y) * img.width + x] != MaskColour, "spans hold no mask pixel");
        covered += size_t(s.length);
    }
    // Spans hold no mask pixel, so a total below this count means a run was missed or cut short.
    size_t unmasked = 0;
    for (uint32_t p : img.pixels) unmasked += p != MaskColour;
    require(covered == unmasked, "spans cover every pixel that is not the mask");
}

// A plain 24-bit file has a layout simple enough to read here byte by byte and compare.
static void requirePlain24Pixels(const uint8_t* data, const Image& img) {
    const int32_t storedHeight = int32_t(le32(data + 22));
    // Rows are padded to four bytes: width 3 gives (72 + 31) / 32 * 4 = 12 bytes for 9 of colour.
    const size_t offset = le32(data + 10), rowBytes = (size_t(img.width) * 24 + 31) / 32 * 4;
    for (int y = 0; y < img.height; y++) {
        // A positive height means the bottom row is stored first: with height 4, y 0 is file row
        // 3.
        const int fileRow = storedHeight > 0 ? img.height - 1 - y : y;
        const uint8_t* row = data + offset + rowBytes * size_t(fileRow);
        for (int x = 0; x < img.width; x++) {
            const uint32_t want = uint32_t(row[3 * x + 2]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x];
            require(img.pixels[size_t(y) * img.width + x] == want, "24-bit pixels are the file's");
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Image img;
    img.width = img.height = 1;
    img.pixels = {0x123456};
    indexSpans(img);
    const bool sound = bitmapHeaderSound(data, size);
    if (sound) {
        // Summed in 64 bits, as a block length near 2^32 would wrap to a small end and pass.
        const uint64_t infoEnd = 14 + uint64_t(le32(data + 14)), offset = le32(data + 10);
        require(infoEnd <= offset && offset <= size, "a sound header's info block and pixel offset lie inside the file");
    }
    loadBitmapBytes(data, size, img);
    const bool loaded = !(img.width == 1 && img.height == 1 && img.pixels[0] == 0x123456);
    require(sound || !loaded, "a refused header leaves the image unchanged");
    if (!loaded) return 0;

    const int32_t width = int32_t(le32(data + 18)), height = int32_t(le32(data + 22));
    require(img.width == width && img.height == (height < 0 ? -int64_t(height) : height), "the image has the header's size");
    require(img.width >= 1 && img.width <= 4096 && img.height >= 1 && img.height <= 4096, "no side beyond 4096");
    require(img.pixels.size() == size_t(img.width) * size_t(img.height), "one pixel per place");
    for (uint32_t p : img.pixels) require((p & ~ColourMask) == 0, "no pixel has a top byte");
    requireSpansMatchPixels(img);
    if (le16(data + 28) == 24 && le32(data + 30) == 0) requirePlain24Pixels(data, img);
    return 0;
}
