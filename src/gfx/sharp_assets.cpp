// sharp_assets.cpp -- the pictures at twice the size, from data/images/2x, read in the background once a
// large window needs them, and each one tied to its picture of the usual size as its sharp twin
#include <algorithm>
#include <atomic>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include "asset_tables.h"
#include "platform/helper_thread.h"
#include "view_assets.h"

struct SharpSet {
    std::thread reader;                         // reads the pictures, started by startReadingSharpPictures
    bool asked = false;                         // reading has begun, or could not begin
    std::atomic<bool> decoded = false;          // the reader is done
    std::atomic<bool> fourColourWanted = false; // the four-colour deck was chosen: its twins are read too
    bool fourColourRead = false;
    bool ready = false;                         // tied to the pictures
    Image items[std::size(itemCuts)], boxes[std::size(boxCuts)], backs[2], background, table;
    CardFaces cards, fourColourCards;
    Slots<Image, 4> fourColourSuits;
    Slots<Image, 95> glyphs;
    Slots<Image, std::size(buttonTexts)> buttons, newViewButtons;
    Slots<Letter, LastLetter - FirstLetter + 1> letters;

    ~SharpSet() { if (reader.joinable()) reader.join(); }
};

static SharpSet sharp;

// Each sheet is read row by row straight into the pictures cut from it, one sheet at a time: no sheet is
// ever held whole beside them. A sheet that is missing or of another size leaves its pictures without
// twins, and they are drawn doubled. Touches nothing but the twins, so it runs on the reader thread.
static bool readCuts(const std::string& file, int width, int height, const std::vector<Cut>& cuts) {
    for (const Cut& c : cuts) {
        *c.image = Image();
        c.image->width = c.x2 - c.x1 + 1;
        c.image->height = c.y2 - c.y1 + 1;
        c.image->pixels.assign(size_t(c.image->width) * c.image->height, MaskColour);
    }
    const bool read = readBitmapRows(file, width, height, [&cuts](int y, const uint32_t* row) {
        for (const Cut& c : cuts)
            if (y >= c.y1 && y <= c.y2)
                std::copy(row + c.x1, row + c.x2 + 1, &c.image->pixels[size_t(y - c.y1) * c.image->width]);
    });
    if (!read)
        for (const Cut& c : cuts) *c.image = Image();
    return read;
}

// Ready to draw: packed into runs of one colour where that saves at least half (the panels and the cards),
// else with its spans.
static void finish(Image& twin) {
    packRuns(twin);
    if (twin.rowStart.empty()) findSpans(twin);
}

static void finishAll(const std::vector<Cut>& cuts) {
    for (const Cut& c : cuts) finish(*c.image);
}

static void readWhole(const std::string& file, int width, int height, Image& twin) {
    readCuts(file, width, height, {{&twin, 0, 0, width - 1, height - 1}});
    finish(twin);
}

// The colour a pixel takes where a shade of a letter lies on it: the ink blended in as drawLetters draws it.
static uint32_t inked(uint32_t under, int shade) { return blendColour(under, LetterInk, uint32_t(255 * shade / LetterShades + 1)); }

static const Letter noSharpLetter;

static const Letter& sharpLetter(char c) {
    const unsigned char code = static_cast<unsigned char>(c);
    return code >= FirstLetter ? sharp.letters[code - FirstLetter + 1] : noSharpLetter;
}

// The new view's buttons: the word in the reading font centred as on the usual ones, at twice the size.
static void buildNewViewButtonTwins(const Image& base) {
    for (char c = 'A'; c <= 'Z'; c++)
        if (sharpLetter(c).advance == 0) return;
    for (int k = 1; k <= int(std::size(buttonTexts)); k++) {
        Image button = base;
        const std::string_view word = text(buttonTexts[k - 1].word);
        int pen = 0;
        for (const char c : word) pen += sharpLetter(c).advance;
        pen = 2 * ((100 - pen) / 2);              // where the usual button's word starts, doubled
        for (const char c : word) {
            const Letter& letter = sharpLetter(c);
            const int gy = 2 * (9 - 1);           // the word's row on the usual button, a row higher as drawLetters has it
            for (int s = 1; s <= LetterShades; s++) {
                const Image& shade = letter.shades[s];
                for (int y = 0; y < shade.height && gy + y < button.height; y++)
                    for (int x = 0; x < shade.width && pen + x < button.width; x++)
                        if (shade.pixels[size_t(y) * shade.width + x] != MaskColour) {
                            uint32_t& p = button.pixels[size_t(gy + y) * button.width + pen + x];
                            p = inked(p, s);
                        }
            }
            pen += 2 * letter.advance;
        }
        finish(button);
        sharp.newViewButtons[k] = std::move(button);
    }
}

// Each letter of the reading font from its cell of the sheet at twice the size.
static void readLetterTwins(const std::string& file) {
    constexpr int count = LastLetter - FirstLetter + 1;
    std::vector<Image> cells(count);
    std::vector<Cut> cuts;
    for (int i = 0; i < count; i++) {
        const int x = 2 * LetterCellWidth * (i % LetterColumns), y = 2 * LetterCellHeight * (i / LetterColumns);
        cuts.push_back({&cells[size_t(i)], x, y, x + 2 * LetterCellWidth - 1, y + 2 * LetterCellHeight - 1});
    }
    const bool read = readCuts(file, 2 * LetterColumns * LetterCellWidth, 2 * LetterRows * LetterCellHeight, cuts);
    for (int i = 0; i < count; i++) {
        Letter& letter = sharp.letters[i + 1];
        letter = Letter();
        if (!read) continue;
        cutLetter(cells[size_t(i)], 0, 0, 2, letter);   // finished once the buttons have their words
    }
}

// The buttons as the usual ones are made: the blank button with its word, here at twice the size.
static void buildButtonTwins(const Image& base) {
    if (base.pixels.empty()) return;
    buildNewViewButtonTwins(base);
    for (int k = 1; k <= 95; k++)
        if (sharp.glyphs[k].pixels.empty()) return;   // a button without its word would mislead
    for (int k = 1; k <= int(std::size(buttonTexts)); k++) {
        Image button = base;
        const Sentence word = screenCopy(text(buttonTexts[k - 1].word));
        for (int32_t i = 0; i < word.size; i++) {
            const int c = static_cast<unsigned char>(word.bytes[i]);
            if (c < 33 || c > 126) continue;
            const Image& glyph = sharp.glyphs[c - 32];
            const int gx = 2 * (buttonTexts[k - 1].left + 10 * i), gy = 18;
            for (int y = 0; y < glyph.height && gy + y < button.height; y++)
                for (int x = 0; x < glyph.width && gx + x < button.width; x++) {
                    const uint32_t p = glyph.pixels[size_t(y) * glyph.width + x];
                    if (p != MaskColour) button.pixels[size_t(gy + y) * button.width + gx + x] = p;
                }
        }
        finish(button);
        sharp.buttons[k] = std::move(button);
    }
}

static void readFourColourTwins(const std::string& folder) {
    const std::vector<Cut> cards = cardCuts(sharp.fourColourCards, 2), suits = suitCuts(sharp.fourColourSuits, 2);
    readCuts(folder + "cards_4.bmp", 1120, 760, cards);
    finishAll(cards);
    makeSharpSmallCards(sharp.fourColourCards, true);
    readCuts(folder + "suits_4.bmp", 256, 64, suits);
    finishAll(suits);
    sharp.fourColourRead = true;
}

static void readTwins(const std::string& folder) {
    std::vector<Cut> items, boxes, glyphs;
    for (size_t i = 0; i < std::size(itemCuts); i++) items.push_back(doubled({&sharp.items[i], itemCuts[i].x1, itemCuts[i].y1, itemCuts[i].x2, itemCuts[i].y2}));
    for (size_t i = 0; i < std::size(boxCuts); i++) boxes.push_back(doubled({&sharp.boxes[i], boxCuts[i].x1, boxCuts[i].y1, boxCuts[i].x2, boxCuts[i].y2}));
    for (int k = 1; k <= 95; k++) {
        const int row = (k - 1) / 39, column = (k - 1) % 39;
        glyphs.push_back({&sharp.glyphs[k], 20 * column + 2, 36 * row + 2, 20 * column + 21, 36 * row + 37});
    }
    readLetterTwins(folder + "letters.bmp");
    readCuts(folder + "items.bmp", 204, 424, items);
    if (readCuts(folder + "font.bmp", 788, 120, glyphs))
        for (const Cut& c : glyphs) recolourGlyphs(c.image->pixels);
    const Image *blank = nullptr, *glow = nullptr;
    for (size_t i = 0; i < std::size(itemCuts); i++) {
        if (itemCuts[i].image == &buttonBaseImage) blank = &sharp.items[i];
        if (itemCuts[i].image == &buttonHighlightImage) glow = &sharp.items[i];
    }
    buildButtonTwins(*blank);
    makeSharpWideButton(*blank, *glow);
    for (int i = 1; i <= sharp.letters.size(); i++)
        for (int s = 1; s <= LetterShades; s++) finish(sharp.letters[i].shades[s]);
    finishAll(items);
    finishAll(glyphs);
    readCuts(folder + "boxes.bmp", 1750, 1012, boxes);
    finishAll(boxes);
    for (size_t i = 0; i < std::size(boxCuts); i++)
        if (boxCuts[i].image == &panelWideImage) makeSharpPanels(sharp.boxes[i]);
    readWhole(folder + "back_1.bmp", 140, 190, sharp.backs[0]);
    makeSharpCardShade(sharp.backs[0]);
    readWhole(folder + "back_2.bmp", 140, 190, sharp.backs[1]);
    readWhole(folder + "back.bmp", SharpWidth, SharpHeight, sharp.background);
    readWhole(folder + "kartenfeld.bmp", 1304, 804, sharp.table);
    const std::vector<Cut> cards = cardCuts(sharp.cards, 2);
    readCuts(folder + "cards.bmp", 1120, 760, cards);
    finishAll(cards);
    makeSharpSmallCards(sharp.cards, false);
    if (sharp.fourColourWanted) readFourColourTwins(folder);
}

static std::string sharpFolder() { return gameFolder() + "/data/images/2x/"; }

// Without a helper thread to be had, the large window keeps showing the page stretched.
void startReadingSharpPictures() {
    if (sharp.asked) return;
    sharp.asked = true;
    if (fourColourDeckRead()) sharp.fourColourWanted = true;
    startHelperThread(sharp.reader, [folder = sharpFolder()] {
        readTwins(folder);
        sharp.decoded = true;
    });
}

static void tie(Image& picture, const Image& twin) {
    picture.sharp = sharp.ready && twin.width > 0 ? &twin : nullptr;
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
    for (int k = 1; k <= int(std::size(buttonTexts)); k++)
        tie(buttonImages[k], buttonsOfNewView() ? sharp.newViewButtons[k] : sharp.buttons[k]);
    for (int i = 1; i <= letterImages.size(); i++)
        for (int s = 1; s <= LetterShades; s++) tie(letterImages[i].shades[s], sharp.letters[i].shades[s]);
    tieViewTwins(sharp.ready);
}

bool sharpPicturesReady() {
    if (sharp.ready) return true;
    if (!sharp.decoded) return false;
    if (sharp.reader.joinable()) sharp.reader.join();   // not when the work was done in place
    if (sharp.fourColourWanted && !sharp.fourColourRead) readFourColourTwins(sharpFolder());   // chosen meanwhile
    sharp.ready = true;
    linkSharpTwins();
    return true;
}

// Once the deck is chosen: the reader takes its twins along, or they are read now if the others are there.
void readSharpFourColour() {
    sharp.fourColourWanted = true;
    if (!sharp.ready || sharp.fourColourRead) return;
    readFourColourTwins(sharpFolder());
    linkSharpTwins();
}

void releaseSharpPictures() {
    if (sharp.reader.joinable()) sharp.reader.join();
    sharp.ready = false;
    linkSharpTwins();                           // every picture without a twin again
    releaseSharpViewPictures();
    for (Image& img : sharp.items) img = Image();
    for (Image& img : sharp.boxes) img = Image();
    for (Image& img : sharp.backs) img = Image();
    sharp.background = sharp.table = Image();
    sharp.cards = sharp.fourColourCards = CardFaces();
    sharp.fourColourSuits = Slots<Image, 4>();
    sharp.glyphs = Slots<Image, 95>();
    sharp.buttons = sharp.newViewButtons = Slots<Image, std::size(buttonTexts)>();
    sharp.letters = Slots<Letter, LastLetter - FirstLetter + 1>();
    sharp.asked = false;
    sharp.decoded = false;
    sharp.fourColourWanted = false;
    sharp.fourColourRead = false;
}
