// motion.cpp -- the new view's memory of the play: cards on their way, the last cards laid, and the hand's card
// under the mouse, held, dragged and let go
#include "motion.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "game/rules/rules.h"
#include "platform/display.h"
#include "store/settings.h"
#include "table.h"
#include "ui/frame.h"

TableMotion motion;

void resetMotion() { motion = TableMotion(); }

// The frame in which a motion is over: a card that turns over on arrival does so after its way; the
// computer's risen card stays up until it is laid.
static int32_t endFrame(const Motion& m) {
    if (m.path == Path::Rise) return INT_MAX;
    return m.path == Path::ToHand ? turnedBy(m) : m.startFrame + m.frames;   // to the stock it turned on its way
}

bool arrived(const Motion& m, int32_t frame) { return m.path == Path::None || frame >= endFrame(m); }

void landAll() {
    for (int i = 1; i <= MaxMotions; i++) {
        Motion& m = motion.motions[i];
        if (m.path == Path::Rise) m.startFrame = std::min(m.startFrame, motion.frame - m.frames - TurnFrames);
        else m = Motion();
    }
    motion.busyUntil = motion.frame;
}

static int32_t slotOf(PlayerId player, Card c) {
    for (int32_t i = 1; i <= hands.count[player] && i <= DeckSize; i++)
        if (hands.cards[player][i] == c) return i;
    return 0;
}

bool inSomeHand(Card c) { return slotOf(Human, c) > 0 || slotOf(Computer, c) > 0; }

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
        const int32_t slot = m.path == Path::ToHand || m.path == Path::Rise ? slotOf(m.player, m.card) : -1;
        if (slot == 0 || (m.path == Path::Rise && game.currentPlayer != Computer)) m = Motion();
        else if (m.path == Path::ToHand) m.to = handPlace(m.player, slot);
    }
    if (motion.laid[1] == stack[1]) return;
    motion.laid = {};
    motion.laid[1] = stack[1];
}

Point laidPlace(int k) { return {PilePlace.x - 15 * (k - 1), PilePlace.y - 4 * (k - 1)}; }

Point handPlace(PlayerId player, int32_t slot) {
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

float travelled(const Motion& m, int32_t frame) {
    if (m.frames <= 0) return 1.0f;
    const float t = std::clamp(float(frame - m.startFrame) / float(m.frames), 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

Point placeAt(const Motion& m, int32_t frame) {
    const float e = travelled(m, frame);
    return {m.from.x + int(std::lround(float(m.to.x - m.from.x) * e)),
            m.from.y + int(std::lround(float(m.to.y - m.from.y) * e))};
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

static Motion& freeMotion() {
    int oldest = 1;
    for (int i = 1; i <= MaxMotions; i++) {
        Motion& m = motion.motions[i];
        if (m.path == Path::None || (m.path != Path::Rise && arrived(m, motion.frame))) return m;
        if (m.path != Path::Rise && m.startFrame < motion.motions[oldest].startFrame) oldest = i;
    }
    return motion.motions[oldest];
}

static void forget(Card c) {
    for (int i = 1; i <= MaxMotions; i++)
        if (motion.motions[i].card == c) motion.motions[i] = Motion();
}

static bool showsFaces(PlayerId player) { return player == Human || settings.showOpponentCards != 0; }

const Motion* movingCard(Card c) {
    for (int i = 1; i <= MaxMotions; i++) {
        const Motion& m = motion.motions[i];
        if (m.path != Path::None && m.card == c && !arrived(m, motion.frame)) return &m;
    }
    return nullptr;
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

// A motion of the move now being made: it leaves once the one before it has arrived, and holds up the next.
static int32_t nextStart(int32_t holdsFor) {
    const int32_t start = std::max(motion.frame, motion.busyUntil);
    motion.busyUntil = start + holdsFor;
    return start;
}

void noteLaid(PlayerId player, int32_t slot, Card laid) {
    Point from = handPlace(player, slot);
    if (const Motion* m = movingCard(laid)) from = placeAt(*m, motion.frame);   // risen, or on its way back
    if (motion.held.card == laid && motion.held.dragging) from = motion.held.at;
    if (motion.held.card == laid) motion.held = Held();
    forget(laid);
    const int32_t start = nextStart(MotionFrames);
    Motion& m = freeMotion();
    m = {Path::ToPile, laid, player, from, PilePlace, start, MotionFrames, false, false};
    if (const Card out = motion.laid[LaidShown]; out.value != 0 && movingCard(out) == nullptr) {
        Motion& o = freeMotion();
        o = {Path::ToStock, out, player, laidPlace(LaidShown), StockPlace, start, MotionFrames, false, true};
    }
    for (int k = LaidShown; k >= 2; k--) motion.laid[k] = motion.laid[k - 1];
    motion.laid[1] = laid;
}

void noteDrawn(PlayerId player, int32_t heldBefore) {
    for (int32_t slot = heldBefore + 1; slot <= hands.count[player] && slot <= DeckSize; slot++) {
        const Card c = hands.cards[player][slot];
        forget(c);
        for (int k = 1; k <= LaidShown; k++)
            if (motion.laid[k] == c) motion.laid[k] = Card();   // it lay under the open card, and was shuffled in
        Motion& m = freeMotion();
        const bool last = slot == hands.count[player] || slot == DeckSize;
        m = {Path::ToHand, c, player, StockPlace, handPlace(player, slot), nextStart(last ? MotionFrames : SecondCardDelay),
             MotionFrames, true, showsFaces(player)};
    }
}

void noteRise(int32_t slot) {
    if (slot < 1 || slot > hands.count[Computer]) return;
    const Card c = hands.cards[Computer][slot];
    forget(c);
    const bool faceDown = settings.showOpponentCards == 0;
    Motion& m = freeMotion();
    m = {Path::Rise, c, Computer, handPlace(Computer, slot), AbovePilePlace, nextStart(MotionFrames), MotionFrames, faceDown,
         faceDown};
}

void noteBack(Card c, Point from) {
    forget(c);
    Motion& m = freeMotion();
    m = {Path::ToHand, c, Human, from, handPlace(Human, std::max(slotOf(Human, c), int32_t(1))), motion.frame, MotionFrames,
         false, false};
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
    const Point place = handPlace(Human, slot);
    motion.held = {hands.cards[Human][slot], slot, {in.mouseX - place.x, in.mouseY - place.y}, place,
                   {in.mouseX, in.mouseY}, false, motion.frame};
    thisFrame.input.click = 0;                       // the press is the hand's
}

void heldCardRefused() {
    Held& h = motion.held;
    if (h.dragging) noteBack(h.card, h.at);
    h = Held();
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
