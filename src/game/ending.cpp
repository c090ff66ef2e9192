// ending.cpp -- the finished game as the new view's result shows it: the minutes, how the points came, and the
// final table under the result's panel
#include "ending.h"

#include <algorithm>

#include "game/rules/rules.h"

Ending ending;

void resetEnding() { ending = Ending(); }

void noteEnding(int32_t minutes, int32_t score, bool doubled) { ending = {minutes, score, doubled}; }

PointsBreakdown pointsBreakdown(const Hand& hand, int32_t count, const Ending& end) {
    PointsBreakdown b;
    for (int32_t i = 1; i <= std::min(count, DeckSize); i++) {
        const Card c = hand[i];
        if (!realCard(c)) continue;
        b.cards[++b.count] = {c, cardPoints(c)};
        b.sum += cardPoints(c);
    }
    b.doubled = end.doubled;
    b.counted = end.doubled ? 2 * b.sum : b.sum;
    b.minutes = end.minutes;
    b.score = end.score;
    return b;
}
