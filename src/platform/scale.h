// scale.h -- the shown page stretched smoothly to any view size, one changed part at a time
#pragma once

#include <cstdint>
#include <vector>

#include "backend.h"

// Where each pixel of the view takes its colour from: the two page columns and rows around its centre,
// and how far between them (0..256). Made once for a view size.
struct ScaleMap {
    int pageW = 0, pageH = 0;                   // the page stretched: the page itself, or the sharp page
    int viewW = 0, viewH = 0;
    std::vector<int32_t> column, row;           // the left / upper page pixel of each view pixel
    std::vector<uint16_t> columnWeight, rowWeight;   // 0..256 towards the right / lower one
    std::vector<uint32_t> between;              // one page row blended between two, while a view row is made
};

void prepareScale(ScaleMap& map, int pageW, int pageH, int viewW, int viewH);
// The part of the view that a changed page rectangle touches, the filter's reach included.
Rect scaledArea(const ScaleMap& map, const Rect& changed);
// Writes the view pixels of area (view coordinates) from the page of the map's size: out points at the view's first pixel,
// pitch counts pixels. Every pixel depends on the page and the map alone, so parts drawn at different
// times meet without a seam.
void scaleArea(const Image& page, ScaleMap& map, const Rect& area, uint32_t* out, int pitch);

// A picture made smaller, each pixel the average of the part of the source it covers; mask pixels count
// for nothing, and where they cover half or more the pixel stays transparent. Only the pixels, no spans:
// safe on any thread.
Image shrunkImage(const Image& source, int width, int height);
