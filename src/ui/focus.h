// focus.h -- the keyboard focus: one control of the screen at a time, moved by Tab and the arrows and
// pressed by Return or Space. Every control offers itself each frame in reading order; the focus is
// drawn as a steady outline once a key has moved or used it, and hidden again when the pointer moves,
// which carries the focus to the control under it.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame.h"
#include "platform/slots.h"

constexpr int MaxControls = 64;
constexpr int LabelSize = 96;                  // a house rule says its name, its state and its example

struct FocusBox {
    int32_t id = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    int32_t panel = 0;                          // 0 for the menu bar and loose controls
    char label[LabelSize] = {};                 // what the control is called, for speech
};

struct Focus {
    int32_t id = 0;                             // the focused control; 0 for none
    bool shown = false;
    bool placeAtStart = true;                   // the next control offered as its screen's start takes it
    bool pressed = false;                       // Return or Space in this frame, for the focused control
    int32_t pressId = 0;                        // a control a key presses directly in this frame (F2, Z)
    bool moved = false;                         // a key moved the focus in this frame: its label is news
    bool pressedByKey = false;                  // and a control a key pressed says its label once more
    ScreenState screen = ScreenState::MainMenu; // the screen the focus belongs to
    Slots<FocusBox, MaxControls> boxes;         // this frame's controls in the order they were offered
    int32_t count = 0;
    int32_t panel = 0;                          // the panel the controls offered next belong to
    bool ringed = false;                        // a control asked for the ring in this frame
    int ringLeft = 0, ringTop = 0, ringRight = 0, ringBottom = 0, ringRadius = 0;
    int32_t lastMouseX = -1, lastMouseY = -1;
    bool pointerMoved = false;
};

extern Focus focus;

void resetFocus();
// Before the screens run: takes Return and Space as a press of the focused control, unless a name is
// being typed; while the focus is hidden they only show it.
void beginFocusFrame(bool typing);
// A control of this frame. Returns true when the focus is on it and shown. A `start` control takes the
// focus when a screen opens or a dialog asks for it.
bool focusControl(int32_t id, int left, int top, int right, int bottom, std::string_view label = {}, bool start = false);
bool focusPressed(int32_t id);                  // the control acts on a key in this frame (once)
void pressControl(int32_t id);                  // a key of its own presses this control in this frame
void moveFocusTo(int32_t id);                   // by a key: shows the focus and makes its label news
void placeFocusAtStart();                       // a dialog opened: its start control takes the focus
// The controls offered after this belong to one panel, which the arrows do not leave (Tab does); the
// frame starts outside every panel.
void beginFocusPanel(int32_t panel);
// After the screens ran: the ring asked for is drawn; Tab, Shift+Tab and the arrows not taken by a screen
// move the focus among this frame's controls; when the screen the frame ended on is another, the focus
// goes to its start.
void endFocusFrame(ScreenState shown);
std::string_view focusLabel();                  // the focused control's label in this frame, "" for none
// The focus as the player sees it, asked for by the focused control: a steady ring FocusRing pixels wide
// just outside its box (corners included), its corners rounded by `radius`; at twice the size it is twice
// as wide. Drawn when the screens are done, over whatever they drew after the control.
constexpr int FocusRing = 3;
constexpr uint32_t FocusColour = 0xD8400C;      // a deep orange: it stands out on cream, on felt and on cards
constexpr int ButtonCorner = 4, CardCorner = 6;
void ringFocus(int left, int top, int right, int bottom, int radius);
constexpr int32_t controlId(int left, int top) { return 1 + left + 1024 * top; }   // a button: its hit box's corner
