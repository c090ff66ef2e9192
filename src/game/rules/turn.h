// turn.h -- the turn engine: what may be laid, what a laid card leaves waiting for the other side, what that
// costs whoever is served it, and when it may be answered instead, under the house rules in force. Over plain
// values, so that the game's table, the duel's and MEISTER's imagined ones all play by the same rules.
#pragma once

#include <cstdint>

#include "cardset.h"
#include "house_rules.h"

// What the last card laid left for the player whose turn it is.
struct Waiting {
    int32_t sevens = 0;                         // 7s laid one on another and not yet served: two cards each
    int32_t skip = 0;                           // an 8, or an As by Ass setzt aus: the player misses the turn
    bool operator==(const Waiting&) const = default;
};

// All the rules need to know of a table besides the hands: the open card, the wish in force, what waits.
struct Situation {
    Card open;
    int32_t wish = 0;                           // the wished suit in force, 0 for none
    Waiting waiting;
    HouseRules rules;
};

// The plain rule: under a wish the wished suit, else the open card's suit or value; Buben always.
constexpr CardSet layableOn(Card open, int32_t wish) {
    if (wish >= 1 && wish <= 4) return bubenSet | suitSet(wish);
    if (open.value < 1 || open.suit < 1) return bubenSet;
    return bubenSet | suitSet(open.suit) | valueSet(open.value);
}

// The cards that may be laid now. A waiting 7 or 8 that may be answered (7er addieren, 8er weitergeben) is
// answered by its own value alone, a Bube not; Kein Bube auf Bube keeps Buben off an open Bube.
CardSet layable(const Situation& s);
// True when the waiting effect may be answered by a card instead of being served at the turn's start.
bool answerable(const Situation& s);
// True when the player, holding own, answers what waits rather than being served it.
bool answers(const Situation& s, CardSet own);
constexpr int32_t cardsServed(const Waiting& w) { return 2 * w.sevens; }
// What the card laid leaves for the other side: a 7 adds two to the draw an answered 7 left, an 8 (an As by
// Ass setzt aus) skips it; any other card leaves nothing.
Waiting leftByLay(const Situation& s, Card laid);
// The wish in force after the card is laid: a Bube's wish, else none.
constexpr int32_t wishAfterLay(Card laid, int32_t wish) { return laid.value == Bube ? wish : 0; }
// A drawn card may be laid at once (Gezogene Karte legen, Bis eine passt).
constexpr bool drawnMayBeLaid(const HouseRules& r) { return r.layDrawnCard != 0 || r.drawUntilFits != 0; }
// The points a win scores: double when its last card was a Bube and the switch is on.
constexpr int32_t winPoints(int32_t points, Card last, const HouseRules& r) {
    return r.bubeLastDouble != 0 && last.value == Bube ? 2 * points : points;
}
// Mau sagen: laying down to one card calls for "Mau"; the penalty for not saying it in time.
constexpr bool mauDue(const HouseRules& r, int32_t cardsLeft) { return r.sayMau != 0 && cardsLeft == 1; }
constexpr int32_t MauPenalty = 2;
