// sharp_assets.cpp -- the pictures at twice the size, from data/images/2x, read in the background once a
// large window needs them, and each one tied to its picture of the usual size as its sharp twin
#include <atomic>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include "asset_tables.h"
#include "platform/helper_thread.h"

struct SharpSet {
    std::thread reader;                         // decodes the sheets, started by startReadingSharpPictures
    bool asked = false;                         // reading has begun, or could not begin
    std::atomic<bool> decoded = false;
    Image sheets[10];
    bool ready = false;                         // cut and tied to the pictures
    Image items[std::size(itemCuts)], boxes[std::size(boxCuts)], backs[2], background, table;
    CardFaces cards, fourColourCards;
    Slots<Image, 4> fourColourSuits;
    Slots<Image, 95> glyphs;
    Slots<Image, std::size(buttonTexts)> buttons;

    ~SharpSet() { if (reader.joinable()) reader.join(); }
};

static SharpSet sharp;

static const char* const sharpFiles[] = {"items.bmp", "boxes.bmp", "back_1.bmp", "back_2.bmp",  "back.bmp",
                                         "cards.bmp", "font.bmp",  "kartenfeld.bmp", "cards_4.bmp", "suits_4.bmp"};
enum SharpSheet { Items, Boxes, Back1, Back2, Back, Cards, Font, Table, Cards4, Suits4 };

static const int sharpSizes[][2] = {{204, 424},   {1750, 1012}, {140, 190},  {140, 190},  {1600, 1200},
                                    {1120, 760},  {788, 120},   {1304, 804}, {1120, 760}, {256, 64}};

// Without a helper thread to be had, the large window keeps showing the page stretched.
void startReadingSharpPictures() {
    if (sharp.asked) return;
    sharp.asked = true;
    const std::string folder = gameFolder() + "/data/images/2x/";
    startHelperThread(sharp.reader, [folder] {
        for (int i = 0; i < int(std::size(sharpFiles)); i++) decodeBitmap(folder + sharpFiles[i], sharp.sheets[i]);
        sharp.decoded = true;
    });
}

static Image cut(const Image& sheet, int x1, int y1, int x2, int y2) {
    Image part;
    captureImage(sheet, x1, y1, x2, y2, part);
    return part;
}

// The buttons as the usual ones are made: the blank button with its word, here at twice the size.
static void buildButtonTwins(const Image& base) {
    if (base.pixels.empty()) return;
    for (int k = 1; k <= 95; k++)
        if (sharp.glyphs[k].pixels.empty()) return;   // a button without its word would mislead
    for (int k = 1; k <= int(std::size(buttonTexts)); k++) {
        Image button = base;
        const std::string word = buttonTexts[k - 1].word;
        for (size_t i = 0; i < word.size(); i++) {
            const int c = static_cast<unsigned char>(word[i]);
            if (c < 33 || c > 126) continue;
            const Image& glyph = sharp.glyphs[c - 32];
            const int gx = 2 * (buttonTexts[k - 1].left + 10 * int(i)), gy = 18;
            for (int y = 0; y < glyph.height && gy + y < button.height; y++)
                for (int x = 0; x < glyph.width && gx + x < button.width; x++) {
                    const uint32_t p = glyph.pixels[size_t(y) * glyph.width + x];
                    if (p != MaskColour) button.pixels[size_t(gy + y) * button.width + gx + x] = p;
                }
        }
        indexSpans(button);
        sharp.buttons[k] = std::move(button);
    }
}

// A whole sheet is one picture: it becomes the twin itself.
static Image whole(Image& sheet) {
    if (!sheet.pixels.empty()) indexSpans(sheet);
    return std::exchange(sheet, Image());
}

// Each sheet goes as soon as its pictures are cut, so that no more than one is held beside them.
static void cutTwins() {
    Image* s = sharp.sheets;
    for (size_t i = 0; i < std::size(itemCuts); i++) {
        const Cut c = doubled(itemCuts[i]);
        sharp.items[i] = cut(s[Items], c.x1, c.y1, c.x2, c.y2);
    }
    for (size_t i = 0; i < std::size(boxCuts); i++) {
        const Cut c = doubled(boxCuts[i]);
        sharp.boxes[i] = cut(s[Boxes], c.x1, c.y1, c.x2, c.y2);
    }
    s[Items] = s[Boxes] = Image();
    sharp.backs[0] = whole(s[Back1]);
    sharp.backs[1] = whole(s[Back2]);
    sharp.background = whole(s[Back]);
    sharp.table = whole(s[Table]);
    // a sheet that was not read leaves its pictures without twins
    if (!s[Cards].pixels.empty()) cutCards(s[Cards], sharp.cards, 2);
    if (!s[Cards4].pixels.empty()) cutCards(s[Cards4], sharp.fourColourCards, 2);
    if (!s[Suits4].pixels.empty()) cutSuits(s[Suits4], sharp.fourColourSuits, 2);
    s[Cards] = s[Cards4] = s[Suits4] = Image();
    for (uint32_t& p : s[Font].pixels) p = (p & ColourMask) == White ? MaskColour : Blue;
    for (int k = 1; k <= 95; k++) {
        const int row = (k - 1) / 39, column = (k - 1) % 39;
        sharp.glyphs[k] = cut(s[Font], 20 * column + 2, 36 * row + 2, 20 * column + 21, 36 * row + 37);
    }
    for (size_t i = 0; i < std::size(itemCuts); i++)
        if (itemCuts[i].image == &buttonBaseImage) buildButtonTwins(sharp.items[i]);
}

static void tie(Image& picture, const Image& twin) {
    picture.sharp = sharp.ready && !twin.pixels.empty() ? &twin : nullptr;
}

void linkSharpTwins() {
    for (size_t i = 0; i < std::size(itemCuts); i++) tie(*itemCuts[i].image, sharp.items[i]);
    for (size_t i = 0; i < std::size(boxCuts); i++) tie(*boxCuts[i].image, sharp.boxes[i]);
    tie(cardBackImages[1], sharp.backs[0]);
    tie(cardBackImages[2], sharp.backs[1]);
    tie(backgroundImage, sharp.background);
    tie(tableImage, sharp.table);
    for (int value = 1; value <= 8; value++)
        for (int suit = 1; suit <= 4; suit++) {
            tie(cardImages[value][suit], sharp.cards[value][suit]);
            tie(fourColourCardImages[value][suit], sharp.fourColourCards[value][suit]);
        }
    for (int suit = 1; suit <= 4; suit++) tie(fourColourSuitImages[suit], sharp.fourColourSuits[suit]);
    for (int k = 1; k <= 95; k++) tie(glyphImages[k], sharp.glyphs[k]);
    for (int k = 1; k <= int(std::size(buttonTexts)); k++) tie(buttonImages[k], sharp.buttons[k]);
}

// A sheet that is missing or of another size leaves its pictures without twins: they are drawn doubled.
static void dropWrongSizes() {
    for (int i = 0; i < int(std::size(sharpFiles)); i++)
        if (sharp.sheets[i].width != sharpSizes[i][0] || sharp.sheets[i].height != sharpSizes[i][1])
            sharp.sheets[i] = Image();
}

bool sharpPicturesReady() {
    if (sharp.ready) return true;
    if (!sharp.decoded) return false;
    if (sharp.reader.joinable()) sharp.reader.join();   // not when the work was done in place
    dropWrongSizes();
    cutTwins();
    for (Image& sheet : sharp.sheets) sheet = Image();   // the cut pictures hold all that is needed
    sharp.ready = true;
    linkSharpTwins();
    return true;
}

void releaseSharpPictures() {
    if (sharp.reader.joinable()) sharp.reader.join();
    sharp.ready = false;
    linkSharpTwins();                           // every picture without a twin again
    for (Image& sheet : sharp.sheets) sheet = Image();
    for (Image& img : sharp.items) img = Image();
    for (Image& img : sharp.boxes) img = Image();
    for (Image& img : sharp.backs) img = Image();
    sharp.background = sharp.table = Image();
    sharp.cards = sharp.fourColourCards = CardFaces();
    sharp.fourColourSuits = Slots<Image, 4>();
    sharp.glyphs = Slots<Image, 95>();
    sharp.buttons = Slots<Image, std::size(buttonTexts)>();
    sharp.asked = false;
    sharp.decoded = false;
}
