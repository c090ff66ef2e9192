// bitmap_web.cpp -- BMP files read whole and decoded without SDL, for the browser
#include "platform/bitmap.h"
#include "platform/data_file.h"

// The largest picture a sound header allows: 4096 x 4096 pixels of 32 bits, and its headers.
constexpr size_t MaxBitmapBytes = size_t(4096) * 4096 * 4 + 4096;

void decodeBitmap(const std::string& path, Image& img) {
    const std::string bytes = readDataFile(path, MaxBitmapBytes);
    decodeBitmapBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), img);
}

void decodeBitmapBytes(const unsigned char* data, size_t size, Image& img) { decodeBmpPixels(data, size, img); }
