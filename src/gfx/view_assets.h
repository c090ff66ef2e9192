// view_assets.h -- the pictures of the new view, made once from the others at load: the story line's plate,
// the result panels, the shade over the final table, and the cards at a small size
#pragma once

#include "assets.h"

constexpr int SmallCardWidth = 28, SmallCardHeight = 38;   // two fifths of a card, at 2x from the sharp cards
constexpr int ResultPanelWidth = 282;           // beside the pile, over the winner's empty half of the table
constexpr int WinPanelHeight = 384, LossPanelHeight = 142;
constexpr int ShadeWidth = 163, ShadeHeight = 134;   // 4 x 3 of them cover the table field
constexpr int PlateEndWidth = 3;

extern Image plateImage;                        // a character's width of the story line's plate
extern Image plateLeftImage, plateRightImage;   // its rounded ends
extern Image shadeImage;                        // black, laid blended over the final table
extern Image winPanelImage, lossPanelImage;     // the wide panel's frame around a panel of their size
extern CardFaces smallCardImages, smallFourColourCardImages;
const CardFaces& deckSmallImages();             // of the deck the options choose

void makeViewPictures();                        // once the boxes and the cards are cut
void makeSmallFourColourCards();                // once the four-colour deck is read
void releaseViewPictures();

// The sharp twins, made where the sharp pictures are read, while these still hold their pixels; touch
// nothing but the twins, so they run on the reader thread. Tied once the sharp pictures are taken up.
void makeSharpPanels(const Image& widePanelTwin);
void makeSharpSmallCards(const CardFaces& twins, bool fourColour);
void tieViewTwins(bool ready);
void releaseSharpViewPictures();
