// loop.h -- the frame loop: start-up, one frame after another, and the way out
#pragma once

#include "ui/frame.h"

void startUp();
bool runFrame();                                // false once the player has quit
void shutDown();
int runProgram();                               // start-up, frames, shutdown; the exit code
