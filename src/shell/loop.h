// loop.h -- the frame loop: screen states, the frame's input sample, pulse and the screens' codes
#pragma once

#include <cstdint>
#include <string>

enum class ScreenState : int32_t { MainMenu = 0, Game = 1, Highscore = 2, Quit = 3, Options = 4, Info = 5, Result = 6 };

constexpr const char* F11Key = "\xff\x44";     // special keys arrive as 255 and their scan code
constexpr const char* F4Key = "\xff\x3d";

struct FrameInput {
    int32_t mouseX = -1, mouseY = -1;           // page pixels; -1 when no pointer
    int32_t click = 0;                          // 1 in the frame the buttons changed to a state with left down
    std::string key;                            // this frame's key, "" for none
};

struct LoopState {
    ScreenState screenState = ScreenState::MainMenu;
    FrameInput input;
    int32_t lastButtons = 0;                    // raw buttons at the last change, -1 for no pointer
    int32_t pulse = 50, pulseStep = 5;          // highlight opacity, swinging 15..105
    bool resting = false;                       // the last frame showed nothing new: wait for input
    int32_t tableAction = 0;                    // codes the screens report; the loop applies and clears them
    int32_t optionsCode = 0;
    int32_t optionsPage = 1;                    // the page of the options screen shown, 1 or 2
    int32_t highscoreCode = 0;
    int32_t infoCode = 0;
    int32_t resultCode = 0;
};

extern LoopState loop;

void resetLoop();
bool pointInRect(int left, int top, int right, int bottom);   // all four bounds inclusive

void startUp();
bool runFrame();                                // false once the player has quit
void shutDown();
int runProgram();                               // start-up, frames, shutdown; the exit code
