// screen_check.h -- screen tests over the real pictures: clicking, and comparing what a screen drew
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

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

// The repository's pictures linked into the game folder's data/images; onlyUsualSize leaves out those at
// twice the size.
inline void linkPictures(bool onlyUsualSize = false) {
    namespace fs = std::filesystem;
    const std::string folder = gameFolder() + "/data/images";
    fs::create_directories(folder);
    for (const auto& e : fs::directory_iterator(std::string(SOURCE_DIR) + "/data/images"))
        if (!onlyUsualSize || e.is_regular_file()) fs::create_symlink(e.path(), folder + "/" + e.path().filename().string());
}

// Frames until the pictures at twice the size are read on their helper thread and shown.
// The pictures are read on a helper thread: on a busy machine, or under a thread checker, that takes a while.
inline bool waitForSharp() {
    headless::setSharpView(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        runFrames(1);
        if (!sharpPage().pixels.empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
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
