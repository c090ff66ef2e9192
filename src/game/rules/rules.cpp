// rules.cpp -- who may lay what, laying it, what it does, and the turn state at the start of a game
#include "rules.h"

// Plays the turn engine's rules on the one running game. situationNow packs the open card, the
// wish, the waiting effects and the house rules into a Situation, which the legality, effect and
// answer checks hand to the engine. After a lay, endWish has to come before takeEffect, or it
// would wipe out a Bube's new wish; what takeEffect leaves waiting is then served by
// serveWaitingEffects.
GameState game;

void resetGameState() { game = GameState(); }

int32_t wishInForce() { return (game.humanWish != 0 || game.computerWish != 0) ? 1 : 0; }

// endWish leaves wishedSuit as it was, so the suit counts only while one of the wish flags is set.
int32_t suitInForce() { return wishInForce() ? game.wishedSuit : 0; }

Situation situationNow() {
    return Situation{stack[1], suitInForce(), Waiting{game.drawTwoPending, game.skipPending}, game.rules};
}

CardSet handSet(const Hands& held, PlayerId player) {
    CardSet s = 0;
    for (int32_t i = 1; i <= held.count[player] && i <= DeckSize; i++)
        if (realCard(held.cards[player][i])) s |= cardBit(held.cards[player][i]);
    return s;
}

int32_t canPlay(Card c) {
    if (game.drawnToLay != 0 && !(hands.cards[Human][game.drawnToLay] == c)) return 0;
    if (realCard(c)) return (layable(situationNow()) & cardBit(c)) != 0 ? 1 : 0;
    // A card no deck holds, as a damaged state may: it lies where its value and suit would.
    if (c.value == 0) return 0;
    if (c.value == Bube) return 1;
    if (wishInForce()) return c.suit == game.wishedSuit ? 1 : 0;
    const Card& open = stack[1];
    return (c.suit == open.suit || c.value == open.value) ? 1 : 0;
}

int32_t layIfLegal(PlayerId player, int32_t slot) {
    const bool held = slot >= 1 && slot <= hands.count[player] && slot <= DeckSize;
    if (!held || !canPlay(hands.cards[player][slot])) return 0;
    layCard(player, slot);
    return 1;
}

void endWish() {
    game.humanWish = 0;
    game.computerWish = 0;
}

void takeEffect(int32_t value, PlayerId wisher, int32_t suit) {
    // The sevens still waiting are read before they are replaced: with sevensAdd, one waiting and
    // another laid give 2. Only the value matters here, so Herz merely fills the suit.
    const Waiting left = leftByLay(situationNow(), Card{value, Herz});
    game.drawTwoPending = left.sevens;
    game.skipPending = left.skip;
    if (value != Bube) return;
    (wisher == Human ? game.humanWish : game.computerWish) = 1;
    game.wishedSuit = suit;
}

void startTurnState(PlayerId beginner) {
    game.gameInProgress = 1;
    game.drawTwoPending = 0;
    game.skipPending = 0;
    game.humanWish = 0;
    game.computerWish = 0;
    game.wishDialogOpen = 0;
    game.drawBlocked = 0;
    game.computerStep = 0;
    game.drawnToLay = 0;
    game.mauOwed = 0;
    game.currentPlayer = beginner;
    // Needs the waiting counts cleared above, or an old 7 would be added to a first open one. An
    // open 7 or 8 hits the beginner.
    takeEffect(stack[1].value, beginner, Herz);
    if (stack[1].value == Bube && beginner == Human) {
        game.wishDialogOpen = 1;
        game.drawBlocked = 1;
    }
}

bool answersWaiting(PlayerId player) { return answers(situationNow(), handSet(hands, player)); }

Served serveWaitingEffects(PlayerId player) {
    Served served;
    if (game.drawTwoPending != 0) {
        served.drewTwo = true;
        served.sevens = game.drawTwoPending;
        // Two waiting 7s draw four cards, or what the stock has; they count as served even when it
        // has none.
        served.stockEmpty = !drawFromStock(player, cardsServed(Waiting{game.drawTwoPending, 0}));
        game.drawTwoPending = 0;
    }
    // After a 7 alone the player keeps the turn; only a skip passes it on.
    if (game.skipPending == 0) return served;
    served.skipped = true;
    game.currentPlayer = player == Human ? Computer : Human;
    game.skipPending = 0;
    return served;
}
