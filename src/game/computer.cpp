// computer.cpp -- the computer's turn: 142 frames to choose, show, lay or draw, and hand back
#include "computer.h"

#include "gfx/assets.h"
#include "human.h"
#include "opponent.h"
#include "rules.h"
#include "store/settings.h"
#include "store/sound.h"
#include "ui/frame.h"

void countSuits() {
    for (int s = 1; s <= 4; s++) game.suitCounts[s] = 0;
    for (int32_t i = 1; i <= hands.count[Computer]; i++) {
        Card c = hands.cards[Computer][i];
        if (i != game.chosenSlot && c.value != Bube && c.suit >= 1 && c.suit <= 4) game.suitCounts[c.suit]++;
    }
}

int32_t findCandidates() {
    for (int i = 1; i <= DeckSize; i++) game.candidates[i] = 0;
    game.candidateCount = 0;
    game.chosenSlot = 0;
    game.chosenValue = 0;
    int32_t buben = 0;
    for (int32_t i = 1; i <= hands.count[Computer]; i++) {
        Card c = hands.cards[Computer][i];
        if (!canPlay(c)) continue;
        game.candidates[i] = c.value;
        game.candidateCount++;
        if (c.value == Bube) buben++;
    }
    return buben;
}

// The suit the computer holds most of, besides the Bube it lays; the lowest suit among equals.
static void planWish() {
    countSuits();
    int32_t best = 0;
    game.plannedSuit = hands.cards[Computer][game.chosenSlot].suit;   // nothing but Buben: the laid one's suit
    for (int s = 1; s <= 4; s++)
        if (game.suitCounts[s] > best) {
            best = game.suitCounts[s];
            game.plannedSuit = s;
        }
}

void chooseCard() {
    if (opponent.level != Normal) return chooseByStrategy();
    const int32_t count = hands.count[Computer];
    const int32_t buben = findCandidates();
    if (game.candidateCount == 0) return;
    bool onlyBuben = buben == game.candidateCount;
    for (int32_t i = 1; i <= count; i++) {
        if (onlyBuben && game.candidates[i] == Bube) {
            game.chosenSlot = i;
            planWish();
            return;
        }
        if (game.candidates[i] > game.chosenValue && game.candidates[i] != Bube) {
            game.chosenSlot = i;
            game.chosenValue = game.candidates[i];
        }
    }
}

static void layOrDraw() {
    if (game.candidateCount > 0) {
        Card laid = hands.cards[Computer][game.chosenSlot];
        playCard(Computer, game.chosenSlot);
        logMove("Der Computer legt die Karte " + cardName(laid) + ".");
        if (game.wishDialogOpen == 0) {
            game.humanWish = 0;
            game.computerWish = 0;
        }
    } else {
        drawCards(Computer, 1);
        logMove("Der Computer zieht eine Karte.");
    }
}

static void applyEffectAndHandBack() {
    if (game.candidateCount > 0) {
        switch (game.candidates[game.chosenSlot]) {
        case Seven: game.drawTwoPending = 1; break;
        case Eight: game.skipPending = 1; break;
        case Bube:
            game.computerWish = 1;
            game.wishedSuit = game.plannedSuit;
            logMove("Der Computer w\xFCnscht sich die Farbe " + suitName(game.wishedSuit) + ".");
            break;
        default: break;
        }
    }
    game.computerStep = 0;
    game.drawBlocked = 0;
    game.currentPlayer = Human;
}

void computerTurn() {
    const bool cardPressed = (hoverHand() > 0 && loop.input.click == 1) || pressedHandSlot() > 0;
    if (cardPressed && settings.soundOn != 0) playSound(SoundId::Error);   // not the human's turn
    if (consumeWaitingEffects(Computer)) return;
    game.computerStep++;
    if (game.computerStep == 1) chooseCard();
    if (game.computerStep < 140 && game.candidateCount > 0) {
        Card c = hands.cards[Computer][game.chosenSlot];
        drawBox(346, 199, 418, 296, 0x0000FF);
        if (c.value >= 1 && c.suit >= 1) drawImage(deckImages()[c.value][c.suit], 347, 200, DrawMode::Blended, loop.pulse + 100);
    }
    if (game.computerStep == 141) layOrDraw();
    if (game.computerStep <= 141) return;
    applyEffectAndHandBack();
}
