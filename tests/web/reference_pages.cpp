// reference_pages.cpp -- the pages the desktop game shows for the browser test's steps, drawn windowless
// from the shipped data, each saved as a BMP for the test to hold against the browser's canvas
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/headless/headless.h"
#include "shell/loop.h"
#include "store/extras.h"

// Where the pointer rests between steps: over no control of any screen the test visits.
constexpr int RestX = 790, RestY = 590;

static void frames(int count) {
    for (int i = 0; i < count; i++) runFrame();
}

static void clickAt(int x, int y) {
    headless::setMouse(x, y, 0);
    frames(1);
    headless::setMouse(x, y, LeftButton);
    frames(1);
    headless::setMouse(x, y, 0);
    frames(1);
}

static bool rested(const std::string& folder, const std::string& name) {
    headless::setMouse(RestX, RestY, 0);
    frames(60);
    return headless::savePage(folder + "/" + name + ".bmp");
}

// The menu as a view of twice the page's size shows it, once the sharp pictures are read in the background:
// in the new view, which the browser's sharp step stores no choice against.
static bool sharpMenu(const std::string& folder) {
    extras.view = ViewNeu;
    headless::setSharpView(true);
    headless::setMouse(RestX, RestY, 0);
    for (int i = 0; i < 500 && sharpPage().width != SharpWidth; i++) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    frames(60);
    const bool saved = headless::savePage(folder + "/menu_sharp.bmp", sharpPage());
    headless::setSharpView(false);
    extras.view = ViewKlassisch;
    return saved;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER EMPTY_PLAYER_FOLDER OUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string out = argv[3];
    headless::setGameFolder(argv[1]);
    headless::setPlayerFolder(argv[2]);
    // the classic view, which the browser's first steps store in its extras.dat as well (the sharp menu aside)
    std::filesystem::create_directories(std::string(argv[2]) + "/data");
    std::ofstream(std::string(argv[2]) + "/data/extras.dat", std::ios::binary) << "0,0,0,1\r\n";
    startUp();
    bool saved = rested(out, "menu") && sharpMenu(out);
    clickAt(555, 120);                          // OPTIONEN
    saved = saved && rested(out, "options");
    clickAt(500, 450);                          // SPIELE PROTOKOLLIEREN: JA
    clickAt(480, 512);                          // KARTEN ZU BEGINN: one fewer
    clickAt(445, 550);                          // SPEICHERN
    clickAt(555, 120);                          // OPTIONEN again: what was stored
    saved = saved && rested(out, "options_saved");
    clickAt(675, 120);                          // INFOS
    saved = saved && rested(out, "info");
    shutDown();
    return saved ? 0 : 1;
}
