// computer.cpp -- the computer's turn: 142 frames to choose, show, lay or draw, and hand back
#include "computer.h"

#include "game/rules/rules.h"
#include "game/strategies/strategy.h"
#include "human.h"
#include "motion.h"
#include "moves.h"
#include "opponent.h"
#include "store/settings.h"
#include "store/sound.h"
#include "text/texts.h"
#include "table.h"
#include "ui/frame.h"

// The playable cards of the computer's hand into candidates and candidateCount, the choice cleared.
static void findCandidates() {
    for (int i = 1; i <= DeckSize; i++) game.candidates[i] = 0;
    game.candidateCount = 0;
    game.chosenSlot = 0;
    game.chosenValue = 0;
    for (int32_t i = 1; i <= hands.count[Computer]; i++) {
        Card c = hands.cards[Computer][i];
        if (!canPlay(c)) continue;
        game.candidates[i] = c.value;
        game.candidateCount++;
    }
}

void chooseCard() {
    const Choice choice = opponentChoice();
    const int32_t count = hands.count[Computer];
    findCandidates();
    if (game.candidateCount == 0) return opponentLeaves(stack[1], suitInForce());   // a draw leaves open card and wish
    const bool chosenFits = choice.slot >= 1 && choice.slot <= count && game.candidates[choice.slot] != 0;
    game.chosenSlot = choice.slot;
    if (!chosenFits)                            // the computer never draws while a card fits: its first one
        for (game.chosenSlot = 1; game.candidates[game.chosenSlot] == 0;) game.chosenSlot++;
    const Card laid = hands.cards[Computer][game.chosenSlot];
    if (laid.value != Bube) {
        game.chosenValue = laid.value;
        return opponentLeaves(laid, 0);
    }
    game.plannedSuit = chosenFits && choice.suit >= 1 && choice.suit <= 4 ? choice.suit : laid.suit;
    opponentLeaves(laid, game.plannedSuit);
}

// The computer draws, by Bis eine passt until a card fits; a drawn card that may be laid at once is laid.
static void drawAndMaybeLay() {
    for (;;) {
        drawCards(Computer, 1);
        logMove(text(TextId::ComputerDraws));
        const int32_t slot = hands.count[Computer];
        const Card drawn = hands.cards[Computer][slot];
        if (!drawnMayBeLaid(game.rules) || !realCard(drawn) || slot < 1) return;
        if (canPlay(drawn)) {
            game.chosenSlot = slot;
            game.candidates[slot] = drawn.value;
            game.candidateCount = 1;
            game.plannedSuit = mostHeldSuit(handSet(hands, Computer) & ~cardBit(drawn), drawn.suit);
            layFromHand(Computer, slot);
            return;
        }
        if (game.rules.drawUntilFits == 0 || stackCount() <= 1) return;
    }
}

static void layOrDraw() {
    if (game.candidateCount > 0) {
        layFromHand(Computer, game.chosenSlot);   // the wish dialog is never open in the computer's turn
    } else {
        drawAndMaybeLay();
    }
}

static void applyEffectAndHandBack() {
    if (game.candidateCount > 0) applyLaidCard(Computer, game.candidates[game.chosenSlot], game.plannedSuit);
    game.computerStep = 0;
    game.drawBlocked = 0;
    game.currentPlayer = Human;
}

void computerTurn() {
    const bool cardPressed = (hoverHand() > 0 && thisFrame.input.click == 1) || pressedHandSlot() > 0;
    if (cardPressed) playIfSoundOn(SoundId::Error);   // not the human's turn
    // Served before it lays: once its answering 7 or 8 is down, what waits is the human's, not its own.
    if (game.computerStep < LayFrame && consumeWaitingEffects(Computer)) return;
    game.computerStep++;
    if (game.computerStep == 1) chooseCard();
    if (game.computerStep == 1 && game.candidateCount > 0) noteRise(game.chosenSlot);
    turnsShown.chosenShown = game.computerStep < ChosenShownFrames && game.candidateCount > 0;
    if (game.computerStep == LayFrame) {
        mauForgotten(Human);                    // the human's "Mau" came too late
        layOrDraw();
    }
    if (game.computerStep < ComputerTurnFrames) return;
    applyEffectAndHandBack();
}
