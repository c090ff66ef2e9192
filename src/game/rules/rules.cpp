// rules.cpp -- who may lay what, laying it, what it does, and the turn state at the start of a game
#include "rules.h"

// Applies the rules to the turn state and the cards without sound or log, and reports the outcome
// through return values. The same effect code serves a card laid in play and the first open card,
// so a game can begin with a draw, a skip or a wish.
GameState game;

void resetGameState() { game = GameState(); }

int32_t wishInForce() { return (game.humanWish != 0 || game.computerWish != 0) ? 1 : 0; }

// wishedSuit can still hold the suit of a wish that has ended, so the flags decide whether it
// counts.
int32_t suitInForce() { return wishInForce() ? game.wishedSuit : 0; }

int32_t canPlay(Card c) {
    if (c.value == 0) return 0;
    if (c.value == Bube) return 1;
    if (wishInForce()) return c.suit == game.wishedSuit ? 1 : 0;
    const Card& open = stack[1];
    return (c.suit == open.suit || c.value == open.value) ? 1 : 0;
}

int32_t layIfLegal(PlayerId player, int32_t slot) {
    // The slot is checked first, so that the hand is not read outside its held cards.
    const bool held = slot >= 1 && slot <= hands.count[player] && slot <= DeckSize;
    if (!held || !canPlay(hands.cards[player][slot])) return 0;
    layCard(player, slot);
    return 1;
}

void takeEffect(int32_t value, PlayerId wisher, int32_t suit) {
    switch (value) {
    case Seven: game.drawTwoPending = 1; break;
    case Eight: game.skipPending = 1; break;
    case Bube:
        (wisher == Human ? game.humanWish : game.computerWish) = 1;
        game.wishedSuit = suit;
        break;
    default: break;
    }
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
    game.currentPlayer = beginner;
    // Must follow the resets above, which would otherwise wipe the first card's effect.
    takeEffect(stack[1].value, beginner, Herz);
    if (stack[1].value == Bube && beginner == Human) {
        game.wishDialogOpen = 1;
        game.drawBlocked = 1;
    }
}

Served serveWaitingEffects(PlayerId player) {
    Served served;
    if (game.drawTwoPending != 0) {
        served.drewTwo = true;
        served.stockEmpty = !drawFromStock(player, 2);
        // The 7 is used up even when the stock had nothing to give.
        game.drawTwoPending = 0;
    }
    // Reached after a draw too, so one call can serve both effects.
    if (game.skipPending == 0) return served;
    served.skipped = true;
    game.currentPlayer = player == Human ? Computer : Human;
    game.skipPending = 0;
    return served;
}
