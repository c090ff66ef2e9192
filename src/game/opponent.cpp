// opponent.cpp -- which computer plays, what it saw the human do, and its choice filled into the turn state
#include "opponent.h"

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
    for (int i = 1; i <= DeckSize; i++) game.candidates[i] = 0;
    game.candidateCount = 0;
    game.chosenSlot = 0;
    game.chosenValue = 0;
    int32_t firstCandidate = 0;
    for (int32_t i = 1; i <= count; i++) {
        const Card c = hands.cards[Computer][i];
        if (!canPlay(c)) continue;
        game.candidates[i] = c.value;
        game.candidateCount++;
        if (firstCandidate == 0) firstCandidate = i;
    }
    opponent.known.faced = stack[1];            // a draw leaves the open card and any wish for the human
    opponent.known.facedWish = wishInForce() ? game.wishedSuit : 0;
    if (game.candidateCount == 0) return;
    const bool chosenFits = choice.slot >= 1 && choice.slot <= count && game.candidates[choice.slot] != 0;
    game.chosenSlot = chosenFits ? choice.slot : firstCandidate;   // the computer never draws while a card fits
    const Card laid = hands.cards[Computer][game.chosenSlot];
    opponent.known.faced = laid;
    opponent.known.facedWish = 0;
    if (laid.value != Bube) {
        game.chosenValue = laid.value;
        return;
    }
    for (int s = 1; s <= 4; s++) game.suitCounts[s] = 0;
    for (int32_t i = 1; i <= count; i++) {
        const Card c = hands.cards[Computer][i];
        if (i != game.chosenSlot && c.value != Bube && c.suit >= 1 && c.suit <= 4) game.suitCounts[c.suit]++;
    }
    game.plannedSuit = chosenFits && choice.suit >= 1 && choice.suit <= 4 ? choice.suit : laid.suit;
    opponent.known.facedWish = game.plannedSuit;
}
