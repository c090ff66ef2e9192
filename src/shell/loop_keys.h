// loop_keys.h -- the keys the loop takes before any screen sees them: F11, F4, F1's panel, F2 and Ctrl+N,
// and the keys a name entry keeps
#pragma once

bool typingName();                              // a highscore name is being typed
void takeLoopKeys();                            // after the input is sampled, before the focus and screens
