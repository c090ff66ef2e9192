// hint.cpp -- the hint: the card STARK would lay from the human's seat, or ZIEHEN, and its sentence said
#include "hint.h"

#include <algorithm>

#include "game/rules/rules.h"
#include "store/readaloud.h"
#include "store/settings.h"
#include "text/texts.h"

Hint hint;

void resetHint() { hint = Hint(); }

// A fresh Knowledge: the human is told nothing the computer saw, only the count of its cards.
Choice hintChoice() {
    const StrategyView view = seatView(Human, hands, stack, situationNow(), Knowledge());
    const Choice choice = chooseStark(view, Tuning());
    if (choice.slot < 1 || choice.slot > view.ownCount || canPlay(view.own[choice.slot]) == 0) return Choice();
    return choice;
}

bool mayAskHint() { return game.gameInProgress != 0 && game.currentPlayer == Human && game.wishDialogOpen == 0; }

bool hintHoldsHand() {
    if (hands.count[Human] != hint.count) return false;
    for (int32_t i = 1; i <= std::min(hint.count, DeckSize); i++)
        if (!(hands.cards[Human][i] == hint.hand[i])) return false;
    return true;
}

void askHint() {
    if (!mayAskHint()) return;
    const Choice choice = hintChoice();
    hint.shown = true;
    hint.slot = choice.slot;
    hint.hand = hands.cards[Human];
    hint.count = hands.count[Human];
    if (choice.slot > 0) sayLine(fill<TextId::HintCard>(cardName(hands.cards[Human][choice.slot])));
    else sayLine(text(TextId::HintDraw));
}
