// bitmap_test.cpp -- BMP files in: the formats the game reads, and headers that lie
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/bitmap.h"
#include "testkit.h"

namespace {

// Builds small BMP files byte by byte, then checks what the readers make of them: whole images,
// single rows, refusals, and the plain decoder against SDL's. Most cases start from a well-formed
// file and overwrite one header field with put32, so a failure points at that field. The
// file-based tests go through writeFile and a path, while the decoder tests pass the bytes
// straight in. Refusal tests start from an image of known size and fill, which must come back
// unchanged.
std::string writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::string path = tempFolder("bitmap") + "/" + name;
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete before its path is returned. Opening truncates, so cases can reuse one name.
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
    // Nine pixels at one bit each need a second byte, and the last pixel is that byte's top bit.
    // Index 0 is white here, so a reader that took bits for colours without the palette would
    // fail.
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
    // makeBmp takes the top row first and stores the bottom row first. Handing it the two rows
    // swapped puts rgb[0] to rgb[2] first in the file, so with a negative height the picture is
    // rgb again.
    Case topDown{"24 bits top down", makeBmp(3, 2, 24, {rgb[3], rgb[4], rgb[5], rgb[0], rgb[1], rgb[2]})};
    put32(topDown.bytes, 22, uint32_t(-2));         // the rows as stored, now read first row first
    cases.push_back(topDown);
    for (const Case& k : cases) {
        const std::string path = writeFile("rows.bmp", k.bytes);
        Image loaded;
        loadBitmap(path, loaded);
        // The filler occurs in none of the pictures, so a row never delivered shows up in the
        // comparison. The count catches a row delivered twice.
        std::vector<uint32_t> rows(6, 0xABCDEF);
        int taken = 0;
        EXPECT_TRUE(readBitmapRows(path, 3, 2, [&](int y, const uint32_t* row) {
            std::copy(row, row + 3, &rows[size_t(y) * 3]);
            taken++;
        })) << k.name;
        EXPECT_EQ(taken, 2) << k.name;
        EXPECT_EQ(rows, loaded.pixels) << k.name;
        // The callback itself fails the test, so the size must be refused before the first row is
        // handed out, not merely reported afterwards.
        EXPECT_FALSE(readBitmapRows(path, 3, 3, [](int, const uint32_t*) { FAIL() << "a row of the wrong size"; })) << k.name;
    }
    std::vector<unsigned char> cut = makeBmp(3, 2, 24, rgb);
    // A row is 9 pixel bytes padded to 12. Cutting 4 takes the padding and one byte of the last
    // pixel, so real data is missing.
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
    // Each case gets its own copy of the good file with one 32-bit field replaced: 10 is the pixel
    // offset, 14 the info header's size, 18 the width, 22 the height, 30 the compression.
    auto with32 = [&](size_t at, uint32_t v) { std::vector<unsigned char> b = good; put32(b, at, v); return b; };
    std::vector<unsigned char> truncated(good.begin(), good.end() - 5);
    std::vector<unsigned char> notBm = good;
    notBm[0] = 'X';
    struct Case { std::vector<unsigned char> bytes; const char* why; };
    // The good file has 102 bytes, 54 of headers and 4 rows of 12. Two values aim at arithmetic:
    // 0x80000000 has no positive counterpart in 32 bits, and 0xFFFFFFF2 plus the 14-byte file
    // header wraps to 0.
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
        // A fresh image for each case, of a size unlike the file's 4 by 4, so even a partial
        // change shows and none carries over.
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
    // One pixel in each column, running down the diagonal and wrapping to row 0 at i = 600, so
    // swapped axes or flipped rows would not read back the same.
    for (int i = 0; i < 800; i++) writePixel(i, i % 600, uint32_t(i * 0x010203));
    presentPage();
    std::string path = tempFolder("savepage") + "/page.bmp";
    ASSERT_TRUE(headless::savePage(path));
    Image img = createImage(1, 1);
    loadBitmap(path, img);
    EXPECT_EQ(img.pixels, headless::shownPage().pixels);
}

namespace {

std::vector<unsigned char> readAll(const std::string& path) {
    // A file that can't be opened gives an empty vector, which the caller has to check for.
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file of the given depth whose pixel bytes run through every value, so each bit of each pixel counts.
std::vector<unsigned char> patterned(int w, int h, int bits, size_t colours) {
    std::vector<uint32_t> palette;
    // The factor is odd, so entries stay distinct modulo 2^24 and a wrong index always gives a
    // wrong colour. Entry 0 is 0x405060, entry 1 is 0x4B6D97.
    for (size_t i = 0; i < colours; i++) palette.push_back(uint32_t(i * 0x0B1D37 + 0x405060) & 0xFFFFFF);
    std::vector<unsigned char> b = makeBmp(w, h, bits, std::vector<uint32_t>(size_t(w) * h, 0), palette);
    // 14 bytes of file header, 40 of info header, then 4 per palette entry: 256 colours put the
    // pixels at 1078.
    const size_t offset = 54 + palette.size() * 4;
    // Row padding and the fourth byte of 32-bit pixels are filled too, so a decoder that mistakes
    // them for colour differs.
    for (size_t i = offset; i < b.size(); i++) b[i] = uint8_t(i * 37 + 11);
    return b;
}

}  // namespace

// The browser has no SDL: its decoder must give every pixel as SDL does, for the shipped pictures and for
// every depth and row order a player's own picture may have.
TEST(Bitmap, ThePlainDecoderGivesWhatSdlGives) {
    struct Case { std::vector<unsigned char> bytes; std::string why; };
    std::vector<Case> cases;
    for (const char* folder : {"/data/images/", "/data/images/2x/"})
        for (const char* name : {"back.bmp", "back_1.bmp", "back_2.bmp", "boxes.bmp", "cards.bmp", "cards_4.bmp",
                                 "font.bmp", "items.bmp", "kartenfeld.bmp", "suits_4.bmp"})
            cases.push_back({readAll(std::string(SOURCE_DIR) + folder + name), std::string(folder) + name});
    // Widths of 13 and 7 leave rows that end inside a byte or need padding: 13 pixels take 2 bytes
    // at 1 bit and 7 at 4 bits, stored as 4 and 8.
    cases.push_back({patterned(13, 5, 1, 2), "1 bit"});
    cases.push_back({patterned(13, 5, 4, 16), "4 bits"});
    cases.push_back({patterned(13, 5, 8, 256), "8 bits, full palette"});
    cases.push_back({patterned(7, 3, 16, 0), "16 bits, 5 per colour"});
    cases.push_back({patterned(7, 3, 24, 0), "24 bits, rows padded"});
    cases.push_back({patterned(7, 3, 32, 0), "32 bits, the fourth byte dropped"});
    std::vector<unsigned char> topDown = patterned(7, 3, 24, 0);
    put32(topDown, 22, uint32_t(-3));
    cases.push_back({topDown, "24 bits, top row first"});
    for (const Case& k : cases) {
        // Stops at a shipped picture that could not be read, before its bytes reach either
        // decoder.
        ASSERT_GT(k.bytes.size(), 54u) << k.why;
        Image bySdl, plain;
        decodeBitmapBytes(k.bytes.data(), k.bytes.size(), bySdl);
        ASSERT_FALSE(bySdl.pixels.empty()) << k.why;
        ASSERT_TRUE(decodeBmpPixels(k.bytes.data(), k.bytes.size(), plain)) << k.why;
        EXPECT_EQ(plain.width, bySdl.width) << k.why;
        EXPECT_EQ(plain.height, bySdl.height) << k.why;
        // Compared inside EXPECT_TRUE, so a mismatch prints the case's name and not two whole
        // pixel vectors.
        EXPECT_TRUE(plain.pixels == bySdl.pixels) << k.why;
    }
}

TEST(Bitmap, ThePlainDecoderRefusesWhatItCannotRead) {
    std::vector<unsigned char> rle = patterned(4, 4, 8, 4);
    put32(rle, 30, 1);
    std::vector<unsigned char> bitfields = patterned(4, 4, 32, 0);
    put32(bitfields, 30, 3);
    std::vector<unsigned char> paletteOverPixels = patterned(4, 4, 8, 4);
    // Field 46 is the number of palette colours. 200 entries would end at 54 + 800 = 854, but the
    // pixels start at 70, after the 4 real ones.
    put32(paletteOverPixels, 46, 200);
    std::vector<unsigned char> truncated = patterned(4, 4, 24, 0);
    // Four 24-bit pixels fill 12 bytes with no padding, so the single byte removed belongs to a
    // pixel.
    truncated.resize(truncated.size() - 1);
    struct Case { std::vector<unsigned char> bytes; const char* why; };
    const Case cases[] = {{rle, "run-length coded"}, {bitfields, "colour masks"},
                          {paletteOverPixels, "a palette that runs into the pixels"}, {truncated, "a row cut short"}};
    for (const Case& k : cases) {
        Image img = createImage(2, 3);
        EXPECT_FALSE(decodeBmpPixels(k.bytes.data(), k.bytes.size(), img)) << k.why;
        EXPECT_EQ(img.width, 2) << k.why;
        EXPECT_EQ(img.pixels, std::vector<uint32_t>(6, MaskColour)) << k.why;
    }
}
