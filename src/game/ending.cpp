// ending.cpp -- the finished game as the new view's result shows it: the minutes, how the points came, and the
// final table under the result's panel
#include "ending.h"

#include <algorithm>

#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "gfx/view_assets.h"
#include "table.h"

Ending ending;

void resetEnding() { ending = Ending(); }

void noteEnding(int32_t minutes, int32_t score) { ending = {minutes, score}; }

PointsBreakdown pointsBreakdown(const Hand& hand, int32_t count, const Ending& end) {
    PointsBreakdown b;
    for (int32_t i = 1; i <= std::min(count, DeckSize); i++) {
        const Card c = hand[i];
        if (!realCard(c)) continue;
        b.cards[++b.count] = {c, cardPoints(c)};
        b.sum += cardPoints(c);
    }
    b.minutes = end.minutes;
    b.score = end.score;
    return b;
}

// The human's hand in the order the table showed it.
static void drawFaceUp(PlayerId player) {
    for (int32_t place = 1; place <= std::min(hands.count[player], DeckSize); place++) {
        const Card c = hands.cards[player][player == Human ? shownSlot(place) : place];
        if (realCard(c)) drawImage(deckImages()[c.value][c.suit], handX(player, place), handY(place), DrawMode::Transparent);
    }
}

void drawFinalTable() {
    drawImage(tableImage, 60, 170, DrawMode::Transparent);
    drawFaceUp(Human);
    drawFaceUp(Computer);
    drawOpenCard();
    drawImage(turnMarkerImage, 47, 155, DrawMode::Transparent);
    drawImage(turnMarkerImage, 693, 155, DrawMode::Transparent);
    for (int row = 0; row < 3; row++)
        for (int column = 0; column < 4; column++)
            drawImage(shadeImage, 60 + ShadeWidth * column, 170 + ShadeHeight * row, DrawMode::Blended, FinalTableShade);
}
