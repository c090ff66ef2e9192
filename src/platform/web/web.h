// web.h -- what the browser page's entry needs of the web backend beyond display.h, and what its files share
#pragma once

// Runs start once, then frame at the game's pace from the browser's animation frames until it returns
// false, then end. Returns only to the browser, never to its caller.
void runInBrowser(void (*start)(), bool (*frame)(), void (*end)());

// The last frame asked to wait for input: no frame runs until a key, a click, the pointer, the page's size
// or newly loaded pictures wake the game, and no animation frame is asked for meanwhile.
bool waitingForInput();
void noteFirstFrame();                          // tells the page that the game shows its first frame
void noteGameEnded();                           // the player quit: the page says so
