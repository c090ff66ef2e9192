// loop.h -- the frame loop: start-up, one frame after another, and the way out
#pragma once

#include <cstdint>

#include "ui/frame.h"

struct LoopState {
    ScreenState screenState = ScreenState::MainMenu;
    int32_t pulseStep = 5;                      // how far thisFrame.pulse swings each frame (ui/frame.h)
    bool resting = false;                       // the next frame waits for input first
    int32_t quietFrames = 0;                    // frames since the last key, mouse move or button
    bool keyHelpOpen = false;                   // F1's panel of keys lies over the screen
    int32_t tableAction = 0;                    // codes the screens report; the loop applies and clears them
    int32_t optionsCode = 0;
    int32_t optionsPage = 1;                    // the page of the options screen shown, 1 to 3
    int32_t highscoreCode = 0;
    int32_t infoCode = 0;
    int32_t resultCode = 0;
    int32_t rulesCode = 0;
    int32_t rulesPage = 1;                      // the page of REGELN shown
    int32_t rulesSaidPage = 0;                  // the page last read aloud; 0 once REGELN is left
    ScreenState rulesFrom = ScreenState::MainMenu;   // where ZURUECK and Escape go back to from REGELN
};

extern LoopState loop;

// Three seconds of frames without input: then a screen that only its pulse changes rests too.
constexpr int32_t QuietFramesBeforeRest = 300;

void resetLoop();                               // the loop and the frame the screens share as at start
void chooseView();                              // the view shown, from the view option: once a frame
void openRules();                               // REGELN on its first page, to go back to the screen shown
void startUp();
bool runFrame();                                // false once the player has quit
void shutDown();
int runProgram();                               // start-up, frames, shutdown; the exit code
