// frame.h -- what every screen shares in a frame: the screen states, the input sample, the pulse and the
// hit test
#pragma once

#include <cstdint>
#include <string>

enum class ScreenState : int32_t { MainMenu = 0, Game = 1, Highscore = 2, Quit = 3, Options = 4, Info = 5, Result = 6,
                               Rules = 7 };

struct FrameInput {
    int32_t mouseX = -1, mouseY = -1;           // page pixels; -1 when no pointer
    int32_t click = 0;                          // 1 in the frame the buttons changed to a state with left down
    int32_t buttons = 0;                        // the raw buttons held in this frame, -1 when no pointer
    std::string key;                            // this frame's key, "" for none
};

// What the screens read of the frame they run in. The loop samples the input into it and swings the pulse;
// a turn takes the click or the key it acted on, so that nothing after it in the frame acts on them again.
struct FrameShared {
    FrameInput input;
    int32_t pulse = 50;                         // highlight opacity, swinging 15..105
};

extern FrameShared thisFrame;

void resetFrame();                              // no input, the pulse at its start, the focus at its screen's start
bool pointInRect(int left, int top, int right, int bottom);   // all four bounds inclusive
