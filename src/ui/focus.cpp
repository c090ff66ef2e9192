// focus.cpp -- keyboard focus over the controls each screen offers in a frame
#include "focus.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/display.h"
#include "platform/keys.h"

Focus focus;

void resetFocus() { focus = Focus(); }

static bool isKey(const char* key) { return thisFrame.input.key == key; }

void beginFocusFrame(bool typing) {
    focus.count = 0;
    focus.panel = 0;
    focus.ringed = false;
    focus.moved = focus.pressedByKey;           // a switch says its new word, a laid card's place the next card
    focus.pressedByKey = false;
    // A key never presses a control the player cannot see: a hidden focus is only shown by it.
    const bool press = isKey(ReturnKey) || isKey(SpaceKey);
    focus.pressed = press && !typing && focus.shown;
    if (press) focus.shown = true;
    const FrameInput& in = thisFrame.input;
    focus.pointerMoved = in.mouseX >= 0 && (in.mouseX != focus.lastMouseX || in.mouseY != focus.lastMouseY);
    if (in.mouseX >= 0 || focus.lastMouseX < 0) {
        focus.lastMouseX = in.mouseX;
        focus.lastMouseY = in.mouseY;
    }
    if (focus.pointerMoved) focus.shown = false;
}

bool focusControl(int32_t id, int left, int top, int right, int bottom, std::string_view label, bool start) {
    if (focus.count < MaxControls) {
        FocusBox& b = focus.boxes[++focus.count];
        b.id = id;
        b.left = left, b.top = top, b.right = right, b.bottom = bottom;
        b.panel = focus.panel;
        const size_t n = std::min(label.size(), size_t(LabelSize - 1));
        std::memcpy(b.label, label.data(), n);
        b.label[n] = 0;
    }
    if (start && focus.placeAtStart) {
        focus.id = id;
        focus.placeAtStart = false;
        focus.moved = focus.shown;
    }
    if (focus.pointerMoved && pointInRect(left, top, right, bottom)) focus.id = id;
    return focus.shown && focus.id == id;
}

bool focusPressed(int32_t id) {
    if (focus.pressId == id) {
        focus.pressId = 0;
        return true;
    }
    if (!focus.pressed || focus.id != id) return false;
    focus.pressed = false;
    focus.pressedByKey = true;
    return true;
}

void pressControl(int32_t id) { focus.pressId = id; }

void moveFocusTo(int32_t id) {
    focus.moved = focus.moved || id != focus.id || !focus.shown;
    focus.id = id;
    focus.shown = true;
    focus.placeAtStart = false;
}

void placeFocusAtStart() { focus.placeAtStart = true; }

void beginFocusPanel(int32_t panel) { focus.panel = panel; }

// How far row k of a rounded corner (0 the outermost) lies in from the straight side.
static int cornerInset(int radius, int k) {
    const double dy = radius - k - 0.5;
    return radius - int(std::lround(std::sqrt(std::max(0.0, double(radius) * radius - dy * dy))));
}

void ringFocus(int left, int top, int right, int bottom, int radius) {
    focus.ringed = true;
    focus.ringLeft = left, focus.ringTop = top, focus.ringRight = right, focus.ringBottom = bottom;
    focus.ringRadius = radius;
}

static void paintRing(int left, int top, int right, int bottom, int radius) {
    const int outer = radius + FocusRing;
    const int ol = left - FocusRing, ot = top - FocusRing, orr = right + FocusRing, ob = bottom + FocusRing;
    const int corner = std::min(outer, (ob - ot + 1) / 2);
    const auto row = [](int x1, int x2, int y) {
        if (x1 <= x2) fillBox(x1, y, x2, y, FocusColour);
    };
    // the rows of the rounded corners, from the outermost in, at the top and at the bottom
    for (int k = 0; k < corner; k++) {
        const int out = cornerInset(outer, k);
        const int in = k < FocusRing ? -1 : cornerInset(radius, k - FocusRing);
        for (const int y : {ot + k, ob - k}) {
            if (in < 0) {
                row(ol + out, orr - out, y);
                continue;
            }
            row(ol + out, left + in - 1, y);
            row(right - in + 1, orr - out, y);
        }
    }
    if (ot + corner > ob - corner) return;
    fillBox(ol, ot + corner, left - 1, ob - corner, FocusColour);   // the straight sides
    fillBox(right + 1, ot + corner, orr, ob - corner, FocusColour);
}

static int32_t indexOf(int32_t id) {
    for (int32_t i = 1; i <= focus.count; i++)
        if (focus.boxes[i].id == id) return i;
    return 0;
}

// The nearest control whose centre lies in the arrow's direction, distance across the way counting
// double, so Left and Right keep to a row and Up and Down to a column where they can.
static int32_t nearestInDirection(int32_t from, int dx, int dy) {
    const FocusBox& f = focus.boxes[from];
    const int fx = f.left + f.right, fy = f.top + f.bottom;   // twice the centre
    int32_t best = 0;
    long bestScore = LONG_MAX;
    for (int32_t i = 1; i <= focus.count; i++) {
        const FocusBox& b = focus.boxes[i];
        const int along = (b.left + b.right - fx) * dx + (b.top + b.bottom - fy) * dy;
        const int across = std::abs((b.left + b.right - fx) * dy) + std::abs((b.top + b.bottom - fy) * dx);
        if (i == from || along <= 0 || (f.panel != 0 && b.panel != f.panel)) continue;
        const long score = long(along) + 2L * across;
        if (score < bestScore) bestScore = score, best = i;
    }
    return best;
}

static void moveByKey() {
    if (focus.count == 0) return;
    const int32_t at = indexOf(focus.id);
    const bool arrow = isKey(LeftKey) || isKey(RightKey) || isKey(UpKey) || isKey(DownKey);
    if (!arrow && !isKey(TabKey) && !isKey(ShiftTabKey)) return;
    int32_t to = 0;
    if (at == 0) to = 1;
    else if (!focus.shown) to = at;              // the first key shows where the focus is
    else if (isKey(TabKey)) to = at % focus.count + 1;
    else if (isKey(ShiftTabKey)) to = at == 1 ? focus.count : at - 1;
    else to = nearestInDirection(at, isKey(RightKey) - isKey(LeftKey), isKey(DownKey) - isKey(UpKey));
    if (to > 0) moveFocusTo(focus.boxes[to].id);
    else focus.shown = true;
}

void endFocusFrame(ScreenState shown) {
    if (focus.ringed) paintRing(focus.ringLeft, focus.ringTop, focus.ringRight, focus.ringBottom, focus.ringRadius);
    moveByKey();
    if (shown != focus.screen) {
        focus.screen = shown;
        focus.placeAtStart = true;
    } else if (focus.count > 0 && indexOf(focus.id) == 0) {
        focus.placeAtStart = true;              // its control is gone: the screen's start takes over
    }
}

std::string_view focusLabel() {
    const int32_t at = indexOf(focus.id);
    return at == 0 ? std::string_view() : std::string_view(focus.boxes[at].label);
}
