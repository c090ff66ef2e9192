// frame.cpp -- the loop's shared record and the hit test every clickable area uses
#include "frame.h"

#include "focus.h"

LoopState loop;

void resetLoop() {
    loop = LoopState();
    resetFocus();
}

bool pointInRect(int left, int top, int right, int bottom) {
    const FrameInput& in = loop.input;
    return in.mouseX >= left && in.mouseX <= right && in.mouseY >= top && in.mouseY <= bottom;
}
