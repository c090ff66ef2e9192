// search.cpp -- MEISTER: tries each card against many hands the other side could hold, played out by STARK
#include <algorithm>
#include <bit>

#include "strategy.h"

namespace {

// Its own generator, so that searching never moves the game's random numbers.
struct SearchRandom {
    uint64_t state = 0;
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int32_t below(int32_t n) { return int32_t((next() >> 33) % uint64_t(n)); }
};

// One card of the set, each equally likely.
int32_t pickFrom(CardSet s, SearchRandom& r) {
    for (int32_t skip = r.below(std::popcount(s)); skip > 0; skip--) s &= s - 1;
    return std::countr_zero(s);
}

// A whole game as the search imagines it; side 0 is the seat that searches. Since every lay reshuffles
// the stock, a draw takes any stock card with equal chance.
struct World {
    CardSet hand[2] = {0, 0};
    CardSet stock = 0;
    Card open;
    int32_t wish = 0;                           // 0 when no wish is in force
    Waiting waiting;                            // the effect waiting for the side to move
    int32_t toMove = 0;
    HouseRules rules;
};

Situation situationOf(const World& w) { return Situation{w.open, w.wish, w.waiting, w.rules}; }

void draw(World& w, int side, int32_t n, SearchRandom& r) {
    for (int32_t i = 0; i < n && w.stock != 0; i++) {
        const CardSet bit = CardSet(1) << pickFrom(w.stock, r);
        w.stock &= ~bit;
        w.hand[side] |= bit;
    }
}

// Lays the card; true when it was the side's last.
bool lay(World& w, int side, int32_t idx, int32_t wish) {
    const Card c = cardAt(idx);
    w.waiting = leftByLay(situationOf(w), c);
    w.stock |= cardBit(w.open);
    w.open = c;
    w.hand[side] &= ~(CardSet(1) << idx);
    w.wish = wishAfterLay(c, wish);
    w.toMove = 1 - side;
    return w.hand[side] == 0;
}

// What waits for the side is served: the 7s' cards drawn, and the turn lost to an 8. True when it was lost.
bool serve(World& w, int side, SearchRandom& r) {
    if (w.waiting.sevens > 0) draw(w, side, cardsServed(w.waiting), r);
    const bool skipped = w.waiting.skip > 0;
    w.waiting = Waiting();
    if (skipped) w.toMove = 1 - side;
    return skipped;
}

// The side draws instead of laying: one card, or by Bis eine passt until one fits. The card drawn that may be
// laid at once (by the house rules), or -1.
int32_t drawInstead(World& w, int side, SearchRandom& r) {
    for (;;) {
        const CardSet before = w.hand[side];
        draw(w, side, 1, r);
        const CardSet drawn = w.hand[side] & ~before;
        if (!drawnMayBeLaid(w.rules) || drawn == 0) return -1;
        if (drawn & layable(situationOf(w))) return std::countr_zero(drawn);
        if (w.rules.drawUntilFits == 0) return -1;
    }
}

constexpr int32_t PlayoutPlies = 200;

// Both sides play STARK without knowledge of the other hand; 1 when side 0 wins, 0 when it loses, 0.5 when stuck.
float playOut(World w, SearchRandom& r, const Tuning& t, int32_t& plies) {
    int32_t stuckTurns = 0;
    for (int32_t ply = 0; ply < PlayoutPlies; ply++, plies++) {
        const int side = w.toMove;
        if (!answers(situationOf(w), w.hand[side]) && serve(w, side, r)) continue;
        const CardSet unseen = ~w.hand[side] & ~cardBit(w.open);
        int32_t wish = 0;
        const int32_t idx = starkPickEven(w.hand[side], situationOf(w), std::popcount(w.hand[1 - side]), unseen, t, wish);
        if (idx >= 0) {
            stuckTurns = 0;
            if (lay(w, side, idx, wish)) return side == 0 ? 1.0f : 0.0f;
            continue;
        }
        if (w.stock == 0 && ++stuckTurns >= 2) return 0.5f;
        const int32_t drawn = drawInstead(w, side, r);
        if (drawn >= 0 && lay(w, side, drawn, cardAt(drawn).suit)) return side == 0 ? 1.0f : 0.0f;
        if (drawn < 0) w.toMove = 1 - side;
    }
    return 0.5f;
}

// The other hand drawn at random from the unseen cards, group by group as the draws allow; the rest is stock.
World sampleWorld(const StrategyView& v, CardSet own, bool believeDraws, SearchRandom& r) {
    World w;
    w.hand[0] = own;
    w.open = v.open;
    w.wish = v.wishedSuit;
    w.waiting = v.waiting;
    w.rules = v.rules;
    CardSet pool = unseenSet(v);
    for (int g = 1; g <= v.known.groups; g++) {
        CardSet allowed = believeDraws ? pool & ~v.known.groupLacks[g] : pool;
        if (std::popcount(allowed) < v.known.groupCount[g]) allowed = pool;
        for (int32_t i = 0; i < v.known.groupCount[g] && allowed != 0; i++) {
            const CardSet bit = CardSet(1) << pickFrom(allowed, r);
            allowed &= ~bit;
            pool &= ~bit;
            w.hand[1] |= bit;
        }
    }
    w.stock = pool;
    return w;
}

struct Option {
    int32_t idx = 0;                            // card index to lay
    int32_t wish = 0;
    float wins = 0.0f;
};

}  // namespace

uint64_t decisionSeed(uint64_t seed, int32_t decision) {
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + uint64_t(decision) * 0xD1B54A32D192ED03ull + 1;
    z = (z ^ (z >> 29)) * 0xBF58476D1CE4E5B9ull;
    return z ^ (z >> 32);
}

Choice chooseMeister(const StrategyView& v, const Tuning& t, uint64_t seed) {
    Choice ch = chooseStark(v, t);
    if (ch.slot == 0) return ch;
    const CardSet own = ownSet(v);
    const CardSet playable = own & layable(situationOf(v));
    // STARK's own choice first, so that it keeps every tie; all Buben do the same, so one of them is tried.
    Option options[16];
    int32_t count = 0;
    const int32_t starkIdx = cardIndex(v.own[ch.slot]);
    options[count++] = Option{starkIdx, ch.suit, 0.0f};
    const int32_t firstBube = (playable & bubenSet) ? std::countr_zero(playable & bubenSet) : -1;
    for (CardSet s = playable; s != 0; s &= s - 1) {
        const int32_t idx = std::countr_zero(s);
        const Card c = cardAt(idx);
        if (c.value == Bube && idx != firstBube) continue;
        for (int w = 1; w <= (c.value == Bube ? 4 : 1); w++) {
            const int32_t wish = c.value == Bube ? w : 0;
            const bool same = idx == starkIdx || (c.value == Bube && v.own[ch.slot].value == Bube);
            if (same && wish == ch.suit) continue;
            if (count < 16) options[count++] = Option{idx, wish, 0.0f};
        }
    }
    if (count == 1) return ch;
    // Play-outs until the plies played reach the budget, each sample tried with every option: small hands,
    // whose games end sooner, get more samples for the same time. The count is reproducible for a seed.
    const int32_t most = std::max(1, t.playouts / count);
    const int32_t trust = (t.ideas & UseDraws) ? std::clamp(t.trustPercent, 0, 100) : 0;
    SearchRandom dealer{seed};
    int32_t plies = 0;
    for (int32_t n = 0; n < most && (n == 0 || plies < t.plies); n++) {
        const World world = sampleWorld(v, own, dealer.below(100) < trust, dealer);
        const uint64_t playSeed = dealer.next();
        for (int32_t o = 0; o < count; o++) {
            World w = world;
            SearchRandom r{playSeed};            // the same chances for every option, so that only the card differs
            options[o].wins += lay(w, 0, options[o].idx, options[o].wish) ? 1.0f : playOut(w, r, t, plies);
        }
    }
    int32_t best = 0;
    for (int32_t o = 1; o < count; o++)
        if (options[o].wins > options[best].wins) best = o;
    for (int i = 1; i <= v.ownCount; i++)
        if (v.own[i] == cardAt(options[best].idx)) ch.slot = i;
    ch.suit = options[best].wish;
    return ch;
}
