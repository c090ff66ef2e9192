// scale_test.cpp -- the smooth stretch of the shown page: only the changed parts are redone, without seams
#include <gtest/gtest.h>

#include <random>

#include "platform/scale.h"

namespace {

// Fills a page with noise that depends only on the seed, so a failure can be repeated.
// Neighbouring pixels nearly always differ, which makes a stale or shifted one visible. The mask
// keeps the top byte 0.
Image pageOf(uint32_t seed) {
    Image page;
    page.width = PageWidth;
    page.height = PageHeight;
    page.pixels.resize(size_t(PageWidth) * PageHeight);
    std::mt19937 random(seed);
    for (uint32_t& p : page.pixels) p = random() & 0xFFFFFF;
    return page;
}

// Stretches the full page in one go as the reference. The map must already be prepared, because
// its view size sets both the buffer size and the row length.
std::vector<uint32_t> wholeView(const Image& page, ScaleMap& map) {
    std::vector<uint32_t> view(size_t(map.viewW) * map.viewH);
    scaleArea(page, map, {0, 0, map.viewW, map.viewH}, view.data(), map.viewW);
    return view;
}

}  // namespace

TEST(Scale, RedoingOnlyTheChangedTilesGivesTheWholeStretch) {
    // Sizes above and below the page's own, with whole and broken factors: 1440 / 800 is 1.8, 600
    // / 800 is 0.75.
    const struct { int w, h; } views[] = {{1440, 1080}, {1000, 750}, {1366, 1024}, {600, 450}, {2000, 1500}};
    for (const auto& v : views) {
        ScaleMap map;
        prepareScale(map, PageWidth, PageHeight, v.w, v.h);
        Image page = pageOf(1);
        std::vector<uint32_t> shown = wholeView(page, map);
        // change a few tiles, the corners among them, and redo only what they reach
        const Rect changed[] = {{0, 0, 100, 40}, {700, 560, 100, 40}, {300, 200, 200, 40}, {100, 40, 100, 40}};
        const Image fresh = pageOf(2);
        // All changes go into the page before any area is redone, so an area that also reads
        // pixels of a neighbouring tile sees their final values.
        for (const Rect& r : changed)
            for (int y = r.y; y < r.y + r.h; y++)
                for (int x = r.x; x < r.x + r.w; x++)
                    page.pixels[size_t(y) * PageWidth + x] = fresh.pixels[size_t(y) * PageWidth + x];
        for (const Rect& r : changed) {
            const Rect area = scaledArea(map, r);
            EXPECT_GT(area.w * area.h, 0);
            // The area is in view coordinates and the buffer pointer stays at the start of the
            // whole view.
            scaleArea(page, map, area, shown.data(), map.viewW);
        }
        EXPECT_EQ(shown, wholeView(page, map)) << v.w << " x " << v.h << ": no stale pixel at a tile's edge";
    }
}

TEST(Scale, OneColourStaysOneColourAndEdgesLineUp) {
    ScaleMap map;
    prepareScale(map, PageWidth, PageHeight, 1440, 1080);
    Image page = pageOf(3);
    for (uint32_t& p : page.pixels) p = 0x336699;
    // ASSERT stops at the first wrong pixel instead of reporting up to 1,555,200 of them.
    for (uint32_t p : wholeView(page, map)) ASSERT_EQ(p, 0x336699u);
    // a page black on the left half and white on the right: the view turns grey exactly around its middle
    for (int y = 0; y < PageHeight; y++)
        for (int x = 0; x < PageWidth; x++) page.pixels[size_t(y) * PageWidth + x] = x < 400 ? 0 : 0xFFFFFF;
    const std::vector<uint32_t> view = wholeView(page, map);
    const uint32_t* middleRow = view.data() + size_t(540) * 1440;
    EXPECT_EQ(middleRow[0], 0u);
    // The edge at page column 400 lands at 400 * 1440 / 800 = 720, between view pixels 719 and
    // 720, so only pixels close to it may mix both colours.
    EXPECT_EQ(middleRow[718], 0u) << "still wholly on the black side";
    EXPECT_EQ(middleRow[1439], 0xFFFFFFu);
    EXPECT_NEAR(int(middleRow[719] & 0xFF), 255 - int(middleRow[720] & 0xFF), 1) << "the two middle pixels mirror each other";
    // Both middle pixels must be real mixtures; plain picking of the nearest page pixel would give
    // pure black and pure white here.
    EXPECT_GT(middleRow[719] & 0xFF, 0u);
    EXPECT_LT(middleRow[720] & 0xFF, 0xFFu);
}
