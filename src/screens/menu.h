// menu.h -- the frame every screen shares: background, credit line and the menu bar
#pragma once

#include "ui/frame.h"

void drawFrameBackground();
// startHere: the focus starts on STARTEN. True when a button of the bar was pressed: screenState is its screen.
bool runMainMenu(ScreenState& screenState, bool startHere);
void dealAnew();                                // what STARTEN does before the table opens: a new deal
