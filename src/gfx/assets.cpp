// assets.cpp -- every picture of the game, cut from the bitmap files once at start-up
#include "assets.h"

#include <thread>
#include <utility>

#include "asset_tables.h"
#include "platform/helper_thread.h"
#include "store/extras.h"
#include "store/sound.h"
#include "text.h"
#include "view_assets.h"

Image backgroundImage, tableImage;
Image turnMarkerImage, turnMarkerLitImage, buttonHighlightImage, iconFrameImage, pointerImage;
Image arrowUpImage, arrowUpHighlightImage, arrowDownImage, arrowDownHighlightImage;
Image arrowLeftImage, arrowLeftHighlightImage, arrowRightImage, arrowRightHighlightImage;
Image panelLargeImage, panelWideImage, panelOptionsImage, wishBoxImage, panelSpareImage;
CardFaces cardImages;
Slots<Image, 2> cardBackImages;
Slots<Image, 4> suitImages;
CardFaces fourColourCardImages;
Slots<Image, 4> fourColourSuitImages;
Slots<Image, 22> buttonImages;
Slots<Image, 95> glyphImages;
Slots<Letter, LastLetter - FirstLetter + 1> letterImages;
Image buttonBaseImage;
static Slots<Image, std::size(buttonTexts)> otherViewButtons;   // the button words of the view not shown
static_assert(std::size(buttonTexts) == buttonImages.size(), "one word for every button");
static bool newViewButtonsShown = false;

static const char* const soundAliases[] = {"click", "swash", "tada", "boo", "score", "error"};

static void fillSoundTable() {
    std::string folder = gameFolder() + "/data/sounds/";
    for (int id = 1; id <= 6; id++) {
        soundTable[id].alias = soundAliases[id - 1];
        soundTable[id].path = folder + soundAliases[id - 1] + ".wav";
    }
}

// The nine bitmap files, decoded by a helper thread while SDL opens the window and the loading screen
// shows; loadAssets waits for it. Without the helper (tests call loadAssets alone) it decodes them itself.
struct PictureReader {
    std::thread thread;
    bool started = false;                       // the helper took the work, and may have done it already
    Image sheets[9];

    ~PictureReader() { if (thread.joinable()) thread.join(); }
};

static const char* const sheetFiles[] = {"items.bmp", "boxes.bmp", "back_1.bmp", "back_2.bmp",
                                         "back.bmp",  "cards.bmp", "font.bmp",   "kartenfeld.bmp",
                                         "letters.bmp"};

static PictureReader reader;

static void decodeSheets(const std::string& folder, Image* sheets) {
    for (int i = 0; i < int(std::size(sheetFiles)); i++) {
        sheets[i] = Image();                    // a refused file leaves it empty
        decodeBitmap(folder + sheetFiles[i], sheets[i]);
    }
}

void startReadingPictures() {
    if (reader.started) return;
    // without a thread to be had, loadAssets decodes them itself
    reader.started = startHelperThread(reader.thread, [folder = gameFolder() + "/data/images/"] {
        decodeSheets(folder, reader.sheets);
    });
}

// Joined, the helper is gone, so the next loadAssets reads the files again.
static void finishReadingPictures() {
    if (reader.thread.joinable()) reader.thread.join();
    else if (!reader.started) decodeSheets(gameFolder() + "/data/images/", reader.sheets);
    reader.started = false;
}

// The picture of a file, or a transparent image of the expected size when the file is missing,
// unreadable or of another size.
static Image loadSized(const std::string& name, int width, int height) {
    Image loaded;
    for (int i = 0; i < int(std::size(sheetFiles)); i++)
        if (name == sheetFiles[i]) loaded = std::exchange(reader.sheets[i], Image());
    if (loaded.width == width && loaded.height == height) {
        indexSpans(loaded);
        return loaded;
    }
    return createImage(width, height);
}

std::vector<Cut> cardCuts(CardFaces& faces, int scale) {
    const int w = 70 * scale, h = 95 * scale;
    std::vector<Cut> cuts;
    for (int suit = 1; suit <= 4; suit++)
        for (int value = 1; value <= 8; value++) {
            const int x = w * (value - 1), y = h * (suit - 1);
            cuts.push_back({&faces[value][suit], x, y, x + w - 1, y + h - 1});
        }
    return cuts;
}

std::vector<Cut> suitCuts(Slots<Image, 4>& suits, int scale) {
    const int side = 32 * scale;
    std::vector<Cut> cuts;
    for (int suit = 1; suit <= 4; suit++) cuts.push_back({&suits[suit], side * (suit - 1), 0, side * suit - 1, side - 1});
    return cuts;
}

static void cutAll(const Image& sheet, const Cut* cuts, int count) {
    for (int i = 0; i < count; i++) {
        const Cut& c = cuts[i];
        *c.image = createImage(c.x2 - c.x1 + 1, c.y2 - c.y1 + 1);
        captureImage(sheet, c.x1, c.y1, c.x2, c.y2, *c.image);
    }
}

static void cutAll(const Image& sheet, const std::vector<Cut>& cuts) { cutAll(sheet, cuts.data(), int(cuts.size())); }

// Read only once a player has chosen the deck, so that the start does not wait for it. Without its files
// the four-colour deck is the usual one: a player who chose it still sees cards.
static bool fourColourRead = false;

bool fourColourDeckRead() { return fourColourRead; }

void readFourColourDeck() {
    if (fourColourRead) return;
    const std::string folder = gameFolder() + "/data/images/";
    Image cardsSheet, suitsSheet;
    loadBitmap(folder + "cards_4.bmp", cardsSheet);
    loadBitmap(folder + "suits_4.bmp", suitsSheet);
    if (cardsSheet.width == 560 && cardsSheet.height == 380 && suitsSheet.width == 128 && suitsSheet.height == 32) {
        cutAll(cardsSheet, cardCuts(fourColourCardImages, 1));
        cutAll(suitsSheet, suitCuts(fourColourSuitImages, 1));
        fourColourRead = true;
        makeSmallFourColourCards();
        makeKaroEdge();
    }
    destroyImage(cardsSheet);
    destroyImage(suitsSheet);
    if (fourColourRead) readSharpFourColour();
}

const CardFaces& deckImages() { return fourColourRead && extras.fourColourDeck != 0 ? fourColourCardImages : cardImages; }

const Slots<Image, 4>& deckSuitImages() {
    return fourColourRead && extras.fourColourDeck != 0 ? fourColourSuitImages : suitImages;
}

static void recolourFont(Image& sheet) {
    recolourGlyphs(sheet.pixels);
    indexSpans(sheet);
}

static const Letter noLetter;

const Letter& letterOf(unsigned char code) {
    return code >= FirstLetter ? letterImages[code - FirstLetter + 1] : noLetter;
}

void cutLetter(const Image& sheet, int x0, int y0, int scale, Letter& letter) {
    int step = 0;
    while (x0 + step < sheet.width && step < LetterCellWidth * scale &&
           (sheet.pixels[size_t(y0) * sheet.width + x0 + step] & ColourMask) == 0)
        step++;
    letter.advance = step / scale;
    for (int s = 1; s <= LetterShades; s++) {
        Image& shade = letter.shades[s];
        shade = Image();
        if (letter.advance == 0) continue;      // no letter of the font: no picture at all
        shade.width = letter.advance * scale;
        shade.height = LetterHeight * scale;
        shade.pixels.assign(size_t(shade.width) * shade.height, MaskColour);
        for (int y = 0; y < shade.height; y++)
            for (int x = 0; x < shade.width; x++) {
                const int cover = 255 - int(sheet.pixels[size_t(y0 + scale + y) * sheet.width + x0 + x] >> 16 & 0xFF);
                if ((cover * LetterShades + 127) / 255 == s) shade.pixels[size_t(y) * shade.width + x] = LetterInk;
            }
    }
}

static void cutLetters(const Image& sheet) {
    for (int code = FirstLetter; code <= LastLetter; code++) {
        Letter& letter = letterImages[code - FirstLetter + 1];
        const int cell = code - FirstLetter;
        if (sheet.pixels.empty()) {
            letter = Letter();
            continue;
        }
        cutLetter(sheet, LetterCellWidth * (cell % LetterColumns), LetterCellHeight * (cell / LetterColumns), 1, letter);
        for (int s = 1; s <= LetterShades; s++) indexSpans(letter.shades[s]);
    }
}

// Both sets of button words: the classic ones where the word starts as the table says, the new view's
// centred in the reading font.
static void buildButtons() {
    for (int k = 1; k <= int(std::size(buttonTexts)); k++)
        for (bool newWords : {false, true}) {
            clearPage();
            drawImage(buttonBaseImage, 100, 100, DrawMode::Opaque);
            const std::string_view word = text(buttonTexts[k - 1].word);
            if (newWords) drawLetters(90 + newButtonLeft(word), 109, word, 255);
            else drawText(90 + buttonTexts[k - 1].left, 109, screenCopy(word), 255);
            Image& button = newWords ? otherViewButtons[k] : buttonImages[k];
            button = createImage(100, 34);
            captureImage(workPage(), 100, 100, 199, 133, button);
        }
    newViewButtonsShown = false;                // the frame loop swaps in the new view's when it is shown
}

bool buttonsOfNewView() { return newViewButtonsShown; }

void showButtonsOfView(bool newWords) {
    if (newViewButtonsShown == newWords) return;
    for (int k = 1; k <= int(std::size(buttonTexts)); k++) std::swap(buttonImages[k], otherViewButtons[k]);
    newViewButtonsShown = newWords;
    linkSharpTwins();
}

void loadAssets() {
    finishReadingPictures();
    fillSoundTable();
    Image itemsSheet = loadSized("items.bmp", 102, 212);
    cutAll(itemsSheet, itemCuts, int(std::size(itemCuts)));
    destroyImage(itemsSheet);
    Image boxesSheet = loadSized("boxes.bmp", 875, 506);
    cutAll(boxesSheet, boxCuts, int(std::size(boxCuts)));
    destroyImage(boxesSheet);
    cardBackImages[1] = loadSized("back_1.bmp", 70, 95);
    cardBackImages[2] = loadSized("back_2.bmp", 70, 95);
    backgroundImage = loadSized("back.bmp", PageWidth, PageHeight);
    setGround(&backgroundImage, GroundPeriodX, GroundPeriodY);   // beside the page, where the window is wider
    Image cardsSheet = loadSized("cards.bmp", 560, 380);
    cutAll(cardsSheet, cardCuts(cardImages, 1));
    destroyImage(cardsSheet);
    if (extras.fourColourDeck != 0) readFourColourDeck();
    Image fontSheet = loadSized("font.bmp", 394, 60);
    Image lettersSheet = loadSized("letters.bmp", LetterColumns * LetterCellWidth, LetterRows * LetterCellHeight);
    cutLetters(lettersSheet);
    destroyImage(lettersSheet);
    tableImage = loadSized("kartenfeld.bmp", 652, 402);
    recolourFont(fontSheet);
    for (int k = 1; k <= 95; k++) {
        int row = (k - 1) / 39, column = (k - 1) % 39;
        glyphImages[k] = createImage(10, 18);
        captureImage(fontSheet, 10 * column + 1, 18 * row + 1, 10 * column + 10, 18 * row + 18, glyphImages[k]);
    }
    destroyImage(fontSheet);
    buildButtons();
    makeViewPictures();
    destroyImage(buttonBaseImage);
    linkSharpTwins();                           // a second load keeps the sharp pictures read before
}

std::string_view buttonWord(const Image& image) {
    for (int k = 1; k <= int(std::size(buttonTexts)); k++)
        if (&image == &buttonImages[k]) return text(buttonTexts[k - 1].word);
    return {};
}

void releaseAssets() {
    releaseSharpPictures();
    setGround(nullptr, 1, 1);
    for (Image* img : {&backgroundImage, &tableImage, &panelLargeImage, &panelWideImage, &panelOptionsImage,
                       &wishBoxImage, &panelSpareImage})
        destroyImage(*img);
    for (const Cut& c : itemCuts)
        if (c.image != &buttonBaseImage) destroyImage(*c.image);   // already gone after the buttons were built
    for (int i = 1; i <= 2; i++) destroyImage(cardBackImages[i]);
    for (int k = 1; k <= int(std::size(buttonTexts)); k++) {
        destroyImage(buttonImages[k]);
        destroyImage(otherViewButtons[k]);
    }
    newViewButtonsShown = false;
    for (int i = 1; i <= letterImages.size(); i++) {
        for (int s = 1; s <= LetterShades; s++)
            if (!letterImages[i].shades[s].pixels.empty()) destroyImage(letterImages[i].shades[s]);
        letterImages[i] = Letter();
    }
    for (int k = 1; k <= 95; k++) destroyImage(glyphImages[k]);
    releaseViewPictures();
    for (int value = 1; value <= 8; value++)
        for (int suit = 1; suit <= 4; suit++) destroyImage(cardImages[value][suit]);
    if (!fourColourRead) return;
    for (int value = 1; value <= 8; value++)
        for (int suit = 1; suit <= 4; suit++) destroyImage(fourColourCardImages[value][suit]);
    for (int suit = 1; suit <= 4; suit++) destroyImage(fourColourSuitImages[suit]);
    fourColourRead = false;
}
