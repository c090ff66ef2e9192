// assets.h -- every picture of the game, cut from the bitmap files once at start-up
#pragma once

#include <string_view>

#include "platform/display.h"
#include "platform/slots.h"

using CardFaces = Slots<Slots<Image, 4>, 8>;    // [value 1..8][suit 1..4]

extern Image backgroundImage, tableImage;
// The background's damask repeats every 32 columns and, its dots in alternate rows, every 64 rows.
constexpr int GroundPeriodX = 32, GroundPeriodY = 64;
extern Image turnMarkerImage, turnMarkerLitImage, buttonHighlightImage, iconFrameImage, pointerImage;
extern Image arrowUpImage, arrowUpHighlightImage, arrowDownImage, arrowDownHighlightImage;
extern Image arrowLeftImage, arrowLeftHighlightImage, arrowRightImage, arrowRightHighlightImage;
extern Image panelLargeImage, panelWideImage, panelOptionsImage, wishBoxImage, panelSpareImage;
extern CardFaces cardImages;
extern Slots<Image, 2> cardBackImages;          // 1 for Pik and Kreuz, 2 for Herz and Karo
extern Slots<Image, 4> suitImages;              // by suit: Herz, Karo, Pik, Kreuz
// The four-colour deck: Kreuz black, Pik green, Herz red, Karo orange-yellow.
extern CardFaces fourColourCardImages;
extern Slots<Image, 4> fourColourSuitImages;
void readFourColourDeck();                      // once, when the deck is first chosen; loadAssets if it is
const CardFaces& deckImages();                  // the faces of the deck the options choose
const Slots<Image, 4>& deckSuitImages();        // and its suit signs
extern Slots<Image, 22> buttonImages;           // STARTEN ... REGELN, WEITER, MAU, words already on them
extern Slots<Image, 95> glyphImages;            // "!" to "~", then "ß"; blue on transparent
// The new view's reading font: every printable Latin-1 character by its code, its ink cut into LetterShades
// strengths of LetterInk, each a picture of the letter's step by LetterHeight drawn blended with its share
// of the opacity, so that the letter's edges blend into whatever lies beneath.
constexpr int LetterShades = 4, LetterHeight = 20, FirstLetter = 32, LastLetter = 255;
constexpr uint32_t LetterInk = 0x1C2A48;        // a blue-black, darker and calmer than the classic blue
struct Letter {
    int advance = 0;                            // the pen's step; 0 for the codes the font does not hold
    Slots<Image, LetterShades> shades;
};
extern Slots<Letter, LastLetter - FirstLetter + 1> letterImages;   // [code - FirstLetter + 1]
const Letter& letterOf(unsigned char code);     // a letter without step for codes outside the font
// Cuts one cell of the reading font's sheet (its step marked in its first `scale` rows) into the letter.
void cutLetter(const Image& sheet, int x0, int y0, int scale, Letter& letter);
// The button words of the view shown: the classic blue words, or in the new view the reading font's
// centred on the button; swapped in by showButtonsOfView when the view changes.
void showButtonsOfView(bool newWords);
bool buttonsOfNewView();

enum ButtonWord {
    ButtonStarten = 1, ButtonHighscore, ButtonBeenden, ButtonOptionen, ButtonInfos,
    ButtonNein, ButtonJa, ButtonZurueck, ButtonZiehen, ButtonSpeichern,
    ButtonSeite2, ButtonSeite1, ButtonNormal, ButtonStark, ButtonMeister, ButtonNeu, ButtonKlassisch,
    ButtonNochmal, ButtonSeite3, ButtonRegeln, ButtonWeiter, ButtonMau
};
std::string_view buttonWord(const Image& image); // the word on one of buttonImages, "" for other pictures

// Starts decoding data/images on a helper thread, to be taken up by loadAssets.
void startReadingPictures();
// Reads data/images and fills the sound table; uses the work page as scratch, which the caller clears.
void loadAssets();
void releaseAssets();
// The same pictures at twice the size, for a large window: read in the background once asked for, then
// taken up (and tied to the usual pictures as their sharp twins) by the first call that finds them read.
void startReadingSharpPictures();
bool sharpPicturesReady();
void releaseSharpPictures();
