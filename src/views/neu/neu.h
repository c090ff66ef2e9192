// neu.h -- the new view, NEU, the default: the hand sorted and closed up, a card laid on its release, the
// cards in motion, the story line, the hint, the wish panel, the result over the final table
#pragma once

#include <cstdint>

#include "views/view.h"

extern const View neuView;

// The table (neu_table.cpp): the "?" beside ZIEHEN and the hint's outline.
constexpr int HintButtonX = 440, HintButtonY = 448;
constexpr int MauBoxLeft = 486;                 // MAU, by Mau sagen: right of the "?", on ZIEHEN's line
constexpr uint32_t HintColour = 0xFFC000;       // gold: apart from the pointer's blue, on the felt and on the cards
void runHintButton();                           // a click or Return asks
void drawHint();                                // the outline around the card or ZIEHEN, until the hand or turn changes

// The pages (neu_pages.cpp): the result over the final table, the places with the name as typed.
void runNewResult(int32_t& code);
void drawNewPlaces(int pulse, bool typing);
void drawNewNameEntry();
// The table as the game ended, dimmed: the last card laid on the pile and both hands face up, the winner's
// empty. Nothing that asks for a move: no lit marker, no ZIEHEN.
void drawFinalTable();
// Where the index-th of count small cards of a won game's breakdown lies (top-left corner), the rows
// beginning at (left, top): seven to a row, two rows; more cards move closer, and once too close for their
// points under them, they show none.
struct SmallCardPlace { int x, y; bool valueShown; };
SmallCardPlace smallCardPlace(int32_t index, int32_t count, int left, int top);
int32_t smallCardRows(int32_t count);
