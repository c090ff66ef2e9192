// loop.cpp -- start-up, one frame after another, and the way out
#include "loop.h"

#include "display/display.h"
#include "gfx/assets.h"
#include "screens/menu.h"
#include "store/settings.h"

LoopState loop;

void resetLoop() { loop = LoopState(); }

bool pointInRect(int left, int top, int right, int bottom) {
    const FrameInput& in = loop.input;
    return in.mouseX >= left && in.mouseX <= right && in.mouseY >= top && in.mouseY <= bottom;
}

void startUp() {
    openScreen(false);
    setWorkPage(1);
    seedRandom(int64_t(secondsTimer()));
    printAt(8, 10, "*** Bubenwunsch - das Kartenspiel mit dem Wunschbuben ***");
    printAt(10, 10, "Lade Daten...");
    presentPage();
    clearPage();
    resetLoop();
    loadSettingsAndScores();
    loadAssets();
    clearPage();
    if (settings.fullScreen != 0) {
        openScreen(true);
        setWorkPage(1);
    }
    hideSystemPointer();
}

static void sampleInput() {
    FrameInput& in = loop.input;
    int wheel = 0, buttons = 0;
    readMouse(in.mouseX, in.mouseY, wheel, buttons);
    in.key = readKey();
    if (buttons == loop.lastButtons) {
        in.click = 0;
    } else {
        loop.lastButtons = buttons;
        in.click = (buttons & LeftButton) ? 1 : 0;
    }
}

static bool quitKey(const std::string& key) { return key == "\x1b" || key == "\xffk"; }

bool runFrame() {
    pauseMs(10);
    clearPage();
    sampleInput();
    drawFrameBackground();
    runMainMenu(loop.screenState);
    if (quitKey(loop.input.key)) loop.screenState = ScreenState::Quit;
    switch (loop.screenState) {
    case ScreenState::Quit: return false;
    default: break;
    }
    drawImage(pointerImage, loop.input.mouseX, loop.input.mouseY, DrawMode::Transparent);
    presentPage();
    loop.pulse += loop.pulseStep;
    if (loop.pulse < 20 || loop.pulse > 100) loop.pulseStep = -loop.pulseStep;
    return true;
}

void shutDown() {
    pauseMs(250);
    releaseAssets();
    closeScreen();
}

int runProgram() {
    startUp();
    while (runFrame()) {}
    shutDown();
    return 0;
}
