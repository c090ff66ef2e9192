// scale.cpp -- the shown page stretched smoothly to any view size, one changed part at a time, and the
// ground beside it
#include "scale.h"

#include <algorithm>
#include <cmath>

#include "display_state.h"

// Pixel centres line up: view pixel v shows page position (v + 0.5) * page / view - 0.5.
static void prepareAxis(int pageSize, int viewSize, std::vector<int32_t>& first, std::vector<uint16_t>& weight) {
    first.resize(size_t(viewSize));
    weight.resize(size_t(viewSize));
    for (int v = 0; v < viewSize; v++) {
        double at = (v + 0.5) * pageSize / viewSize - 0.5;
        at = std::clamp(at, 0.0, double(pageSize - 1));
        int left = std::min(int(at), pageSize - 2);
        first[size_t(v)] = left;
        weight[size_t(v)] = uint16_t(std::lround((at - left) * 256));
    }
}

void prepareScale(ScaleMap& map, int pageW, int pageH, int viewW, int viewH) {
    if (map.pageW == pageW && map.pageH == pageH && map.viewW == viewW && map.viewH == viewH) return;
    map.pageW = pageW;
    map.pageH = pageH;
    map.viewW = viewW;
    map.viewH = viewH;
    prepareAxis(pageW, viewW, map.column, map.columnWeight);
    prepareAxis(pageH, viewH, map.row, map.rowWeight);
    map.between.assign(size_t(pageW), 0);
}

// The view pixels whose two page pixels along the axis reach into [from, to).
static void axisReach(const std::vector<int32_t>& first, int from, int to, int& begin, int& end) {
    begin = int(std::lower_bound(first.begin(), first.end(), from - 1) - first.begin());
    end = int(std::lower_bound(first.begin(), first.end(), to) - first.begin());
}

Rect scaledArea(const ScaleMap& map, const Rect& changed) {
    int x0, x1, y0, y1;
    axisReach(map.column, changed.x, changed.x + changed.w, x0, x1);
    axisReach(map.row, changed.y, changed.y + changed.h, y0, y1);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Row by row: first the page columns the area needs, blended between the two page rows; then across.
void scaleArea(const Image& page, ScaleMap& map, const Rect& area, uint32_t* out, int pitch) {
    if (area.w <= 0 || area.h <= 0) return;
    const uint32_t* pixels = page.pixels.data();
    const int first = map.column[size_t(area.x)], last = map.column[size_t(area.x + area.w - 1)] + 1;
    uint32_t* between = map.between.data();
    for (int y = area.y; y < area.y + area.h; y++) {
        const uint32_t* upper = pixels + size_t(map.row[size_t(y)]) * map.pageW;
        const uint32_t* lower = upper + map.pageW;
        const uint32_t down = map.rowWeight[size_t(y)];
        for (int c = first; c <= last; c++) between[c] = blendColour(upper[c], lower[c], down);
        uint32_t* line = out + size_t(y) * pitch;
        for (int x = area.x; x < area.x + area.w; x++) {
            const int c = map.column[size_t(x)];
            line[x] = blendColour(between[c], between[c + 1], map.columnWeight[size_t(x)]);
        }
    }
}

// The source pixels each smaller pixel covers along one axis, and how much of each (in 1/size units).
struct Cover { int first, last; };

static Cover coverOf(int i, int sourceSize, int size) {
    return {i * sourceSize / size, ((i + 1) * sourceSize - 1) / size};
}

// How much of source pixel s lies in [i, i + 1) of the smaller axis, in units of 1/size of a source pixel.
static int overlap(int s, int i, int sourceSize, int size) {
    const int from = std::max(s * size, i * sourceSize), to = std::min((s + 1) * size, (i + 1) * sourceSize);
    return std::max(to - from, 0);
}

Image shrunkImage(const Image& source, int width, int height) {
    Image out;
    if (width <= 0 || height <= 0 || source.width < width || source.height < height ||
        source.pixels.size() != size_t(source.width) * source.height)
        return out;
    out.width = width;
    out.height = height;
    out.pixels.assign(size_t(width) * height, MaskColour);
    for (int y = 0; y < height; y++) {
        const Cover rows = coverOf(y, source.height, height);
        for (int x = 0; x < width; x++) {
            const Cover columns = coverOf(x, source.width, width);
            uint64_t r = 0, g = 0, b = 0, seen = 0, masked = 0;
            for (int sy = rows.first; sy <= rows.last; sy++)
                for (int sx = columns.first; sx <= columns.last; sx++) {
                    const uint64_t w = uint64_t(overlap(sy, y, source.height, height)) * overlap(sx, x, source.width, width);
                    const uint32_t p = source.pixels[size_t(sy) * source.width + sx] & ColourMask;
                    if (p == MaskColour) {
                        masked += w;
                        continue;
                    }
                    r += (p >> 16) * w, g += (p >> 8 & 0xFF) * w, b += (p & 0xFF) * w;
                    seen += w;
                }
            if (seen == 0 || masked >= seen) continue;
            const auto mean = [seen](uint64_t sum) { return uint32_t((sum + seen / 2) / seen); };
            uint32_t p = mean(r) << 16 | mean(g) << 8 | mean(b);
            if (p == MaskColour) p = 0xFE00FE;  // a mean that happens to be the mask colour stays a picture pixel
            out.pixels[size_t(y) * width + x] = p;
        }
    }
    return out;
}

void setGround(const Image* picture, int periodX, int periodY) {
    display.ground = picture;
    display.groundPeriodX = std::max(periodX, 1);
    display.groundPeriodY = std::max(periodY, 1);
}

// A page position beyond the picture folded, by whole periods, into the strip at its far edge.
static int folded(int at, int size, int period) {
    const int strip = size - period;
    return strip + ((at - strip) % period + period) % period;
}

// The page position a view pixel shows, beyond the page too: floor((v + 0.5) * page / view).
static int pageAt(int v, int page, int view) { return int(std::floor((v + 0.5) * page / view)); }

void fillGround(uint32_t* surface, int pitch, int surfaceW, int surfaceH, const Rect& view) {
    const Image* g = display.ground;
    const bool usable = g && g->width >= display.groundPeriodX && g->height >= display.groundPeriodY &&
                        g->pixels.size() == size_t(g->width) * g->height && view.w > 0 && view.h > 0;
    for (int y = 0; y < surfaceH; y++) {
        uint32_t* row = surface + size_t(y) * pitch;
        const bool besideOnly = y >= view.y && y < view.y + view.h;
        const int from = besideOnly ? view.x : surfaceW, to = besideOnly ? view.x + view.w : surfaceW;
        if (!usable) {
            std::fill(row, row + std::clamp(from, 0, surfaceW), 0u);
            std::fill(row + std::clamp(to, 0, surfaceW), row + surfaceW, 0u);
            continue;
        }
        const int v = folded(pageAt(y - view.y, PageHeight, view.h) * g->height / PageHeight, g->height, display.groundPeriodY);
        const uint32_t* source = g->pixels.data() + size_t(v) * g->width;
        for (int x = 0; x < surfaceW; x++) {
            if (x == from) x = to;
            if (x >= surfaceW) break;
            const int u = folded(pageAt(x - view.x, PageWidth, view.w) * g->width / PageWidth, g->width, display.groundPeriodX);
            row[x] = source[u] & ColourMask;
        }
    }
}

bool groundTile(uint32_t* tile, int room, int& width, int& height, int& pageX, int& pageY) {
    const Image* g = display.ground;
    width = display.groundPeriodX;
    height = display.groundPeriodY;
    if (!g || g->width != PageWidth || g->height != PageHeight || g->pixels.size() != size_t(PageWidth) * PageHeight ||
        width > PageWidth || height > PageHeight || width * height > room)
        return false;
    pageX = PageWidth - width;
    pageY = PageHeight - height;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) tile[y * width + x] = g->pixels[size_t(pageY + y) * PageWidth + pageX + x] & ColourMask;
    return true;
}
