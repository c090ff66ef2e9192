// menu.h -- the frame every screen shares: background, credit line and the menu bar
#pragma once

#include "ui/frame.h"

void drawFrameBackground();
void runMainMenu(ScreenState& screenState, bool startHere);   // startHere: the focus starts on STARTEN
void dealAnew();                                // what STARTEN does before the table opens: a new deal
