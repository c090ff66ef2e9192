// bitmap.cpp -- reading BMP files into images, refusing headers that lie about their size
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "data_file.h"
#include "display_state.h"

constexpr int MaxBitmapSide = 4096;

static uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
static uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// The file's header promises no more than the file holds and no more than a sane size. Only the first 54
// bytes of data are read; size is the whole file's.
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

// The pixels SDL decodes from a stream whose header was found sound; the stream is closed.
static void decodeStream(SDL_RWops* stream, Image& img) {
    SDL_Surface* loaded = SDL_LoadBMP_RW(stream, 1);
    if (!loaded) return;
    if (loaded->format->palette) {              // palette pixels first become plain colours
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(loaded);
        if (!rgb) return;
        loaded = rgb;
    }
    Image result;
    result.width = loaded->w;
    result.height = loaded->h;
    result.pixels.resize(size_t(loaded->w) * loaded->h);
    SDL_LockSurface(loaded);
    int converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                                      SDL_PIXELFORMAT_RGB888, result.pixels.data(), loaded->w * 4);
    SDL_UnlockSurface(loaded);
    SDL_FreeSurface(loaded);
    if (converted != 0) return;
    for (uint32_t& p : result.pixels) p &= ColourMask;   // alpha and padding bytes dropped
    img = std::move(result);
}

// Touches nothing of the renderer's shared state, so a helper thread may decode while SDL opens the window.
// The file is read as SDL decodes it, row by row, rather than whole into memory first.
void decodeBitmap(const std::string& path, Image& img) {
    int64_t size = 0;
    FILE* f = openDataFile(path, size);
    if (!f) return;
    unsigned char header[54] = {};
    bool headerRead = std::fread(header, 1, sizeof header, f) == sizeof header;
    if (!headerRead || !bitmapHeaderSound(header, size_t(size)) || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return;
    }
    SDL_RWops* stream = SDL_RWFromFP(f, SDL_TRUE);   // closes the file with the stream
    if (!stream) {
        std::fclose(f);
        return;
    }
    decodeStream(stream, img);
}

// Plain 24 and 32-bit rows are converted as they are read; any other kind is decoded whole by SDL first.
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
    Image img;
    SDL_RWops* stream = std::fseek(f, 0, SEEK_SET) == 0 ? SDL_RWFromFP(f, SDL_TRUE) : nullptr;   // closes the file
    if (!stream) {
        std::fclose(f);
        return false;
    }
    decodeStream(stream, img);
    if (img.width != width || img.height != height) return false;
    for (int y = 0; y < height; y++) take(y, &img.pixels[size_t(y) * width]);
    return true;
}

void decodeBitmapBytes(const unsigned char* data, size_t size, Image& img) {
    if (bitmapHeaderSound(data, size)) decodeStream(SDL_RWFromConstMem(data, int(size)), img);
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
