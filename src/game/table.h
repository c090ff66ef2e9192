// table.h -- the table's pieces every view shares: the hands' places, the open card, the markers, ZIEHEN and the
// wish in force; what the turns pointed at, for the view to draw
#pragma once

#include <cstdint>
#include <string_view>

#include "game/rules/cards.h"
#include "ui/focus.h"
#include "views/view.h"

constexpr int cardsPerColumn = 8;               // a hand's column holds eight cards
constexpr int cardOverlap = 30;                 // pixels between the tops of two cards in a column
constexpr int CardWidth = 70, CardHeight = 95;
constexpr int ColumnStep = 75;                  // pixels from one column of a hand to the next, at most
constexpr int HumanHandX = 90, ComputerHandX = 480;

struct TableRect { int left, top, right, bottom; };   // inclusive, as the hit test and drawBox take them
constexpr TableRect ZiehenBox = {332, 450, 432, 483};
constexpr TableRect PreviewBox = {346, 199, 417, 295};   // the blue frame round a card shown just above the open card

enum TableCode : int32_t { NoAction = 0, DrawPressed = 1, NextSuit = 2, PreviousSuit = 3, ConfirmWish = 4 };

// A card of the human's hand as a control of the focus, by its place in the hand as shown.
constexpr int32_t handCardId(int32_t place) { return -place; }
constexpr int32_t ZiehenId = controlId(ZiehenBox.left, ZiehenBox.top);
constexpr int32_t JaId = controlId(450, 360), NextSuitId = controlId(248, 339), PreviousSuitId = controlId(315, 339);

// The top-left corner of a hand's card at a place of its columns; the classic view shows slot i at place i.
int handX(PlayerId player, int32_t place);
int handY(int32_t place);

// The new view shows the human's hand sorted: the suits in shownSuitOrder, each from 7 to As, the Buben last;
// the slots underneath keep the order the cards came in. Pure: the place 1..count of a slot, and the slot at
// a place; a slot beyond count keeps its own number.
constexpr Suit shownSuitOrder[4] = {Herz, Pik, Karo, Kreuz};   // red and black by turns
int32_t placeInSortedHand(const Hand& hand, int32_t count, int32_t slot);
int32_t slotInSortedHand(const Hand& hand, int32_t count, int32_t place);
// The same for the human's hand as the table shows it: sorted in the new view, in slot order in the classic one.
int32_t shownPlace(int32_t slot);
int32_t shownSlot(int32_t place);
Point handPlace(PlayerId player, int32_t slot);   // where a hand's card is drawn now, as the view places it

// In the human's turn the new view raises the cards that may be laid and dims the others a little.
constexpr int DimOpacity = 60;                  // the shade over a card that may not be laid
bool marksPlayable();                           // the human's turn of the new view, no wish being chosen

// What shows of a human's hand card, where the classic view hits it: its whole height for the hand's last
// card and a column's bottom card, which nothing covers, else the strip of it above the next card; in the
// new view no further right than a closed-up next column lying over it.
using CardBox = TableRect;
CardBox handCardBox(int32_t slot);
// The human's card under the pointer, or 0, as the view shown finds it; pure.
int32_t handSlotUnderPointer();
// What a turn saw under the pointer, recorded for the view to draw after the turns: the card's box, and
// whether it was the human's turn and the card could be laid then.
struct PointedCard { TableRect box; Card card; bool humansTurn = false, playable = false; };
struct TurnsShown {
    PointedCard pointed[2];                     // the human's turn, then the computer's in the same frame
    int32_t count = 0;
    bool chosenShown = false;                   // the computer's choice is shown above the pile
};
extern TurnsShown turnsShown;
void beginTurns();                              // a frame of the table: nothing pointed at yet
void notePointed(int32_t slot);                 // a turn looked at the hand card under the pointer
// The pointer's blue outline around a hand card and, in the human's turn, its preview glowing just above the
// open card (in a view that previews every card, else only one that may be laid).
void highlightHandCard(int32_t slot);
void drawPointed(const PointedCard& p);         // the same as a turn saw it

struct Image;
const Image& hiddenBack(Card c);                // a face-down card's back: in the new view one for every card

void drawTable(int32_t& tableAction);           // the view's table; a control's click writes its TableCode
void drawHands(bool (*leftOut)(Card) = nullptr);   // the new view leaves out the cards on their way
void drawOpenCard();                            // the pile's top card alone, where the classic table shows it
void drawTurnMarker(int x, PlayerId player);
void drawZiehen(int32_t& tableAction);
void drawWishInForce();                         // the wished suit's box below the pile, once it is chosen
// The hand's cards as controls, in the order shown, the focused one outlined.
void offerHandCards();
// A press on a table control: its code, with the click sound in the human's turn, else the error sound
// where the control belongs to the human alone.
void pressTableCode(int32_t code, int32_t& tableAction, bool errorInComputersTurn);
// A table button: its code on a click, with the click sound in the human's turn.
void tableButton(const Image& image, const Image& highlight, int x, int y, int right, int bottom, int32_t code,
                 int32_t& tableAction, bool errorInComputersTurn, std::string_view label = {}, bool start = false);
