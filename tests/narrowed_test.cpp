// narrowed_test.cpp -- an image drawn narrower than it is, as a card turning over: its columns, its modes,
// its twin at twice the size
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/display_state.h"
#include "testkit.h"

namespace {

// A picture whose columns have colours of their own in bands `band` wide, mask pixels among them.
Image stripes(int width, int height, int band = 1) {
    Image img = createImage(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            img.pixels[size_t(y) * width + x] = (x / band + y) % 7 == 0 ? MaskColour
                                                                      : 0x010203u * uint32_t(x / band + 1) + 0x100000u * uint32_t(y % 3);
    indexSpans(img);
    return img;
}

uint32_t pagePixel(int x, int y) { return headless::shownPage().pixels[size_t(y) * PageWidth + x]; }

}  // namespace

// Each column shows the image's column nearest to its centre; mask pixels leave the page; blended mixes.
TEST(NarrowedImage, EachColumnIsTheNearestColumnOfThePicture) {
    resetAll();
    const Image img = stripes(70, 20);
    struct Case { int width; DrawMode mode; int opacity; };
    const Case cases[] = {{70, DrawMode::Transparent, 255}, {35, DrawMode::Transparent, 255}, {9, DrawMode::Transparent, 255},
                          {1, DrawMode::Transparent, 255},  {50, DrawMode::Blended, 120},     {23, DrawMode::Opaque, 255}};
    for (const Case& k : cases) {
        clearPage();
        drawBox(0, 0, PageWidth - 1, PageHeight - 1, 0x405060);
        for (int y = 1; y < 40; y++) drawBox(1, y, 200, y, 0x405060);
        drawImageNarrowed(img, 95, 10, k.width, k.mode, k.opacity);
        presentPage();
        int wrong = 0;
        for (int y = 10; y < 30; y++)
            for (int x = 90; x < 170; x++) {
                uint32_t want = 0x405060;
                if (x >= 95 && x < 95 + k.width) {
                    const uint32_t p = img.pixels[size_t(y - 10) * 70 + narrowedColumn(x - 95, k.width, 70)];
                    if (k.mode == DrawMode::Opaque) want = p;
                    else if (p != MaskColour) want = k.mode == DrawMode::Blended ? blendColour(want, p, uint32_t(k.opacity + 1)) : p;
                }
                wrong += pagePixel(x, y) != want;
            }
        EXPECT_EQ(wrong, 0) << "width " << k.width;
    }
    EXPECT_EQ(narrowedColumn(0, 1, 70), 35) << "a single column is the middle one";
    EXPECT_EQ(narrowedColumn(69, 70, 70), 69) << "at full width every column is its own";
}

// At twice the size the narrowed picture comes from the twin, packed into runs or not, cut by tiles and
// the page's edge alike; without a twin it is the page's narrowed pixels doubled.
TEST(NarrowedImage, AtTwiceTheSizeItIsTheTwinNarrowed) {
    resetAll();
    Image picture = stripes(30, 12), twin = stripes(60, 24, 5);
    Image packed = twin;
    packRuns(packed);
    ASSERT_FALSE(packed.rowStart.empty());
    showSharp(true);
    auto drawn = [&](const Image* with) {
        picture.sharp = with;
        indexSpans(picture);                    // a new version: the tiles are drawn again
        clearPage();
        drawBox(0, 0, PageWidth - 1, PageHeight - 1, 0x808080);
        drawImageNarrowed(picture, 95, 35, 17, DrawMode::Transparent);   // across four tiles
        drawImageNarrowed(picture, 790, 590, 13, DrawMode::Blended, 100);
        drawImageNarrowed(picture, 300, 200, 4, DrawMode::Opaque);
        presentPage();
        return sharpPage().pixels;
    };
    const std::vector<uint32_t> fromPixels = drawn(&twin), fromRuns = drawn(&packed), doubled = drawn(nullptr);
    EXPECT_TRUE(fromPixels == fromRuns);
    long off = 0, fromTwin = 0;
    for (int y = 0; y < SharpHeight; y++)
        for (int x = 0; x < SharpWidth; x++) {
            off += doubled[size_t(y) * SharpWidth + x] != pagePixel(x / 2, y / 2);
            fromTwin += fromPixels[size_t(y) * SharpWidth + x] != doubled[size_t(y) * SharpWidth + x];
        }
    EXPECT_EQ(off, 0) << "without a twin: the page, every pixel doubled";
    EXPECT_GT(fromTwin, 0) << "with one: its own finer columns";
    const uint32_t* row = &fromPixels[size_t(2 * 40) * SharpWidth];
    for (int x = 2 * 95; x < 2 * (95 + 17); x++) {
        const uint32_t p = twin.pixels[size_t(2 * 5) * 60 + narrowedColumn(x - 2 * 95, 34, 60)];
        if (p != MaskColour) {
            EXPECT_EQ(row[x], p) << x;
        }
    }
}
