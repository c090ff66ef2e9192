// drag.cpp -- the new view's hand under the mouse: a card pressed is held, dragged once the pointer moves, and
// laid when let go over the pile or where it was pressed
#include "drag.h"

#include <cstdlib>

#include "motion.h"
#include "platform/display.h"
#include "table.h"
#include "ui/frame.h"

static bool overPile(Point cardAt) {
    const int x = cardAt.x + CardWidth / 2 - (PilePlace.x + CardWidth / 2);
    const int y = cardAt.y + CardHeight / 2 - (PilePlace.y + CardHeight / 2);
    return std::abs(x) <= 50 && std::abs(y) <= 60;
}

// Pressed on a hand card: held where it lies, the pointer's place in it kept.
static void take(int32_t slot) {
    const FrameInput& in = loop.input;
    const Point place = handPlace(Human, slot);
    motion.held = {hands.cards[Human][slot], slot, {in.mouseX - place.x, in.mouseY - place.y}, place,
                   {in.mouseX, in.mouseY}, false, motion.frame};
    loop.input.click = 0;                       // the press is the hand's
}

void heldCardRefused() {
    Held& h = motion.held;
    if (h.dragging) noteBack(h.card, h.at);
    h = Held();
}

void followHeldCard() {
    Held& h = motion.held;
    const FrameInput& in = loop.input;
    if (h.card.value == 0 || loop.lastButtons == -1 || !(loop.lastButtons & LeftButton)) return;
    if (std::abs(in.mouseX - h.pressed.x) > DragStart || std::abs(in.mouseY - h.pressed.y) > DragStart) h.dragging = true;
    if (h.dragging) h.at = {in.mouseX - h.grab.x, in.mouseY - h.grab.y};
}

int32_t letGoOfHandCard(int32_t hovered, bool handMayLay) {
    Held& h = motion.held;
    const bool stillThere = h.slot >= 1 && h.slot <= hands.count[Human] && hands.cards[Human][h.slot] == h.card;
    if (h.card.value != 0 && (!handMayLay || !stillThere || loop.lastButtons == -1)) heldCardRefused();
    if (h.card.value == 0) {
        if (handMayLay && hovered > 0 && loop.input.click == 1) take(hovered);
        return 0;
    }
    h.seenFrame = motion.frame;
    if (loop.lastButtons & LeftButton) return 0;
    if (!h.dragging || overPile(h.at)) return h.slot;   // laid by the caller; the pile takes it from h.at
    heldCardRefused();
    return 0;
}
