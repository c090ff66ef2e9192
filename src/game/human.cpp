// human.cpp -- the human's turn: the card under the pointer, laying it, drawing, and choosing a wish
#include "human.h"

#include <algorithm>

#include "game/rules/rules.h"
#include "motion.h"
#include "moves.h"
#include "opponent.h"
#include "platform/keys.h"
#include "spoken.h"
#include "store/settings.h"
#include "store/sound.h"
#include "table.h"
#include "text/texts.h"
#include "ui/focus.h"
#include "ui/frame.h"
#include "views/view.h"

int32_t hoverHand() {
    const int32_t slot = handSlotUnderPointer();
    if (game.wishDialogOpen == 0 && !motion.held.dragging) notePointed(slot);
    return slot;
}

// The view shows a card refused its own way; the error sound is the rules' as ever.
static void refuseCard(Card tried) {
    view().cardRefused(tried);
    heldCardRefused();
}

static void layClickedCard(int32_t slot) {
    thisFrame.input.click = 0;                       // the computer's turn must not see this click
    const Card laid = hands.cards[Human][slot];
    if (!layFromHand(Human, slot)) return refuseCard(laid);
    if (laid.value != Bube) game.currentPlayer = Computer;
    applyLaidCard(Human, laid.value, Herz);     // the dialog shows Herz first
}

int32_t pressedHandSlot() {
    const int32_t id = focus.id;
    return id < 0 && focusPressed(id) ? shownSlot(-id) : 0;
}

// ZIEHEN draws a card, by Bis eine passt until one fits; a drawn card that fits and may be laid at once
// (Gezogene Karte legen, Bis eine passt) waits for the human to lay it, and ZIEHEN then passes.
static void drawOrPass() {
    thisFrame.input.click = 0;                  // nor this one, when a card of a long hand lies under ZIEHEN
    if (game.drawnToLay != 0) {
        game.drawnToLay = 0;
        logMove(text(TextId::PlayerKeepsDrawn));
        game.currentPlayer = Computer;
        return;
    }
    for (;;) {
        logMove(text(TextId::PlayerDraws));
        game.currentPlayer = Computer;          // first, so the card drawn flies to a hand no longer raised to lay
        const int32_t held = hands.count[Human];
        drawCards(Human, 1);
        opponentSawDraw(Human, 1);
        const int32_t slot = hands.count[Human];
        if (!drawnMayBeLaid(game.rules) || slot == held || slot > DeckSize || !realCard(hands.cards[Human][slot])) return;
        if (canPlay(hands.cards[Human][slot])) {
            game.currentPlayer = Human;
            game.drawnToLay = slot;
            return;
        }
        if (game.rules.drawUntilFits == 0 || stackCount() <= 1) return;
    }
}

void humanTurn(int32_t& tableAction) {
    if (consumeWaitingEffects(Human)) return;
    bool choosingWish = game.wishDialogOpen != 0;   // then only the dialog's buttons act
    if (tableAction == DrawPressed && game.drawBlocked == 0 && !choosingWish && answersWaiting(Human)) {
        tableAction = NoAction;                 // a 7 or an 8 the human could answer: drawing takes it instead
        thisFrame.input.click = 0;
        if (serveWaiting(Human)) return;
    }
    if (tableAction == DrawPressed) {
        if (game.drawBlocked == 0 && !choosingWish) drawOrPass();
        tableAction = NoAction;                 // a press that may not draw is dropped, not kept
        if (game.currentPlayer == Computer) return;
    }
    const int32_t slot = view().handSlotLaid(hoverHand(), !choosingWish);   // on the press, or on its release
    if (slot > 0 && !choosingWish) layClickedCard(slot);
    else if (int32_t keyed = pressedHandSlot(); keyed > 0 && !choosingWish) layClickedCard(keyed);
}

void humanSaysMau() {
    const bool due = game.mauOwed == Human;
    sayMau(Human);
    playIfSoundOn(due ? SoundId::Click : SoundId::Error);
}

static bool keyIs(const char* key) { return thisFrame.input.key == key; }

// The slot an arrow, Home or End selects from `at` in a hand of `count`: Left and Right step through the
// hand and wrap, Up and Down go to the same row of the column before or after.
static int32_t handSlotForKey(int32_t at, int32_t count) {
    if (!keyIs(HomeKey) && !keyIs(EndKey) && !keyIs(LeftKey) && !keyIs(RightKey) && !keyIs(UpKey) && !keyIs(DownKey))
        return -1;
    if (at == 0) return 1;
    if (!focus.shown) return at;                // the first key shows which card is selected
    if (keyIs(HomeKey)) return 1;
    if (keyIs(EndKey)) return count;
    if (keyIs(RightKey)) return at % count + 1;
    if (keyIs(LeftKey)) return at == 1 ? count : at - 1;
    if (keyIs(DownKey)) return at + cardsPerColumn <= count ? at + cardsPerColumn
                              : (at - 1) / cardsPerColumn < (count - 1) / cardsPerColumn ? count : at;
    return at > cardsPerColumn ? at - cardsPerColumn : at;   // Up
}

void runTableKeys() {
    if (keyIs(HKey) || keyIs(OKey)) {           // the hand, or the open card, the wish and the computer's count
        if (keyIs(HKey)) sayHand();
        else sayTable();
        thisFrame.input.key.clear();
        return;
    }
    if (keyIs(ZKey)) pressControl(ZiehenId);
    if (keyIs(MKey) && game.rules.sayMau != 0) {   // Mau, in the human's turn or the computer's
        humanSaysMau();
        thisFrame.input.key.clear();
        return;
    }
    if (view().runTableKeys()) return;          // the hint, the wish dialog's or panel's keys
    const int32_t count = std::min(hands.count[Human], int32_t(DeckSize));
    const int32_t at = focus.id < 0 && -focus.id <= count ? -focus.id : 0;
    const int32_t to = count > 0 ? handSlotForKey(at, count) : -1;
    if (to < 0) return;
    moveFocusTo(handCardId(to));
    thisFrame.input.key.clear();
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
        logMove(fill<TextId::WishesSuit>(text(TextId::ThePlayer), suitName(game.wishedSuit)));
        game.currentPlayer = Computer;
        game.wishDialogOpen = 0;
        break;
    default: return;
    }
    tableAction = NoAction;
}
