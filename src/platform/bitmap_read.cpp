// bitmap_read.cpp -- BMP headers checked before anything is read, plain pixel rows decoded without SDL,
// and decoded pictures made drawable
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "bitmap.h"
#include "data_file.h"

constexpr int MaxBitmapSide = 4096;

static uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
static uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

bool bitmapHeaderSound(const unsigned char* data, size_t size) {
    if (size < 54 || data[0] != 'B' || data[1] != 'M') return false;
    uint32_t offset = le32(data + 10), infoSize = le32(data + 14);
    int64_t width = int32_t(le32(data + 18)), height = int32_t(le32(data + 22));
    int bits = le16(data + 28);
    uint32_t compression = le32(data + 30);
    if (infoSize < 40 || le16(data + 26) != 1) return false;
    if (height < 0) height = -height;
    if (width < 1 || width > MaxBitmapSide || height < 1 || height > MaxBitmapSide) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    bool rle = (compression == 1 && bits == 8) || (compression == 2 && bits == 4);
    bool plain = compression == 0 || (compression == 3 && (bits == 16 || bits == 32));
    if (!plain && !rle) return false;
    if (offset < 14 + uint64_t(infoSize) || offset > size) return false;   // a huge infoSize must not wrap
    if (plain) {
        uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
        if (offset + rowBytes * uint64_t(height) > size) return false;
    }
    return true;
}

// Five bits of colour widened to eight, as SDL does it.
static uint32_t widen5(uint32_t v) { return v * 255 / 31; }

// One pixel of a row: a palette index looked up, or the colour itself.
static uint32_t pixelAt(const unsigned char* row, int x, int bits, const uint32_t* palette, uint32_t colours) {
    uint32_t index = 0;
    switch (bits) {
    case 1: index = row[x / 8] >> (7 - x % 8) & 1; break;
    case 4: index = row[x / 2] >> (x % 2 ? 0 : 4) & 15; break;
    case 8: index = row[x]; break;
    case 16: {
        const uint32_t p = le16(row + 2 * x);
        return widen5(p >> 10 & 31) << 16 | widen5(p >> 5 & 31) << 8 | widen5(p & 31);
    }
    case 24: return uint32_t(row[3 * x + 2]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x];
    default: return le32(row + 4 * x) & ColourMask;
    }
    return index < colours ? palette[index] : 0;
}

// The pixels of an uncompressed file (1, 4, 8, 16, 24 or 32 bits) whose header was found sound; a
// compressed one or a palette past the pixels is refused. True when img holds the picture.
bool decodeBmpPixels(const unsigned char* data, size_t size, Image& img) {
    if (!bitmapHeaderSound(data, size) || le32(data + 30) != 0) return false;
    const uint32_t offset = le32(data + 10), infoSize = le32(data + 14);
    const int width = int32_t(le32(data + 18)), rawHeight = int32_t(le32(data + 22));
    const int height = rawHeight < 0 ? -rawHeight : rawHeight, bits = le16(data + 28);
    uint32_t palette[256] = {};
    uint32_t colours = 0;
    if (bits <= 8) {
        colours = le32(data + 46);
        if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
        const uint64_t table = 14 + uint64_t(infoSize);
        if (table + 4 * uint64_t(colours) > offset) return false;
        for (uint32_t i = 0; i < colours; i++) palette[i] = le32(data + table + 4 * i) & ColourMask;
    }
    const size_t rowBytes = (size_t(width) * bits + 31) / 32 * 4;
    Image result;
    result.width = width;
    result.height = height;
    result.pixels.resize(size_t(width) * height);
    for (int y = 0; y < height; y++) {
        const int fileRow = rawHeight < 0 ? y : height - 1 - y;   // bottom-up unless the height is negative
        const unsigned char* row = data + offset + rowBytes * size_t(fileRow);
        uint32_t* out = &result.pixels[size_t(y) * width];
        for (int x = 0; x < width; x++) out[x] = pixelAt(row, x, bits, palette, colours);
    }
    img = std::move(result);
    return true;
}

// A decoded picture becomes drawable and takes img's place; a refused one leaves img as it was.
static void keepDecoded(Image& decoded, Image& img) {
    if (decoded.pixels.empty()) return;
    indexSpans(decoded);
    img = std::move(decoded);
}

void loadBitmap(const std::string& path, Image& img) {
    Image decoded;
    decodeBitmap(path, decoded);
    keepDecoded(decoded, img);
}

void loadBitmapBytes(const unsigned char* data, size_t size, Image& img) {
    Image decoded;
    decodeBitmapBytes(data, size, decoded);
    keepDecoded(decoded, img);
}

// Plain 24 and 32-bit rows are converted as they are read; any other kind is decoded whole first.
bool readBitmapRows(const std::string& path, int width, int height,
                    const std::function<void(int y, const uint32_t* row)>& take) {
    int64_t size = 0;
    FILE* f = openDataFile(path, size);
    if (!f) return false;
    unsigned char header[54] = {};
    if (std::fread(header, 1, sizeof header, f) != sizeof header || !bitmapHeaderSound(header, size_t(size)) ||
        int32_t(le32(header + 18)) != width || std::abs(int64_t(int32_t(le32(header + 22)))) != height) {
        std::fclose(f);
        return false;
    }
    const int bits = le16(header + 28);
    if (le32(header + 30) == 0 && (bits == 24 || bits == 32)) {
        const bool bottomUp = int32_t(le32(header + 22)) > 0;
        const size_t rowBytes = (size_t(width) * bits + 31) / 32 * 4, step = size_t(bits / 8);
        std::vector<unsigned char> bytes(rowBytes);
        std::vector<uint32_t> pixels(static_cast<size_t>(width));
        bool whole = std::fseek(f, long(le32(header + 10)), SEEK_SET) == 0;
        for (int i = 0; whole && i < height; i++) {
            whole = std::fread(bytes.data(), 1, rowBytes, f) == rowBytes;
            if (!whole) break;
            for (int x = 0; x < width; x++) {
                const unsigned char* p = &bytes[size_t(x) * step];
                pixels[size_t(x)] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
            }
            take(bottomUp ? height - 1 - i : i, pixels.data());
        }
        std::fclose(f);
        return whole;
    }
    std::fclose(f);
    Image img;
    decodeBitmap(path, img);
    if (img.width != width || img.height != height) return false;
    for (int y = 0; y < height; y++) take(y, &img.pixels[size_t(y) * width]);
    return true;
}
