// bitmap.h -- BMP files checked and decoded: the plain reader every backend may use, and the decoder
// each backend brings (decodeBitmap in display.h, decodeBitmapBytes here)
#pragma once

#include <cstddef>

#include "display.h"

// The file's header promises no more than the file holds and no more than a sane size. Only the first 54
// bytes of data are read; size is the whole file's.
bool bitmapHeaderSound(const unsigned char* data, size_t size);
void loadBitmapBytes(const unsigned char* data, size_t size, Image& img);   // loadBitmap from a file's bytes
void decodeBitmapBytes(const unsigned char* data, size_t size, Image& img);   // decodeBitmap from them
// An uncompressed file's pixels without SDL, as SDL gives them; false and img untouched for anything else.
bool decodeBmpPixels(const unsigned char* data, size_t size, Image& img);
