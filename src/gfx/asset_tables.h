// asset_tables.h -- where each picture lies on its sheet, shared by the loaders of both picture sizes
#pragma once

#include <vector>

#include "assets.h"
#include "text.h"
#include "text/texts.h"

constexpr uint32_t White = 0xFFFFFF, Blue = 0x0000FF;   // the font sheet's paper and the text's colour

// Black glyphs on white become blue glyphs on the mask colour.
inline void recolourGlyphs(std::vector<uint32_t>& pixels) {
    for (uint32_t& p : pixels) p = (p & ColourMask) == White ? MaskColour : Blue;
}

// The reading font's sheet: a cell a character by its code - 32, 16 a row, the step marked in its top row.
constexpr int LetterColumns = 16, LetterRows = 14, LetterCellWidth = 16, LetterCellHeight = LetterHeight + 1;

// Where the new view's word starts on a button 100 pixels wide: centred, the pen 10 pixels before it.
inline int newButtonLeft(std::string_view word) { return (100 - lettersWidth(word)) / 2; }

struct Cut { Image* image; int x1, y1, x2, y2; };   // a rectangle of a sheet, corners inclusive

extern Image buttonBaseImage;                   // lives only while the buttons are built

inline const Cut itemCuts[] = {
    {&turnMarkerImage, 1, 1, 32, 32},           {&turnMarkerLitImage, 34, 1, 65, 32},
    {&suitImages[2], 67, 1, 98, 32},            {&buttonBaseImage, 1, 34, 100, 67},
    {&buttonHighlightImage, 1, 70, 100, 103},   {&arrowUpImage, 1, 105, 32, 120},
    {&arrowUpHighlightImage, 34, 105, 65, 120}, {&suitImages[1], 67, 105, 98, 136},
    {&arrowDownImage, 1, 122, 32, 137},         {&arrowDownHighlightImage, 34, 122, 65, 137},
    {&arrowLeftImage, 1, 139, 16, 170},         {&arrowLeftHighlightImage, 18, 139, 33, 170},
    {&arrowRightImage, 35, 139, 50, 170},       {&arrowRightHighlightImage, 52, 139, 67, 170},
    {&suitImages[3], 69, 139, 100, 170},        {&iconFrameImage, 1, 172, 39, 210},
    {&pointerImage, 41, 172, 66, 197},          {&suitImages[4], 68, 172, 99, 203},
};

inline const Cut boxCuts[] = {
    {&panelLargeImage, 1, 1, 400, 354},   {&panelWideImage, 1, 356, 402, 504}, {&panelOptionsImage, 404, 1, 873, 403},
    {&wishBoxImage, 404, 405, 553, 449},  {&panelSpareImage, 606, 405, 873, 500},
};

struct ButtonText { TextId word; int left; };   // left: where the first letter starts on the button

inline const ButtonText buttonTexts[] = {
    {TextId::ButtonStarten, 15}, {TextId::ButtonHighscore, 6}, {TextId::ButtonBeenden, 15},
    {TextId::ButtonOptionen, 10}, {TextId::ButtonInfos, 25},    {TextId::ButtonNein, 30},
    {TextId::ButtonJa, 38},       {TextId::ButtonZurueck, 15},  {TextId::ButtonZiehen, 21},
    {TextId::ButtonSpeichern, 6}, {TextId::ButtonSeite2, 15},   {TextId::ButtonSeite1, 15},
    {TextId::ButtonNormal, 20},   {TextId::ButtonStark, 25},    {TextId::ButtonMeister, 15},
    {TextId::ButtonNeu, 35},      {TextId::ButtonKlassisch, 6},
    {TextId::ButtonNochmal, 15},  {TextId::ButtonSeite3, 15},   {TextId::ButtonRegeln, 20},
    {TextId::ButtonWeiter, 20},   {TextId::ButtonMau, 32},
};

// The cut at twice the size: a rectangle x1..x2 there covers 2 x1 .. 2 x2 + 1.
inline Cut doubled(const Cut& c) { return {c.image, 2 * c.x1, 2 * c.y1, 2 * c.x2 + 1, 2 * c.y2 + 1}; }
// The deck's faces on a sheet of 8 x 4 cards, one suit a row, and its suit signs in a row of four; scale 2
// for the sheets at twice the size.
std::vector<Cut> cardCuts(CardFaces& faces, int scale);
std::vector<Cut> suitCuts(Slots<Image, 4>& suits, int scale);
void linkSharpTwins();                          // each image finds its sharp twin again, once there are twins
// The four-colour deck was read (it is read only once chosen); its pictures at twice the size are then
// wanted too: read with the others, or at once when those are there already.
bool fourColourDeckRead();
void readSharpFourColour();
