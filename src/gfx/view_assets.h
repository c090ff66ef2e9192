// view_assets.h -- the pictures of the new view, made once from the others at load: the story line's plate,
// the result panel's pieces, the shades over the final table and over a dimmed card, the cards at a small size,
// and a wide button
#pragma once

#include "assets.h"

constexpr int SmallCardWidth = 28, SmallCardHeight = 38;   // two fifths of a card, at 2x from the sharp cards
constexpr int ResultPanelWidth = 280;           // beside the pile, over the winner's empty half of the table
constexpr int PanelPieceHeight = 16;            // a result panel is laid from pieces of this height
constexpr int ShadeWidth = 163, ShadeHeight = 134;   // 4 x 3 of them cover the table field
constexpr int PlateEndWidth = 3;

constexpr int PlateSizes = 6;                   // the story line's plate in pieces of 1, 2, 4 ... 32 characters
extern Slots<Image, PlateSizes> plateImages;    // [k]: 2^(k-1) characters wide
extern Image plateLeftImage, plateRightImage;   // its rounded ends
extern Image shadeImage;                        // black, laid blended over the final table
extern Image cardShadeImage;                    // black in a card's shape: a hand card dimmed under it
// A blank button wide enough for a long word (ZURUECKSETZEN, drawn over it in the view's font), and its
// glow, from the blank button.
constexpr int WideButtonWidth = 150;
extern Image wideButtonImage, wideButtonHighlightImage;
// The wide panel's frame made the result panels' width: its top, a strip of its sides, its bottom.
extern Image panelHeadImage, panelBodyImage, panelFootImage;
void drawResultPanel(int x, int y, int height);  // at least two pieces high
extern CardFaces smallCardImages, smallFourColourCardImages;
const CardFaces& deckSmallImages();             // of the deck the options choose

void makeViewPictures();                        // once the boxes, the cards and the font are cut
void makeSmallFourColourCards();                // once the four-colour deck is read
// The four-colour Karo's sign as a dark silhouette: laid around the gold sign, it reads on cream.
extern Image karoEdgeImage;
void makeKaroEdge();                            // once the four-colour deck is read
void releaseViewPictures();

// The sharp twins, made from the sharp pictures once these are read and packed: made earlier, beside the
// sheets' pixels, they would keep the memory of those from going back. They touch nothing but the twins,
// so they run on the reader thread; tied once the sharp pictures are taken up.
void makeSharpPanels(const Image& widePanelTwin);   // the twins of the panel's pieces
void makeSharpSmallCards(const CardFaces& twins, bool fourColour);
void makeSharpWideButton(const Image& blankTwin, const Image& highlightTwin);
void makeSharpCardShade(const Image& backTwin);   // from the first back's twin
void tieViewTwins(bool ready);
void releaseSharpViewPictures();
