// spoken.cpp -- the table read aloud: the deal, the hand, the open card with the wish, the suit being wished
#include "spoken.h"

#include <string>

#include "game/rules/rules.h"
#include "store/readaloud.h"

static std::string openCardText() { return "Offene Karte: " + cardName(stack[1]) + "."; }

// A wish the human is still choosing is not in force yet: the dialog says that one.
static std::string wishText() {
    if (wishInForce() == 0 || game.wishDialogOpen != 0) return "";
    return " Gew\xFCnschte Farbe: " + suitName(game.wishedSuit) + ".";
}

void sayDeal() {
    std::string text = "Neues Spiel. " + openCardText() + wishText();
    if (game.currentPlayer == Computer) text += " Der Computer beginnt.";
    sayLine(text);
    if (game.wishDialogOpen != 0) sayWishQuestion();
}

void sayHand() {
    std::string text = "Ihre Karten:";
    const int32_t count = hands.count[Human];
    for (int32_t i = 1; i <= count && i <= DeckSize; i++)
        text += (i == 1 ? " " : ", ") + cardName(hands.cards[Human][i]);
    sayLine(text + (count == 0 ? " keine." : "."));
}

void sayTable() {
    const int32_t theirs = hands.count[Computer];
    std::string text = openCardText() + wishText();
    if (game.wishDialogOpen != 0) text += " Sie w\xE4hlen die Farbe: " + suitName(game.wishedSuit) + ".";
    text += " Der Computer hat " + std::to_string(theirs) + (theirs == 1 ? " Karte." : " Karten.");
    sayLine(text);
}

void sayWishQuestion() {
    sayLine("Welche Farbe w\xFCnschen Sie sich? " + suitName(game.wishedSuit));
}

void sayWishChoice() { sayLabel(suitName(game.wishedSuit)); }
