// main_web.cpp -- Bubenwunsch in a browser page: the game's start, frames and end, paced by the browser
#include "loop.h"
#include "platform/web/web.h"

int main() {
    runInBrowser(startUp, runFrame, shutDown);
    return 0;
}
