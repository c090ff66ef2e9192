// rules.cpp -- who may lay what, laying it, and the turn state at the start of a game
#include "rules.h"

#include "opponent.h"
#include "store/gamelog.h"
#include "store/readaloud.h"
#include "store/settings.h"
#include "store/sound.h"

// Decides what may be laid from the turn state in game and the open card in stack[1]. A lay that
// passes the check goes on to layCard, and one that fails changes no card. The turn state is set
// up after the deal, because the first open card already acts on the beginner. A waiting 7 or 8
// stays in game until it is served for a player, which also clears it.
GameState game;

void resetGameState() { game = GameState(); }

int32_t wishInForce() { return (game.humanWish != 0 || game.computerWish != 0) ? 1 : 0; }

int32_t canPlay(Card c) {
    if (c.value == 0) return 0;
    // Tested before the wish, so a Bube fits under any wished suit.
    if (c.value == Bube) return 1;
    // A wish replaces the match with the open card: with Herz wished on a Pik 9, a Karo 9 is
    // refused.
    if (wishInForce()) return c.suit == game.wishedSuit ? 1 : 0;
    const Card& open = stack[1];
    return (c.suit == open.suit || c.value == open.value) ? 1 : 0;
}

int32_t playCard(PlayerId player, int32_t slot) {
    const bool held = slot >= 1 && slot <= hands.count[player] && slot <= DeckSize;
    if (!held || !canPlay(hands.cards[player][slot])) {
        if (settings.soundOn != 0) playSound(SoundId::Error);
        return 0;
    }
    if (settings.soundOn != 0) playSound(SoundId::Swash);
    layCard(player, slot);
    return 1;
}

void initTurnState() {
    game.gameInProgress = 1;
    game.drawTwoPending = 0;
    game.skipPending = 0;
    game.humanWish = 0;
    game.computerWish = 0;
    game.wishDialogOpen = 0;
    game.drawBlocked = 0;
    game.computerStep = 0;
    game.currentPlayer = settings.computerBegins != 0 ? Computer : Human;
    switch (stack[1].value) {
    case Seven: game.drawTwoPending = 1; break;
    case Eight: game.skipPending = 1; break;
    case Bube:
        game.wishedSuit = Herz;
        if (game.currentPlayer == Human) {
            game.humanWish = 1;
            game.wishDialogOpen = 1;
            game.drawBlocked = 1;
        } else {
            game.computerWish = 1;
        }
        break;
    default: break;
    }
    // Comes last because it reads the current player and the wish flags set above.
    opponentNewGame();
}

void logMove(const std::string& text) {
    if (settings.logGames != 0) writeLogLine(text, AppendLine);
    sayLine(text);
}

bool consumeWaitingEffects(PlayerId player) {
    std::string who = player == Human ? "Der Spieler" : "Der Computer";
    if (game.drawTwoPending != 0) {
        logMove(who + " muss aufgrund einer 7 zwei Karten ziehen.");
        drawCards(player, 2);
        // Called after the draw, so that the computer notes the human's new card count.
        opponentSawDraw(player, 0);
        game.drawTwoPending = 0;
    }
    if (game.skipPending == 0) return false;
    // The literal is split because b and e are hex digits and would be read as part of the escape.
    logMove(who + " wird aufgrund einer 8 \xFC" "bersprungen.");
    game.currentPlayer = player == Human ? Computer : Human;
    game.skipPending = 0;
    return true;
}
