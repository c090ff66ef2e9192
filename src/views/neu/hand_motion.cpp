// hand_motion.cpp -- the new view's way of the cards: where a hand's card lies now (raised, shaking), cards
// turning over, what moves, and the hand's card under the mouse held, dragged and let go
#include "hand_motion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/rules/rules.h"
#include "game/table.h"
#include "platform/display.h"
#include "store/settings.h"
#include "ui/frame.h"

bool inSomeHand(Card c) { return handSlotOf(Human, c) > 0 || handSlotOf(Computer, c) > 0; }

// A card on its way to a hand goes to the place its slot has now; a risen card stays up only in the
// computer's turn and while the computer holds it. A new deal, or a table set up anew, starts the pile's memory.
void advanceMotion() {
    motion.frame++;
    if (thisFrame.input.click == 1) landAll();       // a click acts on the state as it is: what moves is there
    if (Held& h = motion.held; h.card.value != 0 && h.seenFrame < motion.frame - 1) {   // its turn is over
        if (h.dragging) noteBack(h.card, h.at);
        h = Held();
    }
    for (int i = 1; i <= MaxMotions; i++) {
        Motion& m = motion.motions[i];
        const int32_t slot = m.path == Path::ToHand || m.path == Path::Rise ? handSlotOf(m.player, m.card) : -1;
        if (slot == 0 || (m.path == Path::Rise && game.currentPlayer != Computer)) m = Motion();
        else if (m.path == Path::ToHand) m.to = placeInHand(m.player, slot);
    }
    if (motion.laid[1] == stack[1]) return;
    motion.laid = {};
    motion.laid[1] = stack[1];
}

int handLift(int32_t slot) {
    if (slot < 1 || slot > std::min(hands.count[Human], DeckSize) || !marksPlayable()) return 0;
    const Card c = hands.cards[Human][slot];
    return realCard(c) && canPlay(c) ? PlayableLift : 0;
}

Point placeInHand(PlayerId player, int32_t slot) {
    if (player != Human) return {handX(player, slot), handY(slot)};
    const int32_t place = shownPlace(slot);
    const Card c = slot >= 1 && slot <= DeckSize ? hands.cards[Human][slot] : Card();
    return {handX(Human, place) + shakeOffset(c, motion.frame), handY(place) - handLift(slot)};
}

// A card dropped away from its place shakes once it is back.
void noteShake(Card c) {
    const bool comingBack = motion.held.card == c && motion.held.dragging;
    motion.shake = {c, motion.frame + (comingBack ? MotionFrames : 0)};
}

int shakeOffset(Card c, int32_t frame) {
    const Shake& s = motion.shake;
    const int32_t t = frame - s.startFrame;
    if (s.card.value == 0 || !(s.card == c) || t < 0 || t >= ShakeFrames) return 0;
    const float u = float(t) / float(ShakeFrames);
    return int(std::lround(float(ShakeWidth) * std::sin(u * 6.0f * 3.14159265f) * (1.0f - u)));
}

// A card turns over about its upright middle line: it narrows showing one side, and widens showing the other.
static Turn turning(float u, bool faceFirst) {
    u = std::clamp(u, 0.0f, 1.0f);
    const int width = int(std::lround(std::fabs(std::cos(u * 3.14159265f)) * float(CardWidth)));
    return {width, (u < 0.5f) == faceFirst};
}

Turn turnAt(const Motion& m, int32_t frame) {
    if (!m.turnsOver) return {CardWidth, !m.faceDown};
    if (m.path == Path::ToStock) return turning(float(frame - m.startFrame) / float(std::max(m.frames, 1)), true);
    const int32_t from = m.startFrame + m.frames;   // on arrival
    if (frame < from) return {CardWidth, false};
    return turning(float(frame - from) / float(TurnFrames), false);
}

bool inFlight(const Motion& m) {
    if (m.path == Path::None || m.path == Path::Rise || arrived(m, motion.frame)) return false;
    return m.path != Path::ToHand || motion.frame >= m.startFrame;
}

// A risen card counts as moving: it stays up until it is laid.
bool nothingMoves() {
    for (int i = 1; i <= MaxMotions; i++)
        if (!arrived(motion.motions[i], motion.frame)) return false;
    const Shake& s = motion.shake;
    return s.card.value == 0 || motion.frame - s.startFrame >= ShakeFrames;
}

// The hand under the mouse.

static bool overPile(Point cardAt) {
    const int x = cardAt.x + CardWidth / 2 - (PilePlace.x + CardWidth / 2);
    const int y = cardAt.y + CardHeight / 2 - (PilePlace.y + CardHeight / 2);
    return std::abs(x) <= 50 && std::abs(y) <= 60;
}

// Pressed on a hand card: held where it lies, the pointer's place in it kept.
static void take(int32_t slot) {
    const FrameInput& in = thisFrame.input;
    const Point place = placeInHand(Human, slot);
    motion.held = {hands.cards[Human][slot], slot, {in.mouseX - place.x, in.mouseY - place.y}, place,
                   {in.mouseX, in.mouseY}, false, motion.frame};
    thisFrame.input.click = 0;                       // the press is the hand's
}

void followHeldCard() {
    Held& h = motion.held;
    const FrameInput& in = thisFrame.input;
    if (h.card.value == 0 || thisFrame.input.buttons == -1 || !(thisFrame.input.buttons & LeftButton)) return;
    if (std::abs(in.mouseX - h.pressed.x) > DragStart || std::abs(in.mouseY - h.pressed.y) > DragStart) h.dragging = true;
    if (h.dragging) h.at = {in.mouseX - h.grab.x, in.mouseY - h.grab.y};
}

int32_t letGoOfHandCard(int32_t hovered, bool handMayLay) {
    Held& h = motion.held;
    const bool stillThere = h.slot >= 1 && h.slot <= hands.count[Human] && hands.cards[Human][h.slot] == h.card;
    if (h.card.value != 0 && (!handMayLay || !stillThere || thisFrame.input.buttons == -1)) heldCardRefused();
    if (h.card.value == 0) {
        if (handMayLay && hovered > 0 && thisFrame.input.click == 1) take(hovered);
        return 0;
    }
    h.seenFrame = motion.frame;
    if (thisFrame.input.buttons & LeftButton) return 0;
    if (!h.dragging || overPile(h.at)) return h.slot;   // laid by the caller; the pile takes it from h.at
    heldCardRefused();
    return 0;
}

bool leftOutOfHand(Card c) {
    if (motion.held.dragging && motion.held.card == c) return true;
    const Motion* m = movingCard(c);            // a risen card never arrives: it is laid from above the pile
    if (m && m->path == Path::Rise) return motion.frame >= m->startFrame;   // it waits in the hand to rise
    return m && m->path == Path::ToHand;
}
