// opponent.h -- which computer plays, what it saw the human do, and the choice its level makes
#pragma once

#include <cstdint>

#include "game/rules/cards.h"
#include "game/strategies/strategy.h"

struct Opponent {
    int32_t level = LevelNormal;                // a ComputerLevel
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
// The computer's move leaves the human to answer this open card under this wish (0 for none).
void opponentLeaves(Card open, int32_t wish);
Choice opponentChoice();                        // the computer's level chooses on what it may see
StrategyView viewFor(PlayerId seat, const Knowledge& known);   // from the running game, nothing hidden
