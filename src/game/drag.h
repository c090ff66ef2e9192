// drag.h -- the new view's hand under the mouse: a card pressed is held, dragged once the pointer moves, and
// laid when let go over the pile or where it was pressed
#pragma once

#include <cstdint>

constexpr int DragStart = 4;                    // pixels the pointer moves, held down, before the card follows

// One frame of the human's hand while it may lay (not choosing a wish: then nothing is held). A press on
// the hovered card holds it; letting go returns its slot, to be laid as a click lays it, when the pointer
// did not move or the card lies over the pile. Dropped anywhere else it goes back. 0 in every other frame.
int32_t letGoOfHandCard(int32_t hovered, bool handMayLay);
void heldCardRefused();                         // the card let go was not laid: back to its place
void followHeldCard();                          // before the table is drawn: the held card where the pointer is
