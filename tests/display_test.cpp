// display_test.cpp -- the software renderer: draw modes, clipping, capture, boxes, pixels, bitmaps
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

#include "platform/backend.h"
#include "testkit.h"

namespace {

// Checks the drawing calls by reading pixels back and comparing them with values worked out by
// hand, and finally with a second, plain renderer. Drawing goes to one work page; presentPage or
// copyChangedTiles carries it to the shown page, which the headless calls read. Both pages outlive
// a single test, so every test that touches them calls resetAll first. Pictures made here get
// their pixels written directly, and those that are then drawn go through indexSpans after the
// last change to their pixels.
Image solid(int w, int h, uint32_t colour) {
    Image img = createImage(w, h);
    std::fill(img.pixels.begin(), img.pixels.end(), colour);
    indexSpans(img);
    return img;
}

void fillPage(uint32_t colour) {
    for (int y = 0; y < PageHeight; y++)
        for (int x = 0; x < PageWidth; x++) writePixel(x, y, colour);
}

}  // namespace

// Each channel becomes old + floor((new - old) * (opacity + 1) / 256). White over black at 127
// gives floor(127.5) = 127; black over white gives 255 + floor(-127.5) = 127. In the opacity 1
// case red rises by floor(0.375) = 0, while blue falls by floor(-0.125) = -1, from 30 to 2F.
TEST(Draw, BlendFollowsTheFloorFormulaChannelByChannel) {
    struct Case { uint32_t old, img; int opacity; uint32_t expected; const char* why; };
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 127, 0x7F7F7F, "white over black at 127"},
        {0x000000, 0xFFFFFF, 254, 0xFEFEFE, "white over black at 254"},
        {0x000000, 0xFFFFFF, 255, 0xFFFFFF, "255 draws like transparent"},
        {0x000000, 0xFFFFFF, 0, 0x000000, "0 draws nothing"},
        {0xFFFFFF, 0x000000, 127, 0x7F7F7F, "black over white floors downwards: 255 - 128"},
        {0xFFFFFF, 0x0000FF, 128, 0x7E7EFF, "blue letter over white at 128"},
        {0x102030, 0x403020, 1, 0x10202F, "opacity 1: rising channels stay, falling ones floor one step down"},
        {0x000000, MaskColour, 127, 0x000000, "mask colour is skipped"},
        {0x000000, MaskColour, 255, 0x000000, "mask colour is skipped at 255"},
    };
    for (const Case& k : cases) {
        // The reset keeps one case's pixel out of the next; the old colour must be on the page
        // before the draw, as blending reads it.
        resetAll();
        writePixel(10, 10, k.old);
        Image img = solid(1, 1, k.img);
        drawImage(img, 10, 10, DrawMode::Blended, k.opacity);
        EXPECT_EQ(uint32_t(readPixel(10, 10)), k.expected) << k.why;
    }
}

TEST(Draw, TransparentSkipsMaskAndOpaqueCopiesIt) {
    resetAll();
    // A ground that is neither black nor the mask colour tells a skipped pixel from one drawn
    // black and from one copied as mask.
    fillPage(0x123456);
    Image img = createImage(3, 1);
    img.pixels = {0xABCDEF, MaskColour, 0x00FF00};
    indexSpans(img);
    drawImage(img, 5, 5, DrawMode::Transparent);
    EXPECT_EQ(readPixel(5, 5), 0xABCDEF);
    EXPECT_EQ(readPixel(6, 5), 0x123456);
    EXPECT_EQ(readPixel(7, 5), 0x00FF00);
    drawImage(img, 5, 6, DrawMode::Opaque);
    EXPECT_EQ(uint32_t(readPixel(6, 6)), MaskColour);
}

TEST(Draw, ClipsAtAllFourEdges) {
    // A 4 x 4 image whose pixel (i, j) has colour 0x10 * i + j, drawn half off each corner.
    Image img = createImage(4, 4);
    // The + 1 makes even pixel (0, 0) differ from black, so the count of nonzero pixels further
    // down counts every pixel drawn.
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) img.pixels[size_t(j) * 4 + i] = uint32_t(0x10 * i + j + 1);
    indexSpans(img);
    struct Corner { int x, y; };
    const Corner corners[] = {{-2, -2}, {798, -2}, {-2, 598}, {798, 598}};
    for (DrawMode mode : {DrawMode::Transparent, DrawMode::Opaque, DrawMode::Blended}) {
        for (const Corner& c : corners) {
            resetAll();
            // At opacity 255 Blended stores the picture's own colours, so one expected value
            // serves all three modes.
            drawImage(img, c.x, c.y, mode, 255);
            for (int j = 0; j < 4; j++)
                for (int i = 0; i < 4; i++) {
                    int px = c.x + i, py = c.y + j;
                    // At corner (-2, -2) only i and j of 2 and 3 pass this test; they land on page
                    // pixels 0 and 1.
                    if (px < 0 || py < 0 || px >= PageWidth || py >= PageHeight) continue;
                    EXPECT_EQ(readPixel(px, py), 0x10 * i + j + 1) << "corner " << c.x << "," << c.y;
                }
            // Counting over the whole page also catches clipped pixels that wrap round, such as
            // column 800 turning up as column 0 of the next row.
            int drawn = 0;
            for (int y = 0; y < PageHeight; y++)
                for (int x = 0; x < PageWidth; x++) drawn += readPixel(x, y) != 0;
            EXPECT_EQ(drawn, 4) << "only the on-page quarter is drawn";
        }
    }
    // Wholly outside, by the narrowest margin: at x = -4 the last of the four columns falls on -1,
    // and 800 and 600 are the first column and row past the page.
    resetAll();
    drawImage(img, -4, 0, DrawMode::Transparent);
    drawImage(img, 800, 0, DrawMode::Opaque);
    drawImage(img, 0, 600, DrawMode::Blended, 100);
    EXPECT_EQ(readPixel(0, 0), 0);
}

TEST(Draw, PointerAtMinusOneLosesItsFirstRowAndColumn) {
    resetAll();
    Image img = createImage(3, 3);
    for (int i = 0; i < 9; i++) img.pixels[size_t(i)] = uint32_t(i + 1);
    indexSpans(img);
    drawImage(img, -1, -1, DrawMode::Transparent);
    // Image pixel (1, 1) has index 1 * 3 + 1 = 4 and so holds the value 5.
    EXPECT_EQ(readPixel(0, 0), 5);              // image pixel (1, 1)
    EXPECT_EQ(readPixel(1, 1), 9);
}

TEST(Capture, CopiesInclusiveRectanglesAndNothingWhenOutside) {
    Image sheet = createImage(102, 212);
    // Each pixel holds its own index, y * 102 + x, so a copied value tells which sheet pixel it
    // came from.
    for (int i = 0; i < 102 * 212; i++) sheet.pixels[size_t(i)] = uint32_t(i);
    Image cut = createImage(5, 5);
    // A rejected rectangle must leave the target as it was, size included: the copy is not cut
    // down to the part that fits. The 5 x 5 size is the sign of that in the next checks too.
    captureImage(sheet, 1, 1, 400, 354, cut);
    EXPECT_EQ(cut.width, 5);
    EXPECT_EQ(cut.pixels, createImage(5, 5).pixels) << "a rectangle past the sheet copies nothing";
    // The last column is 101, so an inclusive right edge of 102 is already outside.
    captureImage(sheet, 0, 0, 102, 0, cut);
    EXPECT_EQ(cut.width, 5) << "one column too wide";
    captureImage(sheet, -1, 0, 3, 3, cut);
    EXPECT_EQ(cut.width, 5) << "starts left of the sheet";
    // Both corners count: 98 - 67 + 1 = 32 columns and 136 - 105 + 1 = 32 rows. The target takes
    // on the new size by itself.
    captureImage(sheet, 67, 105, 98, 136, cut);
    ASSERT_EQ(cut.width, 32);
    ASSERT_EQ(cut.height, 32);
    EXPECT_EQ(cut.pixels[0], uint32_t(105 * 102 + 67));
    EXPECT_EQ(cut.pixels[32 * 32 - 1], uint32_t(136 * 102 + 98));
    captureImage(sheet, 101, 211, 101, 211, cut);
    EXPECT_EQ(cut.width, 1);
    EXPECT_EQ(cut.pixels[0], uint32_t(102 * 212 - 1)) << "the last pixel, corners inclusive";
}

TEST(Capture, FromTheWorkPageAndDrawnBackMatches) {
    resetAll();
    writePixel(100, 100, 0xFF0000);
    // The two marks sit on the rectangle's opposite corners, so a capture one pixel short on the
    // right or at the bottom would lose the second one.
    writePixel(199, 133, 0x00FF00);
    Image button = createImage(1, 1);
    captureImage(workPage(), 100, 100, 199, 133, button);
    ASSERT_EQ(button.width, 100);
    ASSERT_EQ(button.height, 34);
    // Clearing first proves that the marks read below come from the captured picture; they also
    // move from (100, 100) to (0, 0).
    clearPage();
    drawImage(button, 0, 0, DrawMode::Opaque);
    EXPECT_EQ(readPixel(0, 0), 0xFF0000);
    EXPECT_EQ(readPixel(99, 33), 0x00FF00);
}

// The result of readPixel is signed, so -1 cannot be mistaken for a colour: those have a top byte
// of 0 and are never negative.
TEST(Pixels, OutsideThePageReadsMinusOneAndWritesNothing) {
    resetAll();
    EXPECT_EQ(readPixel(-1, 0), -1);
    EXPECT_EQ(readPixel(800, 0), -1);
    EXPECT_EQ(readPixel(0, 600), -1);
    writePixel(800, 599, 0xFFFFFF);
    writePixel(-1, -1, 0xFFFFFF);
    // Pixel (799, 599) is the nearest to the first bad write, so it would show one that was
    // clamped to the edge instead of dropped.
    EXPECT_EQ(readPixel(799, 599), 0);
    writePixel(3, 3, 0xFF123456);
    EXPECT_EQ(readPixel(3, 3), 0x123456) << "the top byte is always 0";
}

TEST(Pixels, BoxIsAOnePixelInclusiveOutlineClippedAtTheEdge) {
    resetAll();
    drawBox(10, 20, 13, 23, 0xFFFFFF);
    int lit = 0;
    for (int y = 15; y < 30; y++)
        for (int x = 5; x < 20; x++) lit += readPixel(x, y) == 0xFFFFFF;
    // Corners 10 to 13 and 20 to 23 span 4 x 4 pixels; without the 2 x 2 inside, 16 - 4 = 12
    // remain.
    EXPECT_EQ(lit, 12);
    EXPECT_EQ(readPixel(11, 21), 0) << "hollow";
    // The right side at 810 and the bottom at 610 are off the page; the top and left sides must
    // still run up to its last column and row.
    drawBox(790, 590, 810, 610, 0x0000FF);
    EXPECT_EQ(readPixel(799, 590), 0x0000FF);
    EXPECT_EQ(readPixel(790, 599), 0x0000FF);
}

TEST(Pixels, PrintAtWritesWhiteTextInEightBySixteenCells) {
    resetAll();
    // Positions count cells from 1: column 10 starts at x = 9 * 8 = 72 and row 10 at y = 9 * 16 =
    // 144.
    printAt(10, 10, "|");                       // a bar fills the middle of its cell top to bottom
    int lit = 0;
    for (int y = 144; y < 160; y++)
        for (int x = 72; x < 80; x++) lit += readPixel(x, y) == 0xFFFFFF;
    EXPECT_GT(lit, 8);
    for (int y = 0; y < PageHeight; y++)
        for (int x = 0; x < PageWidth; x++)
            if (x < 72 || x >= 80 || y < 144 || y >= 160) {
                // ASSERT ends the test at the first stray pixel, where EXPECT could report one
                // failure for nearly every pixel of the page.
                ASSERT_EQ(readPixel(x, y), 0);
            }
}

TEST(Pages, PresentCopiesTheWorkPageToTheShownPage) {
    resetAll();
    writePixel(0, 0, 0x010203);
    writePixel(799, 599, 0x040506);
    EXPECT_EQ(headless::shownPixel(0, 0), 0);
    presentPage();
    EXPECT_EQ(headless::shownPixel(0, 0), 0x010203);
    EXPECT_EQ(headless::shownPixel(799, 599), 0x040506);
    writePixel(0, 0, 0);
    presentPage();
    EXPECT_EQ(headless::shownPixel(0, 0), 0);
    EXPECT_EQ(headless::shownPixel(799, 599), 0x040506) << "the work page keeps its pixels until cleared";
}

TEST(Pages, ChangedTilesAreReportedAndMerged) {
    resetAll();
    // Room for one rect per tile, the most there can be if nothing is merged.
    Rect rects[TileColumns * TileRows];
    EXPECT_EQ(copyChangedTiles(rects), 0) << "an unchanged page sends nothing";
    // Tiles are 100 x 40 here: (150, 45) lies in the one at (100, 40), and y = 79 is the last line
    // of that tile row. The two neighbours give one rect 200 wide.
    writePixel(150, 45, 1);
    writePixel(250, 79, 1);                     // the tile right of it: one merged rect
    writePixel(799, 599, 1);
    ASSERT_EQ(copyChangedTiles(rects), 2);
    EXPECT_EQ(rects[0].x, 100);
    EXPECT_EQ(rects[0].y, 40);
    EXPECT_EQ(rects[0].w, 200);
    EXPECT_EQ(rects[1].x, 700);
    EXPECT_EQ(rects[1].y, 560);
    // The call before brought the shown page up to date, so nothing differs any more.
    EXPECT_EQ(copyChangedTiles(rects), 0);
}

TEST(Pages, ClearingGivesBlackWhateverIsDrawnNext) {
    Image full = solid(PageWidth, PageHeight, 0x336699), small = solid(2, 2, 0xFFFFFF);
    Image holed = full;
    // Index 5 is pixel (5, 0), the place where the at55 values are compared; at00 belongs to (0,
    // 0).
    holed.pixels[5] = MaskColour;
    indexSpans(holed);
    struct Case { const Image* img; DrawMode mode; int x; uint32_t at00, at55; const char* why; };
    const Case cases[] = {
        {&full, DrawMode::Transparent, 0, 0x336699, 0x336699, "a solid page-sized image replaces everything"},
        {&holed, DrawMode::Transparent, 0, 0x336699, 0x000000, "a hole shows the cleared page, not the old one"},
        {&holed, DrawMode::Opaque, 0, 0x336699, MaskColour, "opaque copies the hole's mask colour"},
        {&full, DrawMode::Transparent, 1, 0x000000, 0x336699, "shifted by one: its first column stays black"},
        {&full, DrawMode::Blended, 0, 0x19334D, 0x19334D, "blended onto the cleared page"},
        {&small, DrawMode::Transparent, 100, 0x000000, 0x000000, "a small image: the rest is black"},
    };
    for (const Case& k : cases) {
        resetAll();
        // Old colour under both places read below: if clearPage left it there, a hole or an
        // uncovered column would show ABCDEF instead of black.
        for (int y = 0; y < 10; y++)
            for (int x = 0; x < 10; x++) writePixel(x, y, 0xABCDEF);
        clearPage();
        // The opacity matters to the Blended case alone: 0x33 is 51, and floor(51 * 129 / 256) =
        // 25, which is 0x19.
        drawImage(*k.img, k.x, 0, k.mode, 128);
        EXPECT_EQ(uint32_t(readPixel(0, 0)), k.at00) << k.why;
        EXPECT_EQ(uint32_t(readPixel(5, 0)), k.at55) << k.why;
    }
}

TEST(Pages, ARedrawnFrameSendsOnlyTheTilesThatChanged) {
    resetAll();
    Image background = solid(PageWidth, PageHeight, 0x204060), spot = solid(10, 10, 0xFFFFFF);
    Rect rects[TileColumns * TileRows];
    // Draws a whole frame from a cleared page and returns the number of rects sent. The spot is
    // rebuilt only for a new colour, so equal arguments repeat the frame with the very same
    // pictures.
    auto frame = [&](int spotX, uint32_t spotColour) {
        clearPage();
        drawImage(background, 0, 0, DrawMode::Transparent);
        if (spotColour != spot.pixels[0]) {
            spot = solid(10, 10, spotColour);   // new pixels, new version
        }
        drawImage(spot, spotX, 50, DrawMode::Blended, 128);
        return copyChangedTiles(rects);
    };
    EXPECT_EQ(frame(110, 0xFFFFFF), TileRows) << "first frame: every tile row, each a single rect";
    EXPECT_EQ(rects[0].w, PageWidth);
    EXPECT_EQ(frame(110, 0xFFFFFF), 0) << "the same frame again sends nothing";
    // x = 110 lies in the second tile column and x = 350 in the fourth. The unchanged tile between
    // them keeps the two rects from merging.
    EXPECT_EQ(frame(350, 0xFFFFFF), 2) << "the spot moved: where it was and where it is";
    EXPECT_EQ(frame(350, 0x00FF00), 1) << "same place, new pixels";
    EXPECT_EQ(headless::shownPixel(355, 55), readPixel(355, 55));
    EXPECT_EQ(headless::shownPixel(115, 55), 0x204060);
}

namespace {

// The drawing rules written out pixel by pixel, with nothing clever: what the real renderer must match.
struct ReferencePage {
    // The order of the two members matters: shown is initialised as a copy of work, which must
    // exist by then.
    std::vector<uint32_t> work = std::vector<uint32_t>(size_t(PageWidth) * PageHeight, 0), shown = work;

    void put(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < PageWidth && y < PageHeight) work[size_t(y) * PageWidth + x] = c;
    }
    void draw(const Image& img, int x, int y, DrawMode mode, int opacity) {
        // The formula alone would not leave the page untouched at opacity 0: black over white
        // gives floor(-255 / 256) = -1 and would darken it by one step.
        if (mode == DrawMode::Blended && opacity <= 0) return;
        for (int j = 0; j < img.height; j++)
            for (int i = 0; i < img.width; i++) {
                uint32_t p = img.pixels[size_t(j) * img.width + i];
                int px = x + i, py = y + j;
                if (px < 0 || py < 0 || px >= PageWidth || py >= PageHeight) continue;
                if (mode != DrawMode::Opaque && p == MaskColour) continue;
                uint32_t& d = work[size_t(py) * PageWidth + px];
                // For 255 the formula has the factor 256 / 256 and yields the new colour anyway,
                // so the plain store gives the same result.
                if (mode != DrawMode::Blended || opacity >= 255) { d = p; continue; }
                uint32_t out = 0;
                for (int shift : {16, 8, 0}) {
                    int o = int(d >> shift & 255), n = int(p >> shift & 255);
                    // Integer division would round falling channels towards zero: -255 * 128 / 256
                    // gives -127, where floor gives the -128 that is wanted.
                    out |= uint32_t(o + int(std::floor((n - o) * (opacity + 1) / 256.0))) << shift;
                }
                d = out;
            }
    }
};

}  // namespace

TEST(Pages, LazyTileDrawingMatchesDrawingEveryPixelAtOnce) {
    // A fixed seed and plain remainders give the same steps on each run, so the step number in a
    // failure message can be reached again.
    std::mt19937 rng(7);
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    std::vector<Image> images;
    for (int k = 0; k < 6; k++) {                // some solid, some holed, one page-sized
        int w = k == 5 ? PageWidth : 1 + pick(160), h = k == 5 ? PageHeight : 1 + pick(90);
        Image img = createImage(w, h);
        // Pictures with an odd index get about one mask pixel in five. The page-sized one has
        // index 5, so it is holed and what was on the page before shows through.
        for (uint32_t& p : img.pixels) p = (k % 2 && pick(5) == 0) ? MaskColour : rng() & 0xFFFFFF;
        indexSpans(img);
        images.push_back(img);
    }
    resetAll();
    ReferencePage ref;
    for (int step = 0; step < 3000; step++) {
        int what = pick(100);
        if (what < 55) {
            const Image& img = images[size_t(pick(int(images.size())))];
            // x runs from -100 to 899 and y from -100 to 699, so pictures land inside, across an
            // edge or wholly outside.
            int x = pick(PageWidth + 200) - 100, y = pick(PageHeight + 200) - 100;
            // The page-sized picture is kept at the origin, where it covers the page exactly.
            if (&img == &images[5]) x = y = 0;
            DrawMode mode = DrawMode(pick(3));
            int opacity = pick(4) == 0 ? 255 : pick(256);
            drawImage(img, x, y, mode, opacity);
            ref.draw(img, x, y, mode, opacity);
        } else if (what < 65) {
            int x = pick(PageWidth), y = pick(PageHeight);
            uint32_t c = rng() & 0xFFFFFF;
            writePixel(x, y, c);
            ref.put(x, y, c);
        } else if (what < 70) {
            int x1 = pick(PageWidth + 40) - 20, y1 = pick(PageHeight + 40) - 20;
            // The second corner is never left of or above the first, which the two reference loops
            // below rely on.
            int x2 = x1 + pick(120), y2 = y1 + pick(120);
            drawBox(x1, y1, x2, y2, 0x0000FF);
            for (int x = x1; x <= x2; x++) ref.put(x, y1, 0x0000FF), ref.put(x, y2, 0x0000FF);
            for (int y = y1; y <= y2; y++) ref.put(x1, y, 0x0000FF), ref.put(x2, y, 0x0000FF);
        } else if (what < 78) {
            clearPage();
            std::fill(ref.work.begin(), ref.work.end(), 0u);
        } else if (what < 93) {
            presentPage();
            ref.shown = ref.work;
            // The whole shown page is compared after each present. ASSERT stops at the first
            // difference, since later steps would build on it.
            ASSERT_EQ(headless::shownPage().pixels, ref.shown) << "step " << step;
        } else if (what < 97) {
            int x = pick(PageWidth), y = pick(PageHeight);
            // Reads a pixel with no present in between: whatever was drawn before must already be
            // visible to readPixel.
            ASSERT_EQ(uint32_t(readPixel(x, y)), ref.work[size_t(y) * PageWidth + x]) << "step " << step;
        } else {
            Image cut = createImage(1, 1);
            // 10 to 209 and 10 to 109 inclusive make 200 x 100 pixels, hence the row length of 200
            // in the check.
            captureImage(workPage(), 10, 10, 209, 109, cut);
            for (int j = 0; j < 100; j++)
                for (int i = 0; i < 200; i++)
                    ASSERT_EQ(cut.pixels[size_t(j) * 200 + i], ref.work[size_t(10 + j) * PageWidth + 10 + i]) << "step " << step;
        }
    }
    // Covers the steps drawn since the last present, which no comparison of the shown page has
    // seen.
    ASSERT_EQ(workPage().pixels, ref.work);
}
