// bitmap.cpp -- reading BMP files into images, refusing headers that lie about their size
#include <SDL.h>

#include <cstdio>

#include "display_state.h"

// Turns the bytes of a BMP file into an Image with one 32-bit word per pixel. The header is
// checked first, then SDL decodes and converts, then the transparent gaps are indexed. The picture
// is built aside and moved into img at the very end, so a failure at any step leaves img as it
// was.
constexpr int MaxBitmapSide = 4096;

// The top byte is widened before the shift, since shifting a byte of 128 or more by 24 would
// overflow an int.
static uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
static uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// The file's header promises no more than the file holds and no more than a sane size.
bool bitmapHeaderSound(const unsigned char* data, size_t size) {
    // 14 bytes of file header and 40 of info header make 54, so the fixed offsets read below stay
    // inside the data. Empty data stops here too, before its pointer is used.
    if (size < 54 || data[0] != 'B' || data[1] != 'M') return false;
    uint32_t offset = le32(data + 10), infoSize = le32(data + 14);
    // Read as signed, then held in 64 bits, so that even the lowest 32-bit height can be negated.
    // A negative height means rows stored from the top down.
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
        // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 =
        // 16 bytes. Run-length data has no size that follows from the width, so it skips this
        // test.
        uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
        if (offset + rowBytes * uint64_t(height) > size) return false;
    }
    return true;
}

static std::vector<unsigned char> readWholeFile(const std::string& path) {
    std::vector<unsigned char> data;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return data;
    unsigned char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        data.insert(data.end(), chunk, chunk + n);
        // A file beyond the largest 32-bit picture plus 64 KB comes back empty, just like one that
        // can't be opened, and then fails the header check.
        if (data.size() > size_t(MaxBitmapSide) * MaxBitmapSide * 4 + 65536) { data.clear(); break; }
    }
    std::fclose(f);
    return data;
}

void loadBitmap(const std::string& path, Image& img) {
    std::vector<unsigned char> data = readWholeFile(path);
    loadBitmapBytes(data.data(), data.size(), img);
}

void loadBitmapBytes(const unsigned char* data, size_t size, Image& img) {
    if (!bitmapHeaderSound(data, size)) return;
    // The final 1 has SDL close the memory stream itself, on failure as well.
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, int(size)), 1);
    if (!loaded) return;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return;
    Image result;
    result.width = rgb->w;
    result.height = rgb->h;
    result.pixels.resize(size_t(rgb->w) * rgb->h);
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; y++) {
        // Rows lie pitch bytes apart, which may be more than the width times four.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(rgb->pixels) + size_t(y) * rgb->pitch);
        for (int x = 0; x < rgb->w; x++) result.pixels[size_t(y) * rgb->w + x] = row[x] & ColourMask;
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    indexSpans(result);
    img = std::move(result);
}
