// cards.h -- the 32 cards, the stack they lie in, the two hands, and the moves between them
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/slots.h"

enum PlayerId : int32_t { Human = 1, Computer = 2 };

enum CardValue : int32_t { Seven = 1, Eight = 2, Nine = 3, Ten = 4, Bube = 5, Dame = 6, Koenig = 7, As = 8 };
enum Suit : int32_t { Herz = 1, Karo = 2, Pik = 3, Kreuz = 4 };

constexpr int32_t DeckSize = 32;
constexpr int32_t MaxCardsAtStart = 8;          // 2 x 8 + 1 open card still leaves a stock

struct Card {
    int32_t value = 0;                          // CardValue 1..8, 0 for an empty slot
    int32_t suit = 0;                           // Suit 1..4, 0 for an empty slot
    bool operator==(const Card&) const = default;
};

// A card of the deck, not an empty slot or a value a damaged state could hold.
constexpr bool realCard(Card c) { return c.value >= 1 && c.value <= 8 && c.suit >= 1 && c.suit <= 4; }

using CardStack = Slots<Card, DeckSize>;        // slot 1 is the open card, the stock follows from slot 2
using Hand = Slots<Card, DeckSize>;

struct Hands {
    Slots<Hand, 2> cards;                       // cards[PlayerId][slot], slots 1..count in order received
    Slots<int32_t, 2> count;                    // cards[p][1..count[p]] are held, the rest empty
};

extern CardStack stack;
extern Hands hands;

// The cards each hand gets when `asked` are wanted, as the deal can honour it: 0..8.
constexpr int32_t cardsDealt(int32_t asked) { return std::clamp(asked, int32_t(0), MaxCardsAtStart); }

void buildDeck();
void shuffleStack();
void dealHands(int32_t asked);                  // cardsDealt(asked) to each hand, and the counts set to that
// The top `count` cards of the stock, or what it has; false when it has none and nothing is drawn.
bool drawFromStock(PlayerId player, int32_t count);
void layCard(PlayerId player, int32_t slot);
void emptyHands();                              // all 64 hand slots empty; the counts stay
int32_t cardsIn(const CardStack& s);            // the occupied slots, the open card among them
int32_t stackCount();                           // cardsIn(stack)
int32_t cardPoints(Card c);
int32_t handPoints(PlayerId player);
int32_t findWinner();                           // PlayerId whose hand is empty first, 0 while both hold cards
std::string suitName(int32_t suit);
std::string valueName(int32_t value);
std::string cardName(Card c);
void resetCards();
