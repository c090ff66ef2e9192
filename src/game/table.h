// table.h -- the game table drawn every frame: field, hands, open card, markers, ZIEHEN and the wish
#pragma once

#include <cstdint>

#include "game/rules/cards.h"
#include "ui/focus.h"

constexpr int cardsPerColumn = 8;               // a hand's column holds eight cards
constexpr int cardOverlap = 30;                 // pixels between the tops of two cards in a column
constexpr int CardWidth = 70, CardHeight = 95;

enum TableCode : int32_t { NoAction = 0, DrawPressed = 1, NextSuit = 2, PreviousSuit = 3, ConfirmWish = 4 };

constexpr int32_t handCardId(int32_t slot) { return -slot; }   // a hand card as a control of the focus
constexpr int32_t ZiehenId = controlId(332, 450);
constexpr int32_t JaId = controlId(450, 360), NextSuitId = controlId(248, 339), PreviousSuitId = controlId(315, 339);

int handX(PlayerId player, int32_t slot);
// Where a human's hand card stops being hit: its whole height for the hand's last card and a column's
// bottom card, which nothing covers, else the strip of it that shows.
int handCardBottom(int32_t slot, int32_t count);
// The pointer's blue outline around a hand card down to bottom and, in the human's turn, its preview
// glowing just above the open card.
void highlightHandCard(int32_t slot, int bottom);       // top-left corner of a hand card
int handY(int32_t slot);

// Draws the table; a click on ZIEHEN or on a button of the wish dialog writes its TableCode.
void drawTable(int32_t& tableAction);
void drawHands(bool leaveOutMoving = false);   // the new view leaves out the cards on their way
// A press on a table control: its code, with the click sound in the human's turn, else the error sound
// where the control belongs to the human alone.
void pressTableCode(int32_t code, int32_t& tableAction, bool errorInComputersTurn);
