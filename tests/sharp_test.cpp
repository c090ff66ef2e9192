// sharp_test.cpp -- the page drawn at twice the size for a large window: the same things in the same places
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "game/rules/rules.h"
#include "views/neu/story_line.h"
#include "text/texts.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "gfx/view_assets.h"
#include "platform/keys.h"
#include "screen_check.h"
#include "screens/highscore.h"
#include "platform/backend.h"
#include "store/extras.h"

namespace {

// The game on the repository's pictures; with onlyUsualSize the folder lacks the pictures at twice the size.
void startWith(const std::string& name, bool onlyUsualSize) {
    startScreens(name, 0);
    linkPictures(onlyUsualSize);
}

uint32_t at(const Image& page, int x, int y) { return page.pixels[size_t(y) * page.width + x]; }

struct Difference { double mean; double far; };   // mean per channel 0..255; share of pixels off by over 96

// The sharp page, each 2 x 2 block averaged, against the page itself.
Difference boxedAgainstPage(const Image& sharp, const Image& page) {
    double sum = 0;
    long far = 0;
    for (int y = 0; y < PageHeight; y++)
        for (int x = 0; x < PageWidth; x++) {
            const uint32_t p = at(page, x, y);
            int worst = 0;
            for (int shift : {0, 8, 16}) {
                int block = 0;
                for (int dy = 0; dy < 2; dy++)
                    for (int dx = 0; dx < 2; dx++) block += int(at(sharp, 2 * x + dx, 2 * y + dy) >> shift & 255);
                const int d = std::abs((block + 2) / 4 - int(p >> shift & 255));
                sum += d;
                worst = std::max(worst, d);
            }
            far += worst > 96;
        }
    return {sum / (3.0 * PageWidth * PageHeight), double(far) / (PageWidth * PageHeight)};
}

// Each screen of the game in turn, shown at rest with something lit.
struct Screen { const char* name; std::function<void()> show; };

std::vector<Screen> everyScreen() {
    return {
        {"main menu, STARTEN lit", [] { loop.screenState = ScreenState::MainMenu; headless::setMouse(80, 110, 0); }},
        {"options", [] { clickAt(555, 120); headless::setMouse(470, 500, 0); }},
        {"options, second page", [] { clickAt(555, 120); clickAt(325, 550); headless::setMouse(500, 250, 0); }},
        {"info", [] { clickAt(700, 120); headless::setMouse(10, 590, 0); }},
        {"highscore with name entry", [] {
             loop.screenState = ScreenState::Highscore;
             nameEntryPending = 1;
             newEntry.name = "Anna Maier";
             headless::setMouse(500, 520, 0);
         }},
        {"the statistics, ZURUECKSETZEN lit", [] {
             loop.screenState = ScreenState::Highscore;
             headless::pressKey(SKey);
             headless::setMouse(400, 550, 0);
         }},
        {"the table, a card lit, the wish dialog", [] {
             settings.cardsAtStart = 5;
             std::ofstream(gameFolder() + "/data/settings.dat", std::ios::binary) << "0,1,0,0,5,0,0\r\n";
             clickAt(60, 120);
             game.humanWish = game.wishDialogOpen = 1;
             game.wishedSuit = Karo;
             headless::setMouse(120, 220, 0);
         }},
        {"the new view's table, its story beside the wish", [] {
             chooseNewView();
             std::ofstream(gameFolder() + "/data/settings.dat", std::ios::binary) << "0,0,0,0,5,0,0\r\n";
             clickAt(60, 120);
             game.computerWish = 1;
             game.wishedSuit = Pik;
             tellStory("Der Computer w\xFCnscht sich die Farbe Pik.");
             headless::setMouse(10, 590, 0);
         }},
        {"the new view's rules, the page of the points with the small cards", [] {
             chooseNewView();
             clickAt(700, 120);                  // INFOS
             clickAt(515, 462);                  // REGELN
             clickAt(420, 550);                  // SEITE 3
             headless::setMouse(300, 550, 0);    // SEITE 1 lit
         }},
        {"the new view's result after a win, with the small cards", [] {
             chooseNewView();
             std::ofstream(gameFolder() + "/data/settings.dat", std::ios::binary) << "0,0,0,0,8,0,0\r\n";
             clickAt(60, 120);
             hands.count[Human] = 0;            // the human has won
             runFrames(1);
             headless::setMouse(100, 540, 0);   // NOCHMAL lit
         }},
    };
}

// The sharp page moved right by one pixel of the page.
Image shiftedByOne(const Image& sharp) {
    Image moved = sharp;
    for (int y = 0; y < SharpHeight; y++)
        for (int x = SharpWidth - 1; x >= 2; x--) moved.pixels[size_t(y) * SharpWidth + x] = at(sharp, x - 2, y);
    return moved;
}

// A screen shown at rest, and the sharp page drawn of it; false when the sharp pictures never came.
bool showSharply(const Screen& s, const std::string& folderName, bool onlyUsualSize) {
    startWith(folderName, onlyUsualSize);
    s.show();
    runFrames(3);
    if (!waitForSharp()) return false;
    runFrames(1);
    return true;
}

}  // namespace

// Without the pictures at twice the size, every pixel of the page is drawn as a block of four.
TEST(SharpPage, WithoutItsPicturesItIsThePageWithEveryPixelDoubled) {
    for (const Screen& s : everyScreen()) {
        ASSERT_TRUE(showSharply(s, "sharp-doubled", true)) << s.name;
        const Image& sharp = sharpPage();
        const Image& page = headless::shownPage();
        long off = 0;
        for (int y = 0; y < SharpHeight; y++)
            for (int x = 0; x < SharpWidth; x++) off += at(sharp, x, y) != at(page, x / 2, y / 2);
        EXPECT_EQ(off, 0) << s.name;
    }
}

// The pictures drawn for twice the size show the same things in the same places: averaged back down, the
// sharp page is the page but for the finer edges and the finer strokes of the text, and nearer to it
// than the same sharp page one pixel off.
TEST(SharpPage, AveragedDownItIsThePage) {
    for (const Screen& s : everyScreen()) {
        ASSERT_TRUE(showSharply(s, "sharp-drawn", false)) << s.name;
        const Difference d = boxedAgainstPage(sharpPage(), headless::shownPage());
        const Difference off = boxedAgainstPage(shiftedByOne(sharpPage()), headless::shownPage());
        EXPECT_LT(d.mean, 6.0) << s.name;
        EXPECT_LT(d.far, 0.04) << s.name;
        EXPECT_LT(d.mean, off.mean) << s.name << ": nearer than a pixel off";
        EXPECT_LT(d.far, off.far) << s.name;
        std::cout << s.name << ": mean " << d.mean << " (a pixel off: " << off.mean << "), far " << 100 * d.far
                  << " % (" << 100 * off.far << " %)\n";
        if (const char* out = std::getenv("BUBENWUNSCH_SHOTS"))
            headless::savePage(std::string(out) + "/sharp " + s.name + ".bmp", sharpPage());
    }
}

// The first place from (left, top) on, row by row within the box, where the picture's pixels stand on the page.
bool pictureFound(const Image& page, const Image& img, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++) {
            bool same = true;
            for (int j = 0; j < img.height && same; j++)
                for (int i = 0; i < img.width && same; i++) {
                    const uint32_t p = img.pixels[size_t(j) * img.width + i];
                    same = p == MaskColour || at(page, x + i, y + j) == p;
                }
            if (same) return true;
        }
    return false;
}

// The new view's own pictures are drawn at 2x from the sharp pictures: the small cards of the breakdown from
// the sharp cards, the result panel's pieces from the sharp panel; the story line's text from the sharp font.
// With BUBENWUNSCH_SHOTS set, the pages for the README: docs/table_neu.png, result_neu.png and their _2x.
TEST(SharpPage, TheNewViewDrawsItsOwnPicturesSharp) {
    const Screen table = {"table_neu", [] {
        chooseNewView();
        std::ofstream(gameFolder() + "/data/settings.dat", std::ios::binary) << "0,0,0,0,6,0,0\r\n";
        clickAt(60, 120);
        if (game.wishDialogOpen != 0) clickAt(wishSpot().x, wishSpot().y);   // a Bube turned up first: Herz
        else clickAt(380, 460);                 // else ZIEHEN; either way the computer's turn
        runFrames(60);
        headless::setMouse(128, 262, 0);
    }};
    // The pictures first, then the play: while they are read the frames run on, and a whole turn of the
    // computer's could pass on a slow machine.
    startWith("sharp-new-table", false);
    ASSERT_TRUE(waitForSharp());
    table.show();
    runFrames(1);
    ASSERT_EQ(game.currentPlayer, Computer);
    const std::string_view event = story.event;
    const StoryLayout layout = layoutStory(turnSentence(Computer), event, wishInForce() != 0 && game.wishDialogOpen == 0);
    ASSERT_EQ(layout.count, 2);
    EXPECT_EQ(layout.text(layout.pieces[0]), "Der Computer ist am Zug.");
    for (const StoryPiece& p : layout.pieces)
        EXPECT_TRUE(textShownAt(headless::shownPage(), p.x, p.y, layout.text(p))) << "the story line";
    const char* out = std::getenv("BUBENWUNSCH_SHOTS");
    if (out) headless::savePage(std::string(out) + "/table_neu.bmp");
    if (out) headless::savePage(std::string(out) + "/table_neu_2x.bmp", sharpPage());

    ASSERT_TRUE(showSharply(everyScreen().back(), "sharp-new-result", false));
    ASSERT_EQ(loop.screenState, ScreenState::Result);
    for (const Image* piece : {&panelHeadImage, &panelBodyImage, &panelFootImage}) {
        ASSERT_NE(piece->sharp, nullptr);
        EXPECT_EQ(piece->sharp->width, 2 * piece->width);
    }
    const Card c = hands.cards[Computer][1];
    const Image* twin = smallCardImages[c.value][c.suit].sharp;
    ASSERT_NE(twin, nullptr);
    ASSERT_EQ(twin->width, 2 * SmallCardWidth);
    EXPECT_TRUE(pictureFound(sharpPage(), *twin, 2 * 64, 2 * 186, 2 * 120, 2 * 400)) << "the first small card";
    if (out) headless::savePage(std::string(out) + "/result_neu.bmp");
    if (out) headless::savePage(std::string(out) + "/result_neu_2x.bmp", sharpPage());
}

TEST(SharpPage, ASmallWindowAgainDrawsOnlyThePage) {
    startWith("sharp-off", false);
    runFrames(2);
    ASSERT_TRUE(waitForSharp());
    headless::setSharpView(false);
    runFrames(1);
    EXPECT_TRUE(sharpPage().pixels.empty());
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu);
}

// A picture packed into runs of one colour draws, in every mode and cut by the page's edge and its tiles,
// exactly as the same picture kept as pixels.
TEST(SharpPage, PackedPicturesDrawAsTheirPixels) {
    resetAll();
    Image picture = createImage(30, 12), twin = createImage(60, 24);
    for (int y = 0; y < twin.height; y++)
        for (int x = 0; x < twin.width; x++)   // runs of several lengths, mask runs among them
            twin.pixels[size_t(y) * twin.width + x] = (x / 7 + y / 5) % 4 == 0 ? MaskColour : 0x102030u * uint32_t(1 + (x / 5 + y) % 3);
    indexSpans(picture);
    indexSpans(twin);
    Image packed = twin;
    packRuns(packed);
    ASSERT_FALSE(packed.rowStart.empty());
    ASSERT_TRUE(packed.pixels.empty());
    showSharp(true);
    auto drawn = [&](const Image& with) {
        picture.sharp = &with;
        indexSpans(picture);                    // a new version, so that its tiles are drawn again
        clearPage();
        drawBox(0, 0, PageWidth - 1, PageHeight - 1, 0x808080);
        drawImage(picture, -7, 3, DrawMode::Transparent);
        drawImage(picture, 90, 35, DrawMode::Opaque);       // across four tiles
        drawImage(picture, 785, 590, DrawMode::Blended, 100);
        drawImage(picture, 300, 200, DrawMode::Blended, 254);
        presentPage();
        return sharpPage().pixels;
    };
    const std::vector<uint32_t> fromPixels = drawn(twin), fromRuns = drawn(packed);
    EXPECT_TRUE(fromPixels == fromRuns);
    EXPECT_NE(std::count(fromPixels.begin(), fromPixels.end(), 0x102030u), 0);
}

// Where the view is exactly twice the page, the sharp page is drawn straight into the window: from the
// first frame of that, and again in each new window, it shows what the sharp page of its own showed, and
// that page is given up.
TEST(SharpPage, DrawnIntoAWindowOfItsSizeItShowsTheSame) {
    for (const Screen& s : everyScreen()) {
        ASSERT_TRUE(showSharply(s, "sharp-window", false)) << s.name;
        loop.pulseStep = 0;                      // the highlights hold still, so every frame shows the same
        runFrames(1);
        const std::vector<uint32_t> own = sharpPage().pixels;
        for (int window = 1; window <= 2; window++) {   // the first, and one made anew (F11, a new size)
            headless::setSharpWindow(true);
            runFrames(1);
            EXPECT_TRUE(sharpPage().pixels.empty()) << s.name;
            EXPECT_TRUE(headless::sharpWindow().pixels == own) << s.name << ", window " << window;
        }
        runFrames(5);                            // at rest too
        EXPECT_TRUE(headless::sharpWindow().pixels == own) << s.name;
        headless::setSharpWindow(false);
        runFrames(1);
        EXPECT_TRUE(sharpPage().pixels == own) << s.name << ": a page of its own again";
    }
}

// The four-colour deck's pictures at twice the size are read with the others only when the deck was chosen
// before, and at once when it is chosen after: in both cases its cards are drawn sharp.
TEST(SharpPage, TheFourColourDeckIsSharpWhenChosenBeforeOrAfter) {
    for (bool chosenFirst : {true, false}) {
        startWith(chosenFirst ? "sharp-four-before" : "sharp-four-after", false);
        releaseAssets();                         // not chosen yet, whatever ran before
        loadAssets();
        if (chosenFirst) readFourColourDeck();
        ASSERT_TRUE(waitForSharp());
        EXPECT_EQ(fourColourCardImages[8][4].sharp != nullptr, chosenFirst);
        readFourColourDeck();
        for (int value = 1; value <= 8; value++)
            for (int suit = 1; suit <= 4; suit++) {
                const Image* twin = fourColourCardImages[value][suit].sharp;
                ASSERT_NE(twin, nullptr) << value << "/" << suit << (chosenFirst ? ", chosen first" : ", chosen after");
                EXPECT_EQ(twin->width, 140);
                EXPECT_EQ(twin->height, 190);
            }
        EXPECT_NE(fourColourSuitImages[4].sharp, nullptr);
    }
}

// A frame like the last one, some pictures moved or pulsing, is drawn again only where those were or are:
// the page and the sharp page come out as when every tile is drawn anew, and less than whole tiles goes on.
TEST(SharpPage, AFrameDrawnAgainOnlyWhereItChangedIsTheWholeFrame) {
    resetAll();
    std::mt19937 rng(11);
    auto noise = [&rng](int w, int h, bool holed) {
        Image img = createImage(w, h);
        for (uint32_t& p : img.pixels) p = holed && rng() % 4 == 0 ? MaskColour : rng() & 0xFFFFFF;
        indexSpans(img);
        return img;
    };
    Image background = noise(PageWidth, PageHeight, false), sprite = noise(32, 32, true), card = noise(70, 95, false);
    Image backgroundTwin = noise(SharpWidth, SharpHeight, false), spriteTwin = noise(64, 64, true);
    Image cardTwin = createImage(140, 190);          // one colour with a rim: packed
    for (int y = 0; y < 190; y++)
        for (int x = 0; x < 140; x++) cardTwin.pixels[size_t(y) * 140 + x] = x < 4 || y < 4 ? 0x202020 : 0xF0E8D0;
    packRuns(cardTwin);
    ASSERT_FALSE(cardTwin.rowStart.empty());
    background.sharp = &backgroundTwin;
    sprite.sharp = &spriteTwin;
    card.sharp = &cardTwin;
    showSharp(true);
    auto drawFrame = [&](int k) {
        clearPage();
        drawImage(background, 0, 0, DrawMode::Opaque);
        drawImage(card, 347, 200, DrawMode::Blended, 100 + k % 7 * 20);   // pulsing
        drawImage(sprite, 100 + (k / 3) * 7, 155, DrawMode::Transparent);   // moving now and then
        drawImage(sprite, 274, 338, DrawMode::Blended, 30 + k * 9 % 200);
        if (k % 10 == 5) drawBox(10, 10, 300, 300, 0xFF0000);   // now and then one more operation
    };
    int partial = 0;
    for (int k = 0; k < 40; k++) {
        drawFrame(k);
        Rect rects[TileCount];
        const int n = copyChangedTiles(rects);
        for (int i = 0; i < n; i++) partial += rects[i].w < TileWidth || rects[i].h < TileHeight;
        const std::vector<uint32_t> page = headless::shownPage().pixels, sharp = sharpPage().pixels;
        showSharp(false);                        // every tile drawn anew
        showSharp(true);
        drawFrame(k);
        copyChangedTiles(rects);
        ASSERT_TRUE(headless::shownPage().pixels == page) << "frame " << k;
        ASSERT_TRUE(sharpPage().pixels == sharp) << "frame " << k;
    }
    EXPECT_GT(partial, 40);
}
