// font_test.cpp -- the new view's reading font: its letters at both sizes, labels with real umlauts, the
// measures, and the button words centred in it; the classic view's text as it always was
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "gfx/asset_tables.h"
#include "gfx/text.h"
#include "screen_check.h"
#include "screens/highscore.h"
#include "text/texts.h"

namespace {

void shot(const std::string& name) {
    if (const char* out = std::getenv("BUBENWUNSCH_SHOTS")) headless::savePage(std::string(out) + "/" + name + ".bmp");
}

bool printableLatin1(int code) { return (code >= 32 && code <= 126) || code >= 160; }

// A text drawn alone on a grey page, as the page shows it.
Image drawnAlone(const std::function<void()>& draw) {
    clearPage();
    drawBox(0, 0, PageWidth - 1, PageHeight - 1, 0x808080);
    for (int y = 1; y < 100; y++) drawBox(1, y, 400, y, 0xF0E8D0);
    draw();
    presentPage();
    return headless::shownPage();
}

int inkOf(const Image& img) {
    int ink = 0;
    for (const uint32_t p : img.pixels) ink += p != MaskColour;
    return ink;
}

}  // namespace

// Every printable Latin-1 character has its letter, with its step and its ink, and at twice the size its
// twin of exactly twice the size; the blanks have a step and no ink.
TEST(ReadingFont, EveryLetterAtBothSizes) {
    startScreens("font-letters", 0);
    linkPictures();
    ASSERT_TRUE(waitForSharp());
    for (int code = FirstLetter; code <= LastLetter; code++) {
        const Letter& letter = letterOf(static_cast<unsigned char>(code));
        if (!printableLatin1(code)) {
            EXPECT_EQ(letter.advance, 0) << code;
            continue;
        }
        EXPECT_GE(letter.advance, 3) << code;
        EXPECT_LE(letter.advance, 14) << code;
        int ink = 0, sharpInk = 0;
        for (int s = 1; s <= LetterShades; s++) {
            const Image& shade = letter.shades[s];
            ASSERT_EQ(shade.width, letter.advance) << code;
            ASSERT_EQ(shade.height, LetterHeight) << code;
            ink += inkOf(shade);
            ASSERT_NE(shade.sharp, nullptr) << code << ": the twin at twice the size";
            EXPECT_EQ(shade.sharp->width, 2 * shade.width) << code;
            EXPECT_EQ(shade.sharp->height, 2 * shade.height) << code;
            sharpInk += inkOf(unpackedPixels(*shade.sharp));
        }
        const bool blank = code == ' ' || code == 0xA0;
        EXPECT_EQ(ink == 0, blank) << code;
        EXPECT_EQ(sharpInk == 0, blank) << code;
        if (!blank) { EXPECT_GT(sharpInk, 2 * ink) << code << ": four times the pixels, finer edges"; }
    }
    for (const char* letters : {"\xC4\xD6\xDC\xE4\xF6\xFC\xDF", "\xC0\xC9\xD1\xD8\xE7\xEE\xFF"})
        for (const char* c = letters; *c; c++) {
            const Letter& umlaut = letterOf(static_cast<unsigned char>(*c));
            EXPECT_GT(inkOf(umlaut.shades[LetterShades]), 6) << int(static_cast<unsigned char>(*c)) << ": solid ink";
        }
}

// In the new view a label is drawn with its real umlauts in the reading font: the pixels of the letters
// themselves, unlike the spelled-out copy; the classic view draws that copy in the classic font, as ever.
TEST(ReadingFont, ALabelWithUmlautsIsDrawnWithItsLetters) {
    startScreens("font-label", 0);
    const std::string label = "COMPUTER-ST\xC4RKE: Gl\xFC" "ck ZUR\xDC" "CK";
    const Image classic = drawnAlone([&] { drawShownText(20, 40, label, 255); });
    const Image classicCopy = drawnAlone([&] { drawText(20, 40, screenCopy(label), 255); });
    EXPECT_TRUE(sameRegion(classic, classicCopy, 0, 0, 799, 599)) << "the classic view: the spelled copy, classic glyphs";
    EXPECT_TRUE(textShownAt(classic, 20, 40, std::string(screenCopy(label))));

    chooseNewView();
    const Image shown = drawnAlone([&] { drawShownText(20, 40, label, 255); });
    const Image spelled = drawnAlone([&] { drawShownText(20, 40, screenCopy(label), 255); });
    EXPECT_TRUE(lettersShownAt(shown, 20, 40, label)) << "each letter, the umlauts among them";
    EXPECT_FALSE(sameRegion(shown, spelled, 0, 0, 799, 599)) << "not the spelled-out copy";
    EXPECT_FALSE(sameRegion(shown, classic, 0, 0, 799, 599)) << "not the classic glyphs";
    int ink = 0, classicBlue = 0;
    for (int y = 30; y < 70; y++)
        for (int x = 20; x < 400; x++) {
            ink += shown.pixels[size_t(y) * PageWidth + x] == LetterInk;
            classicBlue += shown.pixels[size_t(y) * PageWidth + x] == 0x0000FF;
        }
    EXPECT_GT(ink, 200);
    EXPECT_EQ(classicBlue, 0) << "no pure blue in the new view's text";
    const int umlautX = 30 + lettersWidth("COMPUTER-ST");
    const Image ae = drawnAlone([&] { drawLetters(umlautX - 10, 40, "\xC4", 255); });
    EXPECT_TRUE(sameRegion(shown, ae, umlautX, 30, umlautX + lettersWidth("\xC4") - 1, 62)) << "the \xC4 as its letter draws";
}

// The measures: textWidth by the letters' steps in the new view and by 10 pixels a spelled character in
// the classic one; word fitting by pixels keeps whole words.
TEST(ReadingFont, TextWidthAndWordsThatFitByPixels) {
    startScreens("font-measure", 0);
    const std::string glueck = "Gl\xFC" "ck";
    EXPECT_EQ(textWidth(glueck), 60) << "classic: \"Glueck\", six characters";
    EXPECT_EQ(textWidth("ab\ncdef"), 40) << "the widest line";
    EXPECT_EQ(wordsThatFitWidth("Viel Gl\xFC" "ck heute", 100), size_t(10)) << "classic: ten characters as given";
    EXPECT_EQ(wordsThatFitWidth("Viel Gl\xFC" "ck heute", 99), size_t(4));
    chooseNewView();
    int steps = 0;
    for (const char c : glueck) steps += letterOf(static_cast<unsigned char>(c)).advance;
    EXPECT_EQ(textWidth(glueck), steps);
    EXPECT_LT(textWidth(glueck), 50) << "proportional: narrower than the classic glyphs";
    EXPECT_EQ(textWidth("ab\ncdef"), lettersWidth("cdef"));
    EXPECT_EQ(textWidth(""), 0);
    EXPECT_GT(lettersWidth("W"), lettersWidth("i"));
    const std::string words = "Viel Gl\xFC" "ck heute";
    struct Case { int pixels; size_t fit; };
    const Case cases[] = {
        {lettersWidth("Viel") - 1, 0},
        {lettersWidth("Viel"), 4},
        {lettersWidth("Viel Gl\xFC" "ck") - 1, 4},
        {lettersWidth("Viel Gl\xFC" "ck"), 10},
        {lettersWidth(words), words.size()},
    };
    for (const Case& k : cases) EXPECT_EQ(wordsThatFitWidth(words, k.pixels), k.fit) << k.pixels;
    EXPECT_EQ(wordsThatFit(words, 10), size_t(10)) << "wordsThatFit still counts characters";
}

// A heading keeps the stretch its classic dashes cover: in the reading font its word stands in the middle
// of it and dashes fill it to within one dash at either end.
TEST(ReadingFont, AHeadingSpansItsClassicStretch) {
    startScreens("font-heading", 0);
    chooseNewView();
    const std::string heading = "-------------- INFOS -------------";   // 34 characters: 340 pixels
    EXPECT_EQ(textWidth(heading), 340);
    const Image page = drawnAlone([&] { drawShownText(0, 40, heading, 255); });
    int left = PageWidth, right = -1;
    for (int y = 30; y < 70; y++)
        for (int x = 0; x < PageWidth; x++)
            if (page.pixels[size_t(y) * PageWidth + x] == LetterInk) left = std::min(left, x), right = std::max(right, x);
    const int dash = lettersWidth("-");
    EXPECT_LE(left, 10 + dash) << "the dashes begin where the classic ones do";
    EXPECT_GE(right, 10 + 340 - 1 - 2 * dash) << "and end where they end";
    EXPECT_LE(right, 10 + 340);
    const int word = columnOfText(page, 0, 400, 40, "INFOS");
    ASSERT_GE(word, 0);
    EXPECT_NEAR(word + 10 + lettersWidth("INFOS") / 2, 10 + 170, dash) << "the word in the middle";
}

// In the new view every button word is in the reading font, centred on its button with a margin at
// either side, at 1x and at 2x; the classic view's buttons are those of always.
TEST(ReadingFont, ButtonWordsCentredWithAMargin) {
    startScreens("font-buttons", 0);
    linkPictures();
    ASSERT_TRUE(waitForSharp());
    std::vector<Image> classic;
    for (int k = 1; k <= buttonImages.size(); k++) classic.push_back(buttonImages[k]);
    chooseNewView();
    runFrames(1);
    ASSERT_TRUE(buttonsOfNewView());
    for (int k = 1; k <= buttonImages.size(); k++) {
        const Image& button = buttonImages[k];
        const std::string word(buttonWord(button));
        EXPECT_NE(button.pixels, classic[size_t(k - 1)].pixels) << word;
        for (int scale : {1, 2}) {
            const Image pixels = scale == 1 ? button : unpackedPixels(*button.sharp);
            ASSERT_EQ(pixels.width, 100 * scale) << word;
            int left = pixels.width, right = -1, blue = 0;
            for (int y = 0; y < pixels.height; y++)
                for (int x = 0; x < pixels.width; x++) {
                    const uint32_t p = pixels.pixels[size_t(y) * pixels.width + x];
                    blue += p == 0x0000FF;
                    if (p != LetterInk) continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            EXPECT_EQ(blue, 0) << word;
            ASSERT_GE(right, 0) << word << " at " << scale << "x: its ink";
            const int margin = std::min(left, pixels.width - 1 - right);
            EXPECT_GE(margin, 8 * scale) << word << " at " << scale << "x";
            EXPECT_LE(std::abs(left - (pixels.width - 1 - right)), 3 * scale) << word << " at " << scale << "x: centred";
        }
    }
    useClassicView();
    runFrames(1);
    for (int k = 1; k <= buttonImages.size(); k++)
        EXPECT_EQ(buttonImages[k].pixels, classic[size_t(k - 1)].pixels) << "the classic buttons again, " << k;
}

// With BUBENWUNSCH_SHOTS set, the pages of the README in the new view: the menu, the options, and the
// highscore with a name being typed.
TEST(ReadingFont, TheNewViewsPagesForTheReadme) {
    startScreens("font-shots", 0);
    prepareGameFolder(gameFolder(), "0,0,0,0,5,0,0\r\n");   // the options page reads them: five cards
    chooseNewView();
    runFrames(2);
    const Image menu = headless::shownPage();
    EXPECT_TRUE(lettersShownAt(menu, 10, 580, text(TextId::CreditLine))) << "the credit line";
    shot("menu_neu");
    clickAt(555, 120);
    headless::setMouse(10, 590, 0);
    runFrames(1);
    shot("options_neu");
    for (int i = 1; i <= 8; i++) highscores[i] = {i <= 5 ? std::string("Spieler ") + char('0' + i) : "", i <= 5 ? 12 - i : 0};
    highscores[1].name = "J\xF6rg Wei\xDF";
    highscores[2].name = "Anna M\xFCller";
    newEntry = {"", 9};
    nameEntryPending = 1;
    loop.screenState = ScreenState::Highscore;
    runFrames(1);
    headless::typeText("Zo\xC3\xAB");
    runFrames(4);
    loop.pulseStep = 0;
    runFrames(1);
    EXPECT_EQ(newEntry.name, "Zo\xEB");
    EXPECT_TRUE(lettersShownAt(headless::shownPage(), 320, 260 + 30 * 3, "Zo\xEB")) << "the typed name in place 4";
    shot("highscore_neu");
}
