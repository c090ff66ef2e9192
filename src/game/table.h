// table.h -- the game table drawn every frame: field, hands, open card, markers, ZIEHEN and the wish
#pragma once

#include <cstdint>

#include "game/rules/cards.h"
#include "ui/focus.h"

constexpr int cardsPerColumn = 8;               // a hand's column holds eight cards
constexpr int cardOverlap = 30;                 // pixels between the tops of two cards in a column
constexpr int CardWidth = 70, CardHeight = 95;

enum TableCode : int32_t { NoAction = 0, DrawPressed = 1, NextSuit = 2, PreviousSuit = 3, ConfirmWish = 4 };

// A card of the human's hand as a control of the focus, by its place in the hand as shown.
constexpr int32_t handCardId(int32_t place) { return -place; }
constexpr int32_t ZiehenId = controlId(332, 450);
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

// In the human's turn the new view raises the cards that may be laid and dims the others a little.
constexpr int PlayableLift = 6;                 // pixels a playable card stands up
constexpr int DimOpacity = 60;                  // the shade over a card that may not be laid
bool marksPlayable();                           // the human's turn of the new view, no wish being chosen
int handLift(int32_t slot);                     // pixels the human's card stands up now

// What shows of a human's hand card, where the classic view hits it: its whole height for the hand's last
// card and a column's bottom card, which nothing covers, else the strip of it above the next card; in the
// new view no further right than a closed-up next column lying over it.
struct CardBox { int left, top, right, bottom; };
CardBox handCardBox(int32_t slot);
// The human's card under the pointer, or 0: in the classic view the first box in slot order that holds the
// pointer, so that where two boxes share an edge the lower slot wins; in the new view the card drawn on top
// there, wherever the pointer is on it.
int32_t handSlotUnderPointer();
// The pointer's blue outline around a hand card and, in the human's turn, its preview glowing just above the
// open card; the new view previews only a card that may be laid.
void highlightHandCard(int32_t slot);

struct Image;
const Image& hiddenBack(Card c);                // a face-down card's back: in the new view one for every card

// Draws the table; a click on ZIEHEN or on a button of the wish dialog writes its TableCode.
void drawTable(int32_t& tableAction);
void drawHands(bool leaveOutMoving = false);   // the new view leaves out the cards on their way
void drawOpenCard();                            // the pile's top card alone, where the classic table shows it
// A press on a table control: its code, with the click sound in the human's turn, else the error sound
// where the control belongs to the human alone.
void pressTableCode(int32_t code, int32_t& tableAction, bool errorInComputersTurn);
