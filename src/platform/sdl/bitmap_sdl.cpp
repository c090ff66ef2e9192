// bitmap_sdl.cpp -- BMP pixels decoded by SDL, for the game on the desktop and the headless tests
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/bitmap.h"
#include "platform/data_file.h"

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

void decodeBitmapBytes(const unsigned char* data, size_t size, Image& img) {
    if (bitmapHeaderSound(data, size)) decodeStream(SDL_RWFromConstMem(data, int(size)), img);
}
