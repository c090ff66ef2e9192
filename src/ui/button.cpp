// button.cpp -- the button rule
#include "button.h"

#include "focus.h"
#include "gfx/assets.h"

// Offers a control to the keyboard focus, marks hover and focus, and reports a press by click or
// key. focusControl has to come before focusPressed, because it may move the focus to this control
// in the same frame.
bool runDrawnControl(int32_t id, int left, int top, int right, int bottom, std::string_view label, bool start) {
    const bool focused = focusControl(id, left, top, right, bottom, label, start);
    const bool hovered = pointInRect(left, top, right, bottom);
    if (hovered) drawBox(left - 1, top - 1, right + 1, bottom + 1, 0x0000FF);
    if (focused) ringFocus(left, top, right, bottom, ButtonCorner);
    return (hovered && thisFrame.input.click == 1) || focusPressed(id);
}

bool runButton(const Image& image, const Image& highlight, int x, int y, int left, int top, int right, int bottom,
               std::string_view label, bool start) {
    drawImage(image, x, y, DrawMode::Transparent);
    // The id comes from the hit box's corner, so two buttons on one screen must not share it.
    const int32_t id = controlId(left, top);
    const bool focused = focusControl(id, left, top, right, bottom, label.empty() ? buttonWord(image) : label, start);
    const bool hovered = pointInRect(left, top, right, bottom);
    if (hovered) drawImage(highlight, x, y, DrawMode::Blended, thisFrame.pulse);
    // The ring follows the image, not the hit box; bounds are inclusive, so 100 pixels from x 488
    // end at 587.
    if (focused) ringFocus(x, y, x + image.width - 1, y + image.height - 1, ButtonCorner);
    return (hovered && thisFrame.input.click == 1) || focusPressed(id);
}

bool runButton(const Image& image, int x, int y, int left, int top, int right, int bottom, std::string_view label,
               bool start) {
    return runButton(image, buttonHighlightImage, x, y, left, top, right, bottom, label, start);
}
