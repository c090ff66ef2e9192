// motion.h -- the record of the play as the new view shows it: cards on their way, the last cards laid, the hand's
// card held and dragged, an illegal card's shake; noted by the moves, drawn by the view
#pragma once

#include <cstdint>

#include "game/rules/cards.h"
#include "platform/slots.h"
#include "views/view.h"

// Motion is drawn, never waited for: the game state has already changed, and a record says where a card
// goes and from which frame; placeAt says where it is now. Nothing here is read by the rules.

enum class Path : int32_t {
    None = 0,
    ToPile,                                     // laid: from where it was onto the open card's place
    ToHand,                                     // drawn from the stock, or going back from a drop
    ToStock,                                    // the card that leaves the pile for the stock
    Rise,                                       // the computer's chosen card, up to the place above the pile
};

struct Motion {
    Path path = Path::None;
    Card card;
    PlayerId player = Human;                    // whose hand it leaves or reaches
    Point from, to;                             // ToHand: to is the card's hand place, found anew each frame
    int32_t startFrame = 0, frames = 0;         // it leaves in startFrame and arrives frames later
    bool faceDown = false;                      // travels showing its back
    bool turnsOver = false;                     // turns over on arrival (or, to the stock, on the way)
};

constexpr int MaxMotions = 12;
constexpr int LaidShown = 3;                    // the open card and the two laid before it
constexpr int MotionFrames = 15;
constexpr int TurnFrames = 10;                  // a card turning over: narrowing, then widening
constexpr int SecondCardDelay = 8;              // the second card of a 7 leaves after the first

// The frame in which the card is on its place and, if it turns over, turned.
inline int32_t turnedBy(const Motion& m) { return m.startFrame + m.frames + (m.turnsOver ? TurnFrames : 0); }

// A card of the hand pressed, and dragged once the pointer has moved.
struct Held {
    Card card;                                  // none while no card is held
    int32_t slot = 0;
    Point grab;                                 // the pointer's offset into the card
    Point at;                                   // where the card is drawn while dragged
    Point pressed;                              // the pointer at the press
    bool dragging = false;
    int32_t seenFrame = 0;                      // the last frame that followed it
};

// A card of the hand that may not be laid, shaken where it lies when it was tried.
struct Shake {
    Card card;                                  // none while no card shakes
    int32_t startFrame = 0;
};

constexpr int ShakeFrames = 30;
constexpr int ShakeWidth = 5;                   // pixels to each side at the start, fading to none

struct TableMotion {
    int32_t frame = 0;                          // the new view's frames, counted by the table
    int32_t busyUntil = 0;                      // the cards of one move go one after the other: the next leaves then
    Slots<Motion, MaxMotions> motions;
    Slots<Card, LaidShown> laid;                // [1] the open card as last seen, then the ones under it
    Held held;
    Shake shake;
};

extern TableMotion motion;

void resetMotion();
void landAll();                                 // every card on its way arrives now

// The places of the new view.
constexpr Point StockPlace = {236, 325};
constexpr Point PilePlace = {347, 325};
constexpr Point AbovePilePlace = {347, 200};
Point laidPlace(int k);                         // the k-th last laid card, 1 the open card

// How far along a motion is in frame, 0..1, eased out; and where its card is drawn then.
float travelled(const Motion& m, int32_t frame);
Point placeAt(const Motion& m, int32_t frame);
bool arrived(const Motion& m, int32_t frame);

// Noted where the moves happen, after the state has changed.
void noteLaid(PlayerId player, int32_t slot, Card laid);    // slot: where it lay in the hand
void noteDrawn(PlayerId player, int32_t heldBefore);        // the cards behind heldBefore are new
void noteRise(int32_t slot);                                // the computer's chosen card
void noteBack(Card c, Point from);                          // a dragged card goes back to its place

// The motion of a card that is on its way in this frame (not yet arrived), or null.
const Motion* movingCard(Card c);
int32_t handSlotOf(PlayerId player, Card c);    // the card's slot in the hand, 0 if it holds none
void heldCardRefused();                         // the card let go was not laid: back to its place
