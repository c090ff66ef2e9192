// opponent.cpp -- which computer plays, what it saw the human do, and its choice filled into the turn state
#include "opponent.h"

#include "computer.h"
#include "rules.h"

Opponent opponent;

void resetOpponent() { opponent = Opponent(); }

void opponentNewGame() {
    opponent.decisions = 0;
    knowNewGame(opponent.known, hands.count[Human]);
    if (game.currentPlayer == Human && wishInForce() == 0) opponent.known.faced = stack[1];
}

void opponentSawLay(PlayerId player, Card laid) {
    if (player == Human) knowOtherLaidOn(opponent.known, laid, (opponent.tuning.ideas & ReadLays) != 0);
}

void opponentSawDraw(PlayerId player, int32_t insteadOfLaying) {
    if (player != Human) return;
    const CardSet lacking = insteadOfLaying != 0 ? layableOn(stack[1], wishInForce() ? game.wishedSuit : 0) : 0;
    knowOtherDrew(opponent.known, hands.count[Human], lacking);
}

uint64_t decisionSeed(uint64_t seed, int32_t decision) {
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + uint64_t(decision) * 0xD1B54A32D192ED03ull + 1;
    z = (z ^ (z >> 29)) * 0xBF58476D1CE4E5B9ull;
    return z ^ (z >> 32);
}

void chooseByStrategy() {
    const StrategyView view = viewFor(Computer, opponent.known);
    const Choice choice = opponent.level == Meister
                              ? chooseMeister(view, opponent.tuning, decisionSeed(opponent.seed, ++opponent.decisions))
                              : chooseStark(view, opponent.tuning);
    const int32_t count = hands.count[Computer];
    findCandidates();
    opponent.known.faced = stack[1];            // a draw leaves the open card and any wish for the human
    opponent.known.facedWish = wishInForce() ? game.wishedSuit : 0;
    if (game.candidateCount == 0) return;
    const bool chosenFits = choice.slot >= 1 && choice.slot <= count && game.candidates[choice.slot] != 0;
    game.chosenSlot = choice.slot;
    if (!chosenFits)                            // the computer never draws while a card fits: its first one
        for (game.chosenSlot = 1; game.candidates[game.chosenSlot] == 0;) game.chosenSlot++;
    const Card laid = hands.cards[Computer][game.chosenSlot];
    opponent.known.faced = laid;
    opponent.known.facedWish = 0;
    if (laid.value != Bube) {
        game.chosenValue = laid.value;
        return;
    }
    countSuits();
    game.plannedSuit = chosenFits && choice.suit >= 1 && choice.suit <= 4 ? choice.suit : laid.suit;
    opponent.known.facedWish = game.plannedSuit;
}
