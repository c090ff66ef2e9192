// normal.cpp -- NORMAL, the game's old computer: the highest card that fits, a Bube only when nothing else does
#include <bit>

#include "strategy.h"

// The suit held most besides Buben, the lowest among equals; fallback when rest holds none.
int32_t mostHeldSuit(CardSet rest, int32_t fallback) {
    int32_t suit = fallback, most = 0;
    for (int s = 1; s <= 4; s++) {
        const int32_t n = int32_t(std::popcount(rest & suitSet(s) & ~bubenSet));
        if (n > most) most = n, suit = s;
    }
    return suit;
}

// Of the cards that fit, the first of the highest value that is no Bube; the first Bube when only Buben fit,
// with the wish for the suit held most besides it, or its own suit when nothing else is held.
Choice chooseNormal(const StrategyView& v) {
    Choice ch;
    const CardSet fits = layable(situationOf(v));
    int32_t best = 0;
    bool otherThanBube = false;
    for (int i = 1; i <= v.ownCount; i++) {
        const Card c = v.own[i];
        if (c.value >= 1 && c.suit >= 1 && (fits & cardBit(c)) && c.value != Bube) otherThanBube = true;
    }
    for (int i = 1; i <= v.ownCount; i++) {
        const Card c = v.own[i];
        if (c.value < 1 || c.suit < 1 || (fits & cardBit(c)) == 0) continue;
        if (!otherThanBube) {
            ch.slot = i;
            break;
        }
        if (c.value != Bube && c.value > best) ch.slot = i, best = c.value;
    }
    if (ch.slot == 0 || v.own[ch.slot].value != Bube) return ch;
    const Card laid = v.own[ch.slot];
    ch.suit = mostHeldSuit(ownSet(v) & ~cardBit(laid), laid.suit);
    return ch;
}
