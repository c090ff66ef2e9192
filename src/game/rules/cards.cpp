// cards.cpp -- building, shuffling and dealing the deck; drawing and laying cards; card names and points
#include "cards.h"

#include "platform/chance.h"
#include "text/texts.h"

// Holds the one deck as values in fixed slots counted from 1: the open card and the stock in
// stack, the rest in the two hands. A game runs buildDeck, shuffleStack and dealHands in that
// order; then drawFromStock takes cards from slot 2 on, and layCard puts a hand's card on slot 1
// and mixes the old open card into the stock. Occupied slots stay gapless from the front, which
// drawing and laying rely on.
CardStack stack;
Hands hands;

void resetCards() {
    stack = CardStack();
    hands = Hands();
}

void buildDeck() {
    // Values run fastest, suits change every eight slots: k = 9 gives value 1 of suit 2, k = 32
    // value 8 of suit 4.
    for (int k = 1; k <= DeckSize; k++) stack[k] = Card{(k - 1) % 8 + 1, (k - 1) / 8 + 1};
}

// A random 0.5 gives slot 17; the clamp keeps a result of 1.0 from reaching slot 33.
static int randomSlot() { return std::clamp(int(randomUnit() * DeckSize) + 1, 1, int(DeckSize)); }

void shuffleStack() {
    for (int step = 0; step < 50; step++) {
        int p1 = randomSlot();
        int p2 = randomSlot();
        // Empty slots never swap, so the occupied ones stay together at the front.
        if (stack[p1].value > 0 && stack[p2].value > 0) std::swap(stack[p1], stack[p2]);
    }
}

void dealHands(int32_t asked) {
    const int n = cardsDealt(asked);
    int from = 1;
    for (int i = 1; i <= n; i++) {
        hands.cards[Human][i] = stack[from];
        stack[from++] = Card();
        hands.cards[Computer][i] = stack[from];
        stack[from++] = Card();
    }
    // With n = 5, slots 11..32 move down to 1..22. Going upwards reads each slot before it is
    // overwritten.
    for (int k = 2 * n + 1; k <= DeckSize; k++) stack[k - 2 * n] = stack[k];
    for (int k = DeckSize + 1 - 2 * n; k <= DeckSize; k++) stack[k] = Card();
    // Before a deal the counts follow the settings; setting them here too means a hand never claims a card it
    // was not dealt, whatever happened to the settings in between.
    hands.count[Human] = n;
    hands.count[Computer] = n;
}

// Clamped so that loops over a hand stay within its slots even when the count is out of range.
static int32_t heldCount(PlayerId player) { return std::clamp(hands.count[player], int32_t(0), DeckSize); }

bool drawFromStock(PlayerId player, int32_t count) {
    // The open card is not part of the stock and is never drawn.
    const int stock = stackCount() - 1;
    if (stock < 1) return false;
    const int old = heldCount(player);
    // With one card left in the stock a draw of two takes that one: a hand never receives an empty slot.
    const int take = std::min({std::max(count, int32_t(0)), stock, DeckSize - old});
    for (int i = 1; i <= take; i++) hands.cards[player][old + i] = stack[i + 1];
    hands.count[player] = old + take;
    // The stock closes up behind the open card: after a draw of two, slot 4 moves to slot 2, and
    // the last two slots are cleared.
    for (int i = 2; i <= DeckSize - take; i++) stack[i] = stack[i + take];
    for (int i = DeckSize - take + 1; i <= DeckSize; i++) stack[i] = Card();
    return true;
}

// Legality is not checked here; layIfLegal does that first. A slot outside the held cards changes
// nothing.
void layCard(PlayerId player, int32_t slot) {
    const int held = heldCount(player);
    if (slot < 1 || slot > held) return;
    hands.count[player] = held - 1;
    int behind = 2;
    while (behind <= DeckSize && stack[behind].value != 0) behind++;
    if (behind <= DeckSize && stack[1].value != 0) stack[behind] = stack[1];
    // With slot 1 empty the shuffle passes over it, so only the stock is mixed and the laid card
    // can then go on top.
    stack[1] = Card();
    shuffleStack();
    stack[1] = hands.cards[player][slot];
    // The later cards move up one, which keeps the order received and leaves no gap.
    for (int i = slot; i < DeckSize; i++) hands.cards[player][i] = hands.cards[player][i + 1];
    hands.cards[player][DeckSize] = Card();
}

void emptyHands() {
    for (int p = Human; p <= Computer; p++)
        for (int i = 1; i <= DeckSize; i++) hands.cards[p][i] = Card();
}

int32_t cardsIn(const CardStack& s) {
    int32_t n = 0;
    for (int k = 1; k <= DeckSize; k++)
        if (s[k].value != 0) n++;
    return n;
}

int32_t stackCount() { return cardsIn(stack); }

int32_t cardPoints(Card c) {
    switch (c.value) {
    case Seven: return 7;
    case Eight: return 8;
    case Nine: return 9;
    case Ten: return 10;
    case Bube: return 20;
    case Dame: return 10;
    case Koenig: return 10;
    case As: return 11;
    default: return 0;
    }
}

// After emptyHands the counts still stand, but the empty slots add 0 points.
int32_t handPoints(PlayerId player) {
    int32_t sum = 0;
    for (int i = 1; i <= heldCount(player); i++) sum += cardPoints(hands.cards[player][i]);
    return sum;
}

int32_t findWinner() {
    // The human is asked first, so two empty hands count as the human's win.
    if (hands.count[Human] <= 0) return Human;
    if (hands.count[Computer] <= 0) return Computer;
    return 0;
}

// Both tables must keep the order of Suit and CardValue, as the names are looked up by number
// minus 1.
static constexpr TextId suitTexts[] = {TextId::SuitHerz, TextId::SuitKaro, TextId::SuitPik, TextId::SuitKreuz};
static constexpr TextId valueTexts[] = {TextId::ValueSeven, TextId::ValueEight, TextId::ValueNine, TextId::ValueTen,
                                        TextId::ValueBube,  TextId::ValueDame,  TextId::ValueKoenig, TextId::ValueAs};

std::string suitName(int32_t suit) {
    return suit >= Herz && suit <= Kreuz ? std::string(text(suitTexts[suit - 1])) : "";
}

std::string valueName(int32_t value) {
    return value >= Seven && value <= As ? std::string(text(valueTexts[value - 1])) : "";
}

// A card without a suit or a value is named by the half it has.
std::string cardName(Card c) {
    const Sentence filled = fill<TextId::CardName>(suitName(c.suit), valueName(c.value));
    const std::string_view name = filled;
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(name.substr(first, name.find_last_not_of(' ') - first + 1));
}
