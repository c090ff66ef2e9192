// hand_motion.h -- the new view's way of the cards: where a hand's card lies now (raised, shaking), cards
// turning over, what moves, and the hand's card under the mouse held, dragged and let go
#pragma once

#include <cstdint>

#include "game/motion.h"

void advanceMotion();                           // a frame of the new view begins

// Where a hand's card is drawn now: the human's at its place in the hand as shown, raised when it may be
// laid, and shaking when it was tried but may not.
constexpr int PlayableLift = 6;                 // pixels a playable card stands up
int handLift(int32_t slot);                     // pixels the human's card stands up now
Point placeInHand(PlayerId player, int32_t slot);
void noteShake(Card c);                         // the human tried to lay c, which may not be laid
int shakeOffset(Card c, int32_t frame);         // pixels across c is shaken in frame

// Of a card turning over in frame: its width 0..CardWidth and whether its face shows.
struct Turn { int width; bool face; };
Turn turnAt(const Motion& m, int32_t frame);

// On its way in this frame, or waiting where it lay to leave: a card to a hand waits unseen in the stock.
bool inFlight(const Motion& m);
bool inSomeHand(Card c);
bool leftOutOfHand(Card c);                     // on its way, risen or dragged: not drawn in its hand
bool nothingMoves();                            // every card has arrived and none shakes: the view is still

constexpr int DragStart = 4;                    // pixels the pointer moves, held down, before the card follows

// One frame of the human's hand while it may lay (not choosing a wish: then nothing is held). A press on
// the hovered card holds it; letting go returns its slot, to be laid as a click lays it, when the pointer
// did not move or the card lies over the pile. Dropped anywhere else it goes back. 0 in every other frame.
int32_t letGoOfHandCard(int32_t hovered, bool handMayLay);
void followHeldCard();                          // before the table is drawn: the held card where the pointer is
