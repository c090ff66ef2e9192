// human.cpp -- the human's turn: the card under the pointer, laying it, drawing, and choosing a wish
#include "human.h"

#include "gfx/assets.h"
#include "opponent.h"
#include "rules.h"
#include "shell/loop.h"
#include "spoken.h"
#include "store/settings.h"
#include "table.h"

int32_t hoverHand() {
    int32_t count = hands.count[Human];
    for (int32_t i = 1; i <= count && i <= DeckSize; i++) {
        int x = handX(Human, i), y = handY(i);
        bool whole = i == count || i % cardsPerColumn == 0;   // nothing covers this card
        int bottom = y + (whole ? CardHeight : cardOverlap);
        if (!pointInRect(x, y, x + CardWidth, bottom)) continue;
        if (game.wishDialogOpen == 0) {
            drawBox(x - 1, y - 1, x + CardWidth, bottom, 0x0000FF);
            Card c = hands.cards[Human][i];
            if (game.currentPlayer == Human && c.value >= 1 && c.suit >= 1) {
                drawBox(346, 199, 417, 295, 0x0000FF);
                drawImage(deckImages()[c.value][c.suit], 347, 200, DrawMode::Blended, loop.pulse + 100);
            }
        }
        return i;
    }
    return 0;
}

static void layClickedCard(int32_t slot) {
    loop.input.click = 0;                       // the computer's turn must not see this click
    Card laid = hands.cards[Human][slot];
    if (!playCard(Human, slot)) return;
    game.humanWish = 0;                         // any card laid serves the wish in force
    game.computerWish = 0;
    logMove("Der Spieler legt die Karte " + cardName(laid) + ".");
    opponentSawLay(Human, laid);
    if (laid.value != Bube) game.currentPlayer = Computer;
    if (laid.value == Seven) game.drawTwoPending = 1;
    if (laid.value == Eight) game.skipPending = 1;
    if (laid.value == Bube) {
        game.humanWish = 1;
        game.wishedSuit = Herz;
        game.wishDialogOpen = 1;
        if (hands.count[Human] > 0) sayWishQuestion();   // a Bube laid last wins: no wish to ask for
    }
}

void humanTurn(int32_t& tableAction) {
    if (consumeWaitingEffects(Human)) return;
    bool choosingWish = game.wishDialogOpen != 0;   // then only the dialog's buttons act
    if (tableAction == DrawPressed) {
        if (game.drawBlocked == 0 && !choosingWish) {
            logMove("Der Spieler zieht eine Karte, da er keine Karte legen kann/m\xF6" "chte.");
            drawCards(Human, 1);
            opponentSawDraw(Human, 1);
            game.currentPlayer = Computer;
            loop.input.click = 0;               // nor this one, when a card of a long hand lies under ZIEHEN
        }
        tableAction = NoAction;                 // a press that may not draw is dropped, not kept
        if (game.currentPlayer == Computer) return;
    }
    int32_t slot = hoverHand();
    if (slot > 0 && loop.input.click == 1 && !choosingWish) layClickedCard(slot);
}

void wishDialogActions(int32_t& tableAction) {
    switch (tableAction) {
    case NextSuit:
        game.wishedSuit = game.wishedSuit % 4 + 1;
        sayWishChoice();
        break;
    case PreviousSuit:
        game.wishedSuit = (game.wishedSuit + 2) % 4 + 1;
        sayWishChoice();
        break;
    case ConfirmWish:
        logMove("Der Spieler w\xFCnscht sich die Farbe " + suitName(game.wishedSuit) + ".");
        game.currentPlayer = Computer;
        game.wishDialogOpen = 0;
        break;
    default: return;
    }
    tableAction = NoAction;
}
