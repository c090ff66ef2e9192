// menu.h -- the frame every screen shares: background, credit line, the menu bar and the button rule
#pragma once

#include "shell/display/display.h"
#include "shell/loop.h"

void drawFrameBackground();
void runMainMenu(ScreenState& screenState);

// Draws a button, glowing with the pulse while the pointer is inside its hit box (corners inclusive);
// true when this frame's click hit it. The caller acts first, then plays the sound.
bool runButton(const Image& image, int x, int y, int left, int top, int right, int bottom);
bool runButton(const Image& image, const Image& highlight, int x, int y, int left, int top, int right, int bottom);
