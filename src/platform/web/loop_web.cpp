// loop_web.cpp -- the game's frames from the browser's animation frames: start-up once, then the frames
// that fell due at each paint, and the end when the player quits
#include <emscripten.h>

#include "platform/display.h"
#include "platform/sound_device.h"
#include "web.h"

// The game counts in frames of its 10 ms pause (the computer thinks for 142 of them); the browser paints
// about 60 times a second. Each paint runs the frames that fell due since the last, a few at most, so a
// tab that was hidden or a game that rested does not race through the frames it missed.
constexpr double FrameMs = 10;
constexpr int MostFramesPerPaint = 4;

struct WebLoop {
    double nextFrameMs = 0;                     // when the next game frame falls due, on the page's clock
    bool shown = false;                         // the first frame is on the canvas
    bool (*frame)() = nullptr;                  // the game's frame and end, as runInBrowser was given them
    void (*end)() = nullptr;
};

static WebLoop webLoop;

static void paint() {
    const double now = secondsTimer() * 1000;
    if (now - webLoop.nextFrameMs > MostFramesPerPaint * FrameMs) webLoop.nextFrameMs = now;
    for (int n = 0; n < MostFramesPerPaint && now >= webLoop.nextFrameMs && !waitingForInput(); n++) {
        webLoop.nextFrameMs += FrameMs;
        if (!webLoop.frame()) {
            webLoop.end();
            emscripten_cancel_main_loop();
            noteGameEnded();
            return;
        }
    }
    if (webLoop.shown) return;
    webLoop.shown = true;
    noteFirstFrame();
    preloadSound();                             // the sounds come after the first frame
}

void runInBrowser(void (*start)(), bool (*frame)(), void (*end)()) {
    webLoop.frame = frame;
    webLoop.end = end;
    start();
    emscripten_set_main_loop(paint, 0, true);
}
