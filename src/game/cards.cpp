// cards.cpp -- building, shuffling and dealing the deck; drawing and laying cards; card names and points
#include "cards.h"

#include <algorithm>

#include "platform/display.h"
#include "rules.h"
#include "store/settings.h"
#include "store/sound.h"

CardStack stack;
Hands hands;

void resetCards() {
    stack = CardStack();
    hands = Hands();
}

void buildDeck() {
    for (int k = 1; k <= DeckSize; k++) stack[k] = Card{(k - 1) % 8 + 1, (k - 1) / 8 + 1};
}

static int randomSlot() { return std::clamp(int(randomUnit() * DeckSize) + 1, 1, int(DeckSize)); }

void shuffleStack() {
    for (int step = 0; step < 50; step++) {
        int p1 = randomSlot();
        int p2 = randomSlot();
        if (stack[p1].value > 0 && stack[p2].value > 0) std::swap(stack[p1], stack[p2]);
    }
}

int32_t cardsToDeal() { return std::clamp(settings.cardsAtStart, int32_t(0), MaxCardsAtStart); }

// The deal takes its card counts from the settings, set at every load and save. A game that has been
// dealt keeps its own counts: the hands still hold their cards, also after the game was left for another
// screen. The settings live below the game, so they call this through their hook.
static void setCardCounts() {
    if (game.gameInProgress != 0) return;
    hands.count[Human] = cardsToDeal();
    hands.count[Computer] = cardsToDeal();
}
[[maybe_unused]] static const bool countsFollowSettings = (afterSettingsChange = setCardCounts, true);

void dealCards() {
    const int n = cardsToDeal();
    int from = 1;
    for (int i = 1; i <= n; i++) {
        hands.cards[Human][i] = stack[from];
        stack[from++] = Card();
        hands.cards[Computer][i] = stack[from];
        stack[from++] = Card();
    }
    for (int k = 2 * n + 1; k <= DeckSize; k++) stack[k - 2 * n] = stack[k];
    for (int k = DeckSize + 1 - 2 * n; k <= DeckSize; k++) stack[k] = Card();
    // The load already set the counts to this number; keeping them here too means a hand never
    // claims a card it was not dealt, whatever happened to the settings in between.
    hands.count[Human] = n;
    hands.count[Computer] = n;
}

static int32_t heldCount(PlayerId player) { return std::clamp(hands.count[player], int32_t(0), DeckSize); }

void drawCards(PlayerId player, int32_t count) {
    const int stock = stackCount() - 1;
    if (stock < 1) {
        if (settings.soundOn != 0) playSound(SoundId::Error);
        return;
    }
    if (settings.soundOn != 0) playSound(SoundId::Swash);
    const int old = heldCount(player);
    // With one card left in the stock a draw of two takes that one: a hand never receives an empty slot.
    const int take = std::min({std::max(count, int32_t(0)), stock, DeckSize - old});
    for (int i = 1; i <= take; i++) hands.cards[player][old + i] = stack[i + 1];
    hands.count[player] = old + take;
    for (int i = 2; i <= DeckSize - take; i++) stack[i] = stack[i + take];
    for (int i = DeckSize - take + 1; i <= DeckSize; i++) stack[i] = Card();
}

void layCard(PlayerId player, int32_t slot) {
    const int held = heldCount(player);
    if (slot < 1 || slot > held) return;
    hands.count[player] = held - 1;
    int behind = 2;
    while (behind <= DeckSize && stack[behind].value != 0) behind++;
    if (behind <= DeckSize && stack[1].value != 0) stack[behind] = stack[1];
    stack[1] = Card();
    shuffleStack();
    stack[1] = hands.cards[player][slot];
    for (int i = slot; i < DeckSize; i++) hands.cards[player][i] = hands.cards[player][i + 1];
    hands.cards[player][DeckSize] = Card();
}

void emptyHands() {
    for (int p = Human; p <= Computer; p++)
        for (int i = 1; i <= DeckSize; i++) hands.cards[p][i] = Card();
}

int32_t stackCount() {
    int32_t n = 0;
    for (int k = 1; k <= DeckSize; k++)
        if (stack[k].value != 0) n++;
    return n;
}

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

int32_t handPoints(PlayerId player) {
    int32_t sum = 0;
    for (int i = 1; i <= heldCount(player); i++) sum += cardPoints(hands.cards[player][i]);
    return sum;
}

int32_t findWinner() {
    if (hands.count[Human] <= 0) return Human;
    if (hands.count[Computer] <= 0) return Computer;
    return 0;
}

std::string suitName(int32_t suit) {
    switch (suit) {
    case Herz: return "Herz";
    case Karo: return "Karo";
    case Pik: return "Pik";
    case Kreuz: return "Kreuz";
    default: return "";
    }
}

std::string valueName(int32_t value) {
    switch (value) {
    case Seven: case Eight: case Nine: case Ten: return std::to_string(value + 6);
    case Bube: return "Bube";
    case Dame: return "Dame";
    case Koenig: return "K\xF6nig";
    case As: return "As";
    default: return "";
    }
}

std::string cardName(Card c) {
    std::string name = suitName(c.suit) + " " + valueName(c.value);
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}
