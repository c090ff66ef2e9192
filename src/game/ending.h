// ending.h -- the finished game as the new view's result shows it: the minutes, how the points came, and the
// final table under the result's panel
#pragma once

#include <cstdint>

#include "game/rules/cards.h"

// What the end of the game knew and the cards do not keep: view state, set as the game ends.
struct Ending {
    int32_t minutes = 0;                        // the minutes the score was divided by, at least 1
    int32_t score = 0;                          // the score of the game, as newEntry holds it
    bool doubled = false;                       // the win's points counted double: a Bube last, by the house rule
};

extern Ending ending;

void resetEnding();
void noteEnding(int32_t minutes, int32_t score, bool doubled = false);   // as the game ends, with its score

struct CardPoints { Card card; int32_t points = 0; };

// How a won game's score came: each card left in the computer's hand with its points, their sum, and that
// divided by the minutes; a win on a Bube doubled counts the sum twice.
struct PointsBreakdown {
    Slots<CardPoints, DeckSize> cards;
    int32_t count = 0;
    int32_t sum = 0;
    bool doubled = false;
    int32_t counted = 0;                        // the points divided: the sum, or twice it
    int32_t minutes = 0;
    int32_t score = 0;
};

PointsBreakdown pointsBreakdown(const Hand& hand, int32_t count, const Ending& end);

constexpr int FinalTableShade = 110;            // the opacity of the black laid over the final table
