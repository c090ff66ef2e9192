// button.h -- the button rule every screen follows: drawn, glowing with the pulse while the pointer is
// inside its hit box (corners inclusive), ringed while the keyboard focus is on it, pressed by a click or a key
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/display.h"

// True when this frame's click hit the button or a key pressed it. The caller acts first, then plays the
// sound. The label names the button for speech (a word button's own word when left empty); `start`
// makes it the control the focus starts on.
bool runButton(const Image& image, int x, int y, int left, int top, int right, int bottom,
               std::string_view label = {}, bool start = false);
bool runButton(const Image& image, const Image& highlight, int x, int y, int left, int top, int right, int bottom,
               std::string_view label = {}, bool start = false);
// The same rule for a control the caller has drawn itself (a small frame with a sign in it): outlined in the
// pointer's blue while the pointer is inside, ringed while the focus is on it.
bool runDrawnControl(int32_t id, int left, int top, int right, int bottom, std::string_view label, bool start = false);
