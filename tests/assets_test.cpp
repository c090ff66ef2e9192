// assets_test.cpp -- the shipped pictures, how they are cut, the font's colours, text, and missing files
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "gfx/assets.h"
#include "gfx/text.h"
#include "store/sound.h"
#include "testkit.h"

namespace {

const std::string dataImages = std::string(SOURCE_DIR) + "/data/images/";

// Returns a whole picture sheet. The 1 x 1 start size matches none of the sheets, so callers that
// cut far inside one rely on loadBitmap giving the image the file's own size.
Image sheet(const std::string& name) {
    Image img = createImage(1, 1);
    loadBitmap(dataImages + name, img);
    return img;
}

// Both corners belong to the rectangle: x 490 to 559 and y 285 to 379 give a card of 70 x 95
// pixels. An end coordinate one too high would widen the copy and break the comparisons.
Image cut(const Image& from, int x1, int y1, int x2, int y2) {
    Image img = createImage(1, 1);
    captureImage(from, x1, y1, x2, y2, img);
    return img;
}

// The folder has to be set after the reset and before loadAssets, which reads from it. The page is
// cleared last, so a test that draws starts on an empty one.
void loadFrom(const std::string& folder) {
    resetAll();
    headless::setGameFolder(folder);
    loadAssets();
    clearPage();
}

bool allMask(const Image& img) {
    for (uint32_t p : img.pixels)
        if (p != MaskColour) return false;
    // An image without pixels does not count as transparent. Otherwise a picture that was never
    // made would pass.
    return !img.pixels.empty();
}

}  // namespace

TEST(DataFiles, EveryBitmapHasItsSizeAndLayoutAndTheFontTwoColours) {
    struct File { const char* name; int w, h; };
    const File files[] = {{"items.bmp", 102, 212}, {"boxes.bmp", 875, 506}, {"back_1.bmp", 70, 95},
                          {"back_2.bmp", 70, 95},  {"back.bmp", 800, 600},  {"cards.bmp", 560, 380},
                          {"font.bmp", 394, 60},   {"kartenfeld.bmp", 652, 402}};
    for (const File& f : files) {
        FILE* file = std::fopen((dataImages + f.name).c_str(), "rb");
        ASSERT_NE(file, nullptr) << f.name;
        unsigned char h[54] = {};
        // The 54 bytes are the 14-byte bitmap file header and the 40-byte info header behind it,
        // so a pixel row could start right after them.
        ASSERT_EQ(std::fread(h, 1, 54, file), 54u) << f.name;
        std::fclose(file);
        // Puts four bytes together, lowest first: 0x20 0x03 0x00 0x00 is 32 + 3 * 256 = 800. The
        // top byte is made unsigned before the shift, so a set high bit does not overflow an int,
        // and the result still comes out negative for a negative height.
        auto le32 = [&](int at) { return int32_t(h[at] | h[at + 1] << 8 | h[at + 2] << 16 | uint32_t(h[at + 3]) << 24); };
        EXPECT_EQ(le32(14), 40) << f.name << ": 40-byte info header";
        EXPECT_EQ(le32(18), f.w) << f.name;
        EXPECT_EQ(le32(22), f.h) << f.name << ": positive height, rows bottom-up";
        EXPECT_EQ(h[28], 24) << f.name << ": 24 bits a pixel";
        // Bitmap rows are padded to a multiple of four bytes. For items.bmp 102 * 3 = 306 is
        // rounded up to 308, and the file must have 54 + 308 * 212 = 65350 bytes, with nothing
        // after the last row.
        size_t rowBytes = (size_t(f.w) * 3 + 3) / 4 * 4;
        EXPECT_EQ(std::filesystem::file_size(dataImages + f.name), 54 + rowBytes * size_t(f.h)) << f.name;
    }
    Image font = sheet("font.bmp");
    for (uint32_t p : font.pixels) ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << std::hex << p;
    Image back = sheet("back.bmp");
    for (uint32_t p : back.pixels) ASSERT_NE(p, MaskColour) << "the background covers the whole page";
}

TEST(Assets, CardsGlyphsAndItemsAreCutFromTheirRectangles) {
    loadFrom(SOURCE_DIR);
    Image cards = sheet("cards.bmp"), items = sheet("items.bmp"), boxes = sheet("boxes.bmp");
    // The first index is the column and the second the row of a grid of 70 x 95 cells, both
    // counted from 1. Card [8][4] starts at x = 7 * 70 = 490 and y = 3 * 95 = 285.
    EXPECT_EQ(cardImages[8][4].pixels, cut(cards, 490, 285, 559, 379).pixels) << "Kreuz As";
    EXPECT_EQ(cardImages[1][1].pixels, cut(cards, 0, 0, 69, 94).pixels) << "Herz 7";
    EXPECT_EQ(cardImages[5][2].pixels, cut(cards, 280, 95, 349, 189).pixels) << "Karo Bube";
    EXPECT_EQ(pointerImage.pixels, cut(items, 41, 172, 66, 197).pixels);
    EXPECT_EQ(suitImages[1].pixels, cut(items, 67, 105, 98, 136).pixels) << "Herz sits below Karo on the sheet";
    EXPECT_EQ(suitImages[4].pixels, cut(items, 68, 172, 99, 203).pixels);
    EXPECT_EQ(panelOptionsImage.pixels, cut(boxes, 404, 1, 873, 403).pixels);
    EXPECT_EQ(panelOptionsImage.width, 470);
    EXPECT_EQ(wishBoxImage.height, 45);
    EXPECT_EQ(backgroundImage.width, 800);
    EXPECT_EQ(tableImage.height, 402);
    EXPECT_EQ(cardBackImages[2].width, 70);

    Image font = sheet("font.bmp");
    struct Glyph { int k, x1, y1; };
    // A font row holds 39 cells of 10 x 18 pixels, starting at (1, 1). Glyph 40 opens the second
    // row at y = 19; glyph 95 is 94 = 2 * 39 + 16 cells on, so x = 1 + 160 = 161 and y = 1 + 36 =
    // 37. The three samples cover one glyph from each row.
    for (Glyph g : {Glyph{33, 321, 1}, Glyph{40, 1, 19}, Glyph{95, 161, 37}}) {
        Image cell = cut(font, g.x1, g.y1, g.x1 + 9, g.y1 + 17);
        ASSERT_EQ(glyphImages[g.k].width, 10);
        for (size_t i = 0; i < cell.pixels.size(); i++)
            ASSERT_EQ(glyphImages[g.k].pixels[i], cell.pixels[i] == 0xFFFFFF ? MaskColour : 0x0000FFu) << g.k;
    }
    EXPECT_EQ(soundTable[3].alias, "tada");
    EXPECT_EQ(soundTable[6].path, std::string(SOURCE_DIR) + "/data/sounds/error.wav");
}

TEST(Assets, ButtonWordsSitAtTheirLeftEdges) {
    loadFrom(SOURCE_DIR);
    // The blank button as it lies on the sheet, 100 x 34 pixels. What differs from it on a
    // finished button must be lettering.
    Image base = cut(sheet("items.bmp"), 1, 34, 100, 67);
    struct Word { int index, left, letters; };
    // Each word has a fixed left edge and ten pixels a letter. Button 7 has two letters from x =
    // 38, so its blue must stay within 38 to 57.
    for (Word w : {Word{7, 38, 2}, Word{2, 6, 9}, Word{9, 21, 6}, Word{10, 6, 9}, Word{5, 25, 5}}) {
        const Image& button = buttonImages[w.index];
        ASSERT_EQ(button.width, 100);
        ASSERT_EQ(button.height, 34);
        // The limits start outside the button, so the first lettered pixel replaces all four.
        int minX = 100, maxX = -1, minY = 34, maxY = -1;
        for (int y = 0; y < 34; y++)
            for (int x = 0; x < 100; x++) {
                uint32_t p = button.pixels[size_t(y) * 100 + x];
                if (p == base.pixels[size_t(y) * 100 + x]) continue;
                EXPECT_EQ(p, 0x0000FFu) << "only blue letters are added";
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        EXPECT_GE(minX, w.left) << w.index;
        EXPECT_LE(maxX, w.left + 10 * w.letters - 1) << w.index;
        // Rows 9 to 26 are the 18 rows of one glyph.
        EXPECT_GE(minY, 9);
        EXPECT_LE(maxY, 26);
        // This is the check that notices a button without letters: minX would still be 100, while
        // the three checks on the other limits and the one on the left edge would pass.
        EXPECT_LE(minX, w.left + 4) << "the first letter starts in its first cell";
    }
}

TEST(Assets, FontRecolouringTurnsOnlyExactWhiteTransparent) {
    std::string folder = tempFolder("font-colours");
    std::filesystem::create_directories(folder + "/data/images");
    // A white sheet makes the glyphs wholly transparent, apart from the three pixels set below.
    // Row 1, column 1 of the sheet is the top left pixel of glyph 1.
    std::vector<uint32_t> pixels(394 * 60, 0xFFFFFF);
    pixels[1 * 394 + 1] = 0xFEFFFF;             // glyph 1, pixel (0, 0): almost white
    pixels[1 * 394 + 2] = 0x000000;
    pixels[1 * 394 + 3] = MaskColour;
    writeBytes(folder + "/data/images/font.bmp", makeBmp(394, 60, 24, pixels));
    loadFrom(folder);
    EXPECT_EQ(glyphImages[1].pixels[0], 0x0000FFu) << "254/255/255 becomes blue";
    EXPECT_EQ(glyphImages[1].pixels[1], 0x0000FFu);
    EXPECT_EQ(glyphImages[1].pixels[2], 0x0000FFu) << "even the mask colour becomes blue";
    EXPECT_EQ(glyphImages[1].pixels[3], MaskColour) << "exact white becomes transparent";
}

TEST(Assets, MissingFilesLeaveTransparentImagesAndSolidGlyphs) {
    loadFrom(tempFolder("no-data"));
    EXPECT_TRUE(allMask(backgroundImage));
    EXPECT_EQ(backgroundImage.width, 800);
    EXPECT_TRUE(allMask(cardImages[3][3]));
    EXPECT_TRUE(allMask(pointerImage));
    EXPECT_EQ(pointerImage.width, 26);
    EXPECT_TRUE(allMask(panelLargeImage));
    for (uint32_t p : glyphImages[33].pixels) ASSERT_EQ(p, 0x0000FFu) << "no font: solid blue blocks";
    int blue = 0, other = 0;
    // The conditional picks the counter to raise. A pixel that is neither blue nor transparent
    // adds 1001 to other instead of 1, so a single one spoils the sum of 3400 - 360 = 3040
    // expected below.
    for (uint32_t p : buttonImages[7].pixels) (p == 0x0000FF ? blue : p == MaskColour ? other : other += 1000) += 1;
    EXPECT_EQ(blue, 2 * 10 * 18) << "JA: two blue blocks on a transparent button";
    EXPECT_EQ(other, 100 * 34 - blue);
}

TEST(Assets, WrongSizedFilesAreRefused) {
    std::string folder = tempFolder("wrong-size");
    std::filesystem::create_directories(folder + "/data/images");
    writeBytes(folder + "/data/images/back.bmp", makeBmp(4, 4, 24, std::vector<uint32_t>(16, 0x123456)));
    loadFrom(folder);
    // The 4 x 4 file must not shrink the image: it keeps its proper size and stays transparent,
    // just as with no file.
    EXPECT_EQ(backgroundImage.width, 800);
    EXPECT_TRUE(allMask(backgroundImage));
}

// The helper thread that decodes the files while the window opens must give the very same pictures, and
// a second load after it must read the files again rather than find the sheets already taken.
TEST(Assets, PicturesReadAheadEqualThoseReadInPlace) {
    loadFrom(SOURCE_DIR);
    // Copies the pixels by value, because the next load replaces the images the pointers lead to.
    // Of the spans only their number is compared.
    auto snapshot = [] {
        std::vector<const Image*> all = {&backgroundImage, &tableImage, &panelOptionsImage, &pointerImage,
                                         &cardBackImages[2], &suitImages[3], &buttonImages[10], &glyphImages[95]};
        for (int value = 1; value <= 8; value++)
            for (int suit = 1; suit <= 4; suit++) all.push_back(&cardImages[value][suit]);
        std::vector<std::pair<std::vector<uint32_t>, size_t>> copy;
        for (const Image* img : all) copy.push_back({img->pixels, img->spans.size()});
        return copy;
    };
    auto inPlace = snapshot();
    resetAll();
    headless::setGameFolder(SOURCE_DIR);
    // The reading ahead must start after the folder is set and before loadAssets, which then takes
    // over what was read.
    startReadingPictures();
    loadAssets();
    EXPECT_EQ(snapshot(), inPlace);
    loadAssets();
    EXPECT_EQ(snapshot(), inPlace) << "a second load finds every file again";
    // Two failed loads would also be equal, so this makes sure that real pictures were compared.
    EXPECT_FALSE(allMask(backgroundImage));
}

// Counted by the renderer, not by a list of the pictures kept here: whatever loadAssets makes, releaseAssets
// destroys, so that a picture added to one and not the other shows.
TEST(Assets, ReleaseDestroysEveryImageOnce) {
    loadFrom(SOURCE_DIR);                       // after a reset: no image made yet
    EXPECT_GT(headless::liveImages(), 1000) << "the cards, the letters, the buttons ...";
    releaseAssets();
    EXPECT_EQ(headless::liveImages(), 0) << "every image made is destroyed";   // the four-colour deck is not chosen
    EXPECT_EQ(headless::emptyImagesDestroyed(), 0) << "nothing destroyed twice";
    EXPECT_TRUE(pointerImage.pixels.empty());
    EXPECT_TRUE(glyphImages[95].pixels.empty());
    EXPECT_TRUE(cardImages[8][4].pixels.empty());
    EXPECT_TRUE(fourColourCardImages[8][4].pixels.empty());
    EXPECT_TRUE(fourColourSuitImages[4].pixels.empty());
}

TEST(Text, GlyphsAdvanceTenPixelsDrawnOrNot) {
    loadFrom(SOURCE_DIR);
    // The comparison works both ways: a missing blue pixel fails as much as a surplus one within
    // the 10 x 18 cell. Blue outside the cell is not looked at here.
    auto drawnAt = [](int glyph, int x, int y) {  // the glyph's blue pixels are at (x, y) and nothing else blue
        for (int j = 0; j < 18; j++)
            for (int i = 0; i < 10; i++) {
                bool blue = glyphImages[glyph].pixels[size_t(j) * 10 + i] == 0x0000FF;
                if (blue != (readPixel(x + i, y + j) == 0x0000FF)) return false;
            }
        return true;
    };
    auto bluePixels = [] {
        int n = 0;
        for (int y = 0; y < PageHeight; y++)
            for (int x = 0; x < PageWidth; x++) n += readPixel(x, y) == 0x0000FF;
        return n;
    };
    clearPage();
    // The first letter lands one cell right of the given x, so character i, counted from 0, starts
    // at x + 10 * (i + 1). The glyph number is the character code less 32: 'A' is 65 - 32 = 33.
    drawText(200, 100, "AB", 255);
    EXPECT_TRUE(drawnAt(33, 210, 100));
    EXPECT_TRUE(drawnAt(34, 220, 100));
    clearPage();
    // The literal is split because a hex escape takes in as many hex digits as follow, and "e" is
    // one. The sharp s is character 4, so it starts at 10 * 5 = 50 and uses glyph 95, not its code
    // less 32.
    drawText(0, 0, "Stra\xDF" "e", 255);        // ß in Latin-1
    EXPECT_TRUE(drawnAt(95, 50, 0));
    EXPECT_TRUE(drawnAt('e' - 32, 60, 0));
    clearPage();
    drawText(210, 300, "Ihr Name: ", 255);
    // The two blanks are characters 3 and 9, so their cells are x 250 to 259 and 310 to 319. Both
    // must stay free of blue over the full glyph height.
    for (int y = 300; y < 318; y++)
        for (int x : {250, 255, 259, 310, 319}) EXPECT_NE(readPixel(x, y), 0x0000FF);
    clearPage();
    drawText(0, 0, "\xFC\t \x7F\x80", 255);     // ü, a tab, a blank, DEL and a code above: nothing
    drawText(0, 0, "", 255);
    EXPECT_EQ(bluePixels(), 0);
    drawText(0, 0, "\t\tX", 255);
    EXPECT_TRUE(drawnAt('X' - 32, 30, 0)) << "skipped characters still take their place";
    clearPage();
    drawText(780, 50, "WWW", 255);              // the first W ends at 799, the others fall off the page
    EXPECT_TRUE(drawnAt('W' - 32, 790, 50));
    int lettersBlue = 0;
    for (uint32_t p : glyphImages['W' - 32].pixels) lettersBlue += p == 0x0000FF;
    // The count over the whole page equals that of one W, so the two others left no blue anywhere.
    EXPECT_EQ(bluePixels(), lettersBlue) << "nothing wraps to the next line";
}

TEST(Text, HalfOpacityMixesBlueIntoWhite) {
    loadFrom(SOURCE_DIR);
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++) writePixel(x, y, 0xFFFFFF);
    // Red and green fall from 255 to 0x7E = 126, about half, while blue is 255 in both colours and
    // stays. The letter's cell runs from x = 10 to 19.
    drawText(0, 0, "H", 128);
    int mixed = 0;
    for (int y = 0; y < 18; y++)
        for (int x = 10; x < 20; x++) {
            int32_t p = readPixel(x, y);
            EXPECT_TRUE(p == 0xFFFFFF || p == 0x7E7EFF) << std::hex << p;
            mixed += p == 0x7E7EFF;
        }
    // Without this a letter that was not drawn would pass, since untouched white is accepted
    // above.
    EXPECT_GT(mixed, 10);
}
