// bitmap_test.cpp -- BMP files in: the formats the game reads, and headers that lie
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/display_state.h"
#include "testkit.h"

namespace {

std::string writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::string path = tempFolder("bitmap") + "/" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

}  // namespace

TEST(Bitmap, ReadsEveryDepthTheGameShipsIn) {
    const std::vector<uint32_t> rgb = {0xFF0000, 0x00FF00, 0x0000FF, MaskColour, 0xFFFFFF, 0x123456};
    for (int bits : {24, 32}) {
        Image img = createImage(1, 1);
        loadBitmap(writeFile("rgb.bmp", makeBmp(3, 2, bits, rgb)), img);
        ASSERT_EQ(img.width, 3) << bits;
        ASSERT_EQ(img.height, 2) << bits;
        EXPECT_EQ(img.pixels, rgb) << bits << " bits, top row first, alpha dropped";
    }
    Image img = createImage(1, 1);
    loadBitmap(writeFile("pal8.bmp", makeBmp(2, 2, 8, {0, 1, 1, 0}, {0x000000, 0xFF00FF})), img);
    EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0, MaskColour, MaskColour, 0}));
    loadBitmap(writeFile("pal1.bmp", makeBmp(9, 1, 1, {1, 0, 0, 0, 0, 0, 0, 0, 1}, {0xFFFFFF, 0x000000})), img);
    ASSERT_EQ(img.width, 9);
    EXPECT_EQ(img.pixels[0], 0u);
    EXPECT_EQ(img.pixels[1], 0xFFFFFFu);
    EXPECT_EQ(img.pixels[8], 0u);
}

// Read row by row (the pictures at twice the size), a file gives the pixels it loads with, top down or
// bottom up, plain or with a palette; one of another size, or cut short, is refused.
TEST(Bitmap, ReadRowByRowItGivesThePixelsItLoadsWith) {
    const std::vector<uint32_t> rgb = {0xFF0000, 0x00FF00, 0x0000FF, MaskColour, 0xFFFFFF, 0x123456};
    struct Case { const char* name; std::vector<unsigned char> bytes; };
    std::vector<Case> cases = {{"24 bits", makeBmp(3, 2, 24, rgb)}, {"32 bits", makeBmp(3, 2, 32, rgb)},
                               {"palette", makeBmp(3, 2, 8, {0, 1, 1, 0, 2, 0}, {0x000000, 0xFF00FF, 0x123456})}};
    Case topDown{"24 bits top down", makeBmp(3, 2, 24, {rgb[3], rgb[4], rgb[5], rgb[0], rgb[1], rgb[2]})};
    put32(topDown.bytes, 22, uint32_t(-2));         // the rows as stored, now read first row first
    cases.push_back(topDown);
    for (const Case& k : cases) {
        const std::string path = writeFile("rows.bmp", k.bytes);
        Image loaded;
        loadBitmap(path, loaded);
        std::vector<uint32_t> rows(6, 0xABCDEF);
        int taken = 0;
        EXPECT_TRUE(readBitmapRows(path, 3, 2, [&](int y, const uint32_t* row) {
            std::copy(row, row + 3, &rows[size_t(y) * 3]);
            taken++;
        })) << k.name;
        EXPECT_EQ(taken, 2) << k.name;
        EXPECT_EQ(rows, loaded.pixels) << k.name;
        EXPECT_FALSE(readBitmapRows(path, 3, 3, [](int, const uint32_t*) { FAIL() << "a row of the wrong size"; })) << k.name;
    }
    std::vector<unsigned char> cut = makeBmp(3, 2, 24, rgb);
    cut.resize(cut.size() - 4);
    EXPECT_FALSE(readBitmapRows(writeFile("short.bmp", cut), 3, 2, [](int, const uint32_t*) {}));
}

TEST(Bitmap, LoadedImagesDrawTheirMaskTransparently) {
    resetAll();
    Image img = createImage(1, 1);
    loadBitmap(writeFile("masked.bmp", makeBmp(3, 1, 24, {0x111111, MaskColour, 0x222222})), img);
    drawImage(img, 0, 0, DrawMode::Transparent);
    EXPECT_EQ(readPixel(0, 0), 0x111111);
    EXPECT_EQ(readPixel(1, 0), 0);
    EXPECT_EQ(readPixel(2, 0), 0x222222);
}

TEST(Bitmap, RefusedFilesLeaveTheImageUnchanged) {
    std::vector<unsigned char> good = makeBmp(4, 4, 24, std::vector<uint32_t>(16, 0x00FF00));
    auto with32 = [&](size_t at, uint32_t v) { std::vector<unsigned char> b = good; put32(b, at, v); return b; };
    std::vector<unsigned char> truncated(good.begin(), good.end() - 5);
    std::vector<unsigned char> notBm = good;
    notBm[0] = 'X';
    struct Case { std::vector<unsigned char> bytes; const char* why; };
    const Case cases[] = {
        {with32(18, 20000), "claims 20000 pixels wide"},
        {with32(22, 4097), "claims 4097 rows"},
        {with32(18, 0), "no width"},
        {with32(22, 0x80000000u), "the most negative height"},
        {truncated, "rows run past the end of the file"},
        {notBm, "no BM signature"},
        {with32(14, 12), "an old 12-byte header"},
        {with32(10, 1000), "pixel data starts past the end"},
        {with32(14, 0xFFFFFFF2u), "an info header of 4 GiB, which must not wrap around to fit"},
        {with32(30, 4), "a JPEG inside"},
        {std::vector<unsigned char>(good.begin(), good.begin() + 30), "cut inside the header"},
        {{}, "empty file"},
    };
    for (const Case& k : cases) {
        Image img = createImage(2, 3);
        loadBitmap(writeFile("bad.bmp", k.bytes), img);
        EXPECT_EQ(img.width, 2) << k.why;
        EXPECT_EQ(img.height, 3) << k.why;
        EXPECT_EQ(img.pixels, std::vector<uint32_t>(6, MaskColour)) << k.why;
    }
    Image img = createImage(2, 3);
    loadBitmap(tempFolder("bitmap-missing") + "/nothing.bmp", img);
    EXPECT_EQ(img.width, 2) << "missing file";
}

TEST(Bitmap, TheShownPageSavesAsABitmapThatReadsBack) {
    resetAll();
    for (int i = 0; i < 800; i++) writePixel(i, i % 600, uint32_t(i * 0x010203));
    presentPage();
    std::string path = tempFolder("savepage") + "/page.bmp";
    ASSERT_TRUE(headless::savePage(path));
    Image img = createImage(1, 1);
    loadBitmap(path, img);
    EXPECT_EQ(img.pixels, headless::shownPage().pixels);
}
