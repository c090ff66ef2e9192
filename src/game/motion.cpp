// motion.cpp -- the record of the play as the new view shows it: cards on their way, the last cards laid, the
// hand's card held and dragged, noted by the moves
#include "motion.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/rules/rules.h"
#include "store/settings.h"
#include "table.h"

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

int32_t handSlotOf(PlayerId player, Card c) {
    for (int32_t i = 1; i <= hands.count[player] && i <= DeckSize; i++)
        if (hands.cards[player][i] == c) return i;
    return 0;
}

Point laidPlace(int k) { return {PilePlace.x - 15 * (k - 1), PilePlace.y - 4 * (k - 1)}; }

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
    m = {Path::ToHand, c, Human, from, handPlace(Human, std::max(handSlotOf(Human, c), int32_t(1))), motion.frame, MotionFrames,
         false, false};
}

void heldCardRefused() {
    Held& h = motion.held;
    if (h.dragging) noteBack(h.card, h.at);
    h = Held();
}
