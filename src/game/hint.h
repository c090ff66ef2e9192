// hint.h -- the hint: the card STARK would lay from the human's seat, or ZIEHEN; the new view outlines it
#pragma once

#include <cstdint>

#include "game/rules/cards.h"
#include "game/strategies/strategy.h"

// What the hint shows, as view state: the game's state holds none of it, and asking changes none of it.
struct Hint {
    bool shown = false;
    int32_t slot = 0;                           // the human's slot to lay, 0 for ZIEHEN
    Hand hand;                                  // the hand it was asked for: it holds until that changes
    int32_t count = 0;
};

extern Hint hint;

void resetHint();
// STARK's choice for the human, on what the human may know: the own hand, the open card, the wish and the
// computer's count, nothing of what the computer remembers. Draws no random number and changes nothing.
Choice hintChoice();
void askHint();                                 // T or "?": in the human's turn the choice is outlined
bool mayAskHint();                              // the human's turn, no wish being chosen
bool hintHoldsHand();                           // the hand is the one the hint was asked for
