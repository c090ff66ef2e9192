// spoken.cpp -- the table read aloud: the deal, the hand, the open card with the wish, the suit being wished
#include "spoken.h"

#include "game/rules/rules.h"
#include "store/readaloud.h"
#include "store/rule_names.h"
#include "table.h"
#include "text/texts.h"

// A wish the human is still choosing is not in force yet: the dialog says that one.
static void addOpenCardAndWish(Sentence& line) {
    addSentence(line, fill<TextId::OpenCard>(cardName(stack[1])));
    if (wishInForce() != 0 && game.wishDialogOpen == 0)
        addSentence(line, fill<TextId::WishedSuit>(suitName(game.wishedSuit)));
}

Sentence houseRulesTold() {
    if (!anyHouseRule(game.rules)) return Sentence();
    return fill<TextId::HouseRulesInForce>(switchesNamed(game.rules));
}

void sayDeal() {
    Sentence line = fill<TextId::NewGame>();
    if (anyHouseRule(game.rules)) addSentence(line, houseRulesTold());
    addOpenCardAndWish(line);
    // Only the computer's start is announced.
    if (game.currentPlayer == Computer) addSentence(line, text(TextId::ComputerBegins));
    sayLine(line);
    // Follows as a line of its own, because addOpenCardAndWish leaves out a wish still being
    // chosen.
    if (game.wishDialogOpen != 0) sayWishQuestion();
}

void sayHand() {
    const int32_t count = hands.count[Human];
    if (count == 0) return sayLine(text(TextId::YourCardsNone));
    Sentence cards;
    for (int32_t place = 1; place <= count && place <= DeckSize; place++) {
        if (place > 1) append(cards, text(TextId::CardListGap));
        // Hand slots keep the order received, so shownSlot finds the slot that belongs to each
        // shown place.
        append(cards, cardName(hands.cards[Human][shownSlot(place)]));
    }
    sayLine(fill<TextId::YourCards>(cards));
}

void sayTable() {
    const int32_t theirs = hands.count[Computer];
    Sentence line;
    addOpenCardAndWish(line);
    // Fills in for the wish that addOpenCardAndWish holds back while the dialog is open, so the
    // suit is told once, as chosen or as in force.
    if (game.wishDialogOpen != 0) addSentence(line, fill<TextId::YouChooseSuit>(suitName(game.wishedSuit)));
    // A single card takes its own sentence; 0 uses the general one.
    addSentence(line, theirs == 1 ? fill<TextId::ComputerHoldsOne>(theirs) : fill<TextId::ComputerHolds>(theirs));
    sayLine(line);
}

void sayWishQuestion() {
    Sentence line = fill<TextId::WishQuestion>();
    // At the start of a game with an open Bube this is Herz, as startTurnState sets it.
    addSentence(line, suitName(game.wishedSuit));
    sayLine(line);
}

// The suit's name alone, without repeating the question.
void sayWishChoice() { sayLabel(suitName(game.wishedSuit)); }
