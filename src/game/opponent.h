// opponent.h -- which computer plays, what it saw the human do, and its choice filled into the turn state
#pragma once

#include <cstdint>

#include "cards.h"
#include "strategy.h"

struct Opponent {
    int32_t level = Normal;                     // 0 NORMAL, 1 STARK, 2 MEISTER
    Tuning tuning;                              // how STARK and MEISTER play
    uint64_t seed = 0;                          // MEISTER's samples follow from it and the decision number
    int32_t decisions = 0;                      // MEISTER's decisions in this game
    Knowledge known;                            // what the computer saw the human do
};

extern Opponent opponent;

void resetOpponent();
void opponentNewGame();                         // the deal and the first open card are on the table
void opponentSawLay(PlayerId player, Card laid);
// A draw has been made; insteadOfLaying is 1 for a draw in place of a card, 0 for the two a 7 brings.
void opponentSawDraw(PlayerId player, int32_t insteadOfLaying);
void chooseByStrategy();                        // chooseCard at STARK and MEISTER: the same fields, filled from the choice
uint64_t decisionSeed(uint64_t seed, int32_t decision);
