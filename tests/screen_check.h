// screen_check.h -- screen tests over the real pictures: clicking, and comparing what a screen drew
#pragma once

#include <functional>

#include "screens/menu.h"
#include "store/settings.h"
#include "testkit.h"

// The game as started from the repository's pictures, with its files kept in a fresh folder.
inline void startScreens(const std::string& folderName, int soundOn) {
    resetAll();
    headless::setGameFolder(SOURCE_DIR);
    startUp();
    headless::setGameFolder(tempFolder(folderName));
    writeClassicView(gameFolder());
    settings.soundOn = soundOn;
    headless::setMouse(10, 590, 0);
}

// What the frame background with `draw` on top looks like, shown like a frame of the game.
inline Image referencePage(const std::function<void()>& draw) {
    clearPage();
    drawFrameBackground();
    draw();
    presentPage();
    return headless::shownPage();
}

inline bool sameRegion(const Image& a, const Image& b, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            if (a.pixels[size_t(y) * PageWidth + x] != b.pixels[size_t(y) * PageWidth + x]) return false;
    return true;
}
