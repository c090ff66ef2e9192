// main_web.cpp -- Bubenwunsch in a browser page: the game's start, frames and end, paced by the browser
#include "loop.h"
#include "platform/web/web.h"
#include "store/stats.h"

int main() {
    keepGamesForTabs();                         // for the other tabs' stores: shell/scores_web.cpp
    runInBrowser(startUp, runFrame, shutDown);
    return 0;
}
