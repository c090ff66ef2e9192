// table_parts.h -- the new view's parts of the table: the stock, the last cards laid, and the cards that move
#pragma once

#include <cstdint>

#include "game/rules/cards.h"

// The stock's face-down pile with its count under it; a click on it presses ZIEHEN.
void drawStock(int32_t& tableAction);
void drawLaidCards();                           // the open card with the two laid before it under it
void drawMovingCards();                         // the cards on their way between stock, hands and pile
void drawRisenAndHeldCards();                   // the computer's chosen card above the pile, the dragged card
