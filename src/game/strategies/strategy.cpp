// strategy.cpp -- what a seat may know of the game, and STARK's choice on that view
#include "strategy.h"

#include <algorithm>
#include <bit>

static int32_t setSize(CardSet s) { return int32_t(std::popcount(s)); }

static int32_t knownTotal(const Knowledge& k) {
    int32_t total = 0;
    for (int g = 1; g <= k.groups; g++) total += k.groupCount[g];
    return total;
}

// Neighbouring groups with the same mask are one group; empty groups go.
static void tidy(Knowledge& k) {
    int32_t kept = 0;
    for (int g = 1; g <= k.groups; g++) {
        if (k.groupCount[g] <= 0) continue;
        if (kept > 0 && k.groupLacks[kept] == k.groupLacks[g]) {
            k.groupCount[kept] += k.groupCount[g];
            continue;
        }
        kept++;
        k.groupCount[kept] = k.groupCount[g];
        k.groupLacks[kept] = k.groupLacks[g];
    }
    for (int g = kept + 1; g <= k.groups; g++) k.groupCount[g] = 0, k.groupLacks[g] = 0;
    k.groups = kept;
}

void knowNewGame(Knowledge& k, int32_t otherCount) {
    k = Knowledge();
    fitKnowledge(k, otherCount);
}

void fitKnowledge(Knowledge& k, int32_t otherCount) {
    const int32_t wanted = std::clamp(otherCount, int32_t(0), DeckSize);
    int32_t extra = wanted - knownTotal(k);
    if (extra > 0 && k.groups < DeckSize) {
        k.groups++;
        k.groupCount[k.groups] = extra;
        k.groupLacks[k.groups] = 0;
    }
    for (int g = k.groups; g >= 1 && extra < 0; g--) {   // cards gone unseen leave the newest groups first
        int32_t take = std::min(k.groupCount[g], -extra);
        k.groupCount[g] -= take;
        extra += take;
    }
    tidy(k);
}

void knowOtherLaid(Knowledge& k, Card c) {
    const CardSet bit = cardBit(c);
    for (int g = 1; g <= k.groups; g++)
        if ((k.groupLacks[g] & bit) == 0 && k.groupCount[g] > 0) {
            k.groupCount[g]--;
            tidy(k);
            return;
        }
    // No group could hold it: an earlier draw was made by choice, so what the draws told is void.
    const int32_t misled = k.misled + 1, left = knownTotal(k) - 1;
    const Card faced = k.faced;
    const int32_t facedWish = k.facedWish;
    k = Knowledge();
    k.misled = misled;
    k.faced = faced;
    k.facedWish = facedWish;
    fitKnowledge(k, left);
}

void knowOtherLaidOn(Knowledge& k, Card c, bool readLays) {
    const Card open = k.faced;
    const int32_t wish = k.facedWish, misled = k.misled;
    knowOtherLaid(k, c);
    k.faced = Card();
    k.facedWish = 0;
    // Once the other side proved a reading wrong it is no greedy player, and its lays tell nothing more.
    if (!readLays || k.misled > 0 || k.misled != misled || open.value < 1 || open.suit < 1) return;
    CardSet higher = 0;
    for (int32_t v = c.value == Bube ? 1 : c.value + 1; v <= As; v++) higher |= valueSet(v);
    const CardSet lacking = layableOn(open, wish) & higher & ~bubenSet;
    for (int g = 1; g <= k.groups; g++) k.groupLacks[g] |= lacking;
    tidy(k);
}

void knowOtherDrew(Knowledge& k, int32_t otherCount, CardSet lacking) {
    for (int g = 1; g <= k.groups; g++) k.groupLacks[g] |= lacking;
    fitKnowledge(k, otherCount);
}

StrategyView seatView(PlayerId seat, const Hands& held, const CardStack& pile, const Situation& now,
                      const Knowledge& known) {
    StrategyView v;
    const PlayerId other = seat == Human ? Computer : Human;
    v.ownCount = std::clamp(held.count[seat], int32_t(0), DeckSize);
    for (int i = 1; i <= v.ownCount; i++) v.own[i] = held.cards[seat][i];
    v.open = now.open;
    v.wishedSuit = now.wish;
    v.waiting = answerable(now) ? now.waiting : Waiting();
    v.rules = now.rules;
    v.otherCount = std::clamp(held.count[other], int32_t(0), DeckSize);
    v.stockCount = std::max(cardsIn(pile) - 1, 0);
    v.known = known;
    fitKnowledge(v.known, v.otherCount);
    return v;
}

Situation situationOf(const StrategyView& v) { return Situation{v.open, v.wishedSuit, v.waiting, v.rules}; }

CardSet ownSet(const StrategyView& v) {
    CardSet s = 0;
    for (int i = 1; i <= v.ownCount; i++)
        if (v.own[i].value >= 1 && v.own[i].suit >= 1) s |= cardBit(v.own[i]);
    return s;
}

CardSet unseenSet(const StrategyView& v) {
    CardSet s = ~ownSet(v);
    if (v.open.value >= 1 && v.open.suit >= 1) s &= ~cardBit(v.open);
    return s;
}

void holdChances(const StrategyView& v, const Tuning& t, float chance[32]) {
    const CardSet unseen = unseenSet(v);
    const int32_t pool = std::max(setSize(unseen), 1);
    const float even = std::min(1.0f, float(v.otherCount) / float(pool));
    const float trust = (t.ideas & UseDraws) ? float(std::clamp(t.trustPercent, 0, 100)) / 100.0f : 0.0f;
    float told[32] = {};
    for (int g = 1; g <= v.known.groups; g++) {
        CardSet allowed = unseen & ~v.known.groupLacks[g];
        if (setSize(allowed) < v.known.groupCount[g]) allowed = unseen;   // what it told cannot be true
        const float each = float(v.known.groupCount[g]) / float(std::max(setSize(allowed), 1));
        for (int c = 0; c < 32; c++)
            if (allowed >> c & 1) told[c] += each;
    }
    for (int c = 0; c < 32; c++) {
        const bool hidden = (unseen >> c & 1) != 0;
        chance[c] = hidden ? std::min(1.0f, trust * told[c] + (1.0f - trust) * even) : 0.0f;
    }
}

namespace {

// How much worse it is that the other side answers while holding n cards: with its last card it wins.
float danger(int32_t n, const Weights& w) { return n <= 1 ? w.lastDanger : n == 2 ? w.twoDanger : 1.0f; }

float answerChance(CardSet answers, const float chance[32]) {
    float none = 1.0f;
    for (CardSet s = answers; s != 0; s &= s - 1) none *= 1.0f - chance[std::countr_zero(s)];
    return 1.0f - none;
}

// The chance that the own hand can lay again after the other side's turn: on its answer, drawn by its
// chance of holding it, or on x itself when it has none.
float followChance(CardSet rest, CardSet answers, const float chance[32], float answer) {
    const float again = (rest & answers) != 0 ? 1.0f : 0.0f;
    float can = 0.0f, all = 0.0f;
    const float anySuit = (rest & ~bubenSet) != 0 ? 0.5f : 0.0f;   // their wish may or may not be a suit held
    for (CardSet s = answers; s != 0; s &= s - 1) {
        const int32_t y = std::countr_zero(s);
        if (chance[y] <= 0.0f) continue;
        const Card c = cardAt(y);
        const float fits = (rest & bubenSet) ? 1.0f : c.value == Bube ? anySuit : (rest & layableOn(c, 0)) ? 1.0f : 0.0f;
        can += chance[y] * fits;
        all += chance[y];
    }
    const float afterAnswer = all > 0.0f ? can / all : again;
    return (1.0f - answer) * again + answer * afterAnswer;
}

// How likely the other side answers a set of cards, and how likely the own hand lays again afterwards,
// by the chance of each card being held.
struct ChanceOdds {
    const float* chance;
    float answer(CardSet answers) const { return answerChance(answers, chance); }
    float follow(CardSet rest, CardSet answers, float answer) const { return followChance(rest, answers, chance, answer); }
};

// The same when every unseen card is held alike, as in MEISTER's play-outs: the fit of each answer is read
// from one mask of the open cards the rest of the hand answers, in the order ChanceOdds sums them.
struct EvenOdds {
    CardSet unseen = 0;
    float even = 0.0f;                          // the chance of each unseen card
    float none[33] = {};                        // the chance that k unseen cards are all missing

    EvenOdds(CardSet hidden, int32_t otherCount) : unseen(hidden) {
        even = float(otherCount) / float(std::max(std::popcount(hidden), 1));
        none[0] = 1.0f;
        for (int k = 1; k <= 32; k++) none[k] = none[k - 1] * (1.0f - even);
    }
    float answer(CardSet answers) const { return 1.0f - none[std::popcount(answers & unseen)]; }
    float follow(CardSet rest, CardSet answers, float answer) const {
        const float again = (rest & answers) != 0 ? 1.0f : 0.0f;
        CardSet answered = AllCards;
        if ((rest & bubenSet) == 0) {
            answered = 0;
            for (CardSet s = rest; s != 0; s &= s - 1) {
                const Card c = cardAt(std::countr_zero(s));
                answered |= suitSet(c.suit) | valueSet(c.value);
            }
            answered &= ~bubenSet;
        }
        const float anySuit = (rest & ~bubenSet) != 0 ? 0.5f : 0.0f;
        float can = 0.0f, all = 0.0f;
        if (even > 0.0f) {
            for (CardSet s = answers & unseen; s != 0; s &= s - 1) {
                const int32_t y = std::countr_zero(s);
                const float fits = (answered >> y & 1) ? 1.0f : (bubenSet >> y & 1) ? anySuit : 0.0f;
                can += even * fits;
                all += even;
            }
        }
        const float afterAnswer = all > 0.0f ? can / all : again;
        return (1.0f - answer) * again + answer * afterAnswer;
    }
};

// What the house rules add to the worth of laying x: a 7 that may be passed back with a 7 while no 7 is kept
// to pass it on (7er addieren), a hand left with only Buben to finish on (Bube zum Schluss zählt doppelt).
template <class Odds>
float houseRulesScore(Card x, CardSet rest, const Situation& now, const Odds& odds, const Weights& w) {
    const HouseRules& r = now.rules;
    float score = 0.0f;
    if (r.sevensAdd != 0 && x.value == Seven && (rest & valueSet(Seven)) == 0) {
        const float back = odds.answer(valueSet(Seven));
        score -= back * w.sevenBack * float(leftByLay(now, x).sevens + 1) / 2.0f;
    }
    if (r.bubeLastDouble != 0 && x.value != Bube && rest != 0 && (rest & ~bubenSet) == 0) score += w.bubeLast;
    return score;
}

// The worth of laying card x (with wish w when it is a Bube), in cards the other side is set back.
template <class Odds>
float layScore(Card x, int32_t wish, CardSet rest, CardSet otherPlayable, int32_t otherCount, const Odds& odds,
               const Tuning& t, const Situation& now) {
    const Weights& w = t.weights;
    const HouseRules& r = now.rules;
    const int32_t ideas = t.ideas;
    CardSet answers = x.value == Bube ? layableOn(x, wish) : layableOn(x, 0);
    if (r.noBubeOnBube != 0 && x.value == Bube) answers &= ~bubenSet;
    const float told = odds.answer(answers);
    const float answer = (ideas & LeadLacked) ? told : 0.5f;
    int32_t facing = otherCount;
    float score = 0.0f;
    if ((ideas & Pressure) && x.value == Seven) {
        const int32_t sevens = r.sevensAdd != 0 ? leftByLay(now, x).sevens : 1;
        facing += 2 * sevens;
        score += sevens == 1 ? w.seven : w.seven * float(sevens);
    }
    // A draw that may be laid at once costs the side less; with every switch off it costs one card.
    const bool drawLaid = drawnMayBeLaid(r);
    const float reply = (drawLaid ? w.drawnLaid * (1.0f - answer) : 1.0f - answer) - answer * danger(facing, w);
    const bool skips = x.value == Eight || (r.asSkips != 0 && x.value == As);
    if ((ideas & Pressure) && skips) {
        const bool followed = (rest & layableOn(x, 0)) != 0;
        const float alone = drawLaid ? w.drawnLaid * w.eightAlone : w.eightAlone;
        float skip = followed ? w.eightFollow + w.eightDanger * danger(otherCount, w) : reply + alone;
        if (r.eightsPassOn != 0 && x.value == Eight && (rest & valueSet(Eight)) == 0) {
            const float back = odds.answer(valueSet(Eight));
            skip = (1.0f - back) * skip - back * w.eightBack;
        }
        score += skip;
    } else {
        score += reply;
    }
    if ((ideas & HoldBuben) && x.value == Bube && otherPlayable != 0) score -= w.bube;
    if (ideas & FollowUp) score += w.follow * odds.follow(rest, answers, told);
    if (r != HouseRules()) score += houseRulesScore(x, rest, now, odds, w);
    return score + 0.001f * float(x.value);
}

template <class Odds>
int32_t pick(CardSet own, const Situation& now, int32_t otherCount, const Odds& odds, const Tuning& t, int32_t& wish) {
    const CardSet playable = own & layable(now);
    wish = 0;
    if (playable == 0) return -1;
    const CardSet nonBuben = playable & ~bubenSet;
    int32_t best = -1;
    float bestScore = -1e30f;
    for (CardSet s = playable; s != 0; s &= s - 1) {
        const int32_t idx = std::countr_zero(s);
        const Card x = cardAt(idx);
        const CardSet rest = own & ~(CardSet(1) << idx);
        if (rest == 0) {
            wish = x.suit;
            return idx;
        }
        if (x.value != Bube) {
            const float score = layScore(x, 0, rest, nonBuben, otherCount, odds, t, now);
            if (score > bestScore) bestScore = score, best = idx, wish = 0;
            continue;
        }
        if (!(t.ideas & WishLacked)) {
            const int32_t w = mostHeldSuit(rest, x.suit);
            const float score = layScore(x, w, rest, nonBuben, otherCount, odds, t, now);
            if (score > bestScore) bestScore = score, best = idx, wish = w;
            continue;
        }
        for (int w = 1; w <= 4; w++) {
            const float held = float(std::popcount(rest & suitSet(w) & ~bubenSet));
            const float score = layScore(x, w, rest, nonBuben, otherCount, odds, t, now) + t.weights.wishHeld * held;
            if (score > bestScore) bestScore = score, best = idx, wish = w;
        }
    }
    return best;
}

}  // namespace

int32_t starkPick(CardSet own, const Situation& s, int32_t otherCount, const float chance[32], const Tuning& t,
                  int32_t& wish) {
    return pick(own, s, otherCount, ChanceOdds{chance}, t, wish);
}

int32_t starkPickEven(CardSet own, const Situation& s, int32_t otherCount, CardSet unseen, const Tuning& t,
                      int32_t& wish) {
    return pick(own, s, otherCount, EvenOdds(unseen, otherCount), t, wish);
}

Choice chooseStark(const StrategyView& v, const Tuning& t) {
    float chance[32];
    holdChances(v, t, chance);
    int32_t wish = 0;
    const int32_t idx = starkPick(ownSet(v), situationOf(v), v.otherCount, chance, t, wish);
    Choice ch;
    if (idx < 0) return ch;
    for (int i = 1; i <= v.ownCount; i++)
        if (v.own[i] == cardAt(idx)) ch.slot = i;
    ch.suit = v.own[ch.slot].value == Bube ? wish : 0;
    return ch;
}
