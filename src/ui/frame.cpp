// frame.cpp -- what the screens share of a frame, and the hit test every clickable area uses
#include "frame.h"

#include "focus.h"

FrameShared thisFrame;

void resetFrame() {
    thisFrame = FrameShared();
    resetFocus();
}

bool pointInRect(int left, int top, int right, int bottom) {
    const FrameInput& in = thisFrame.input;
    return in.mouseX >= left && in.mouseX <= right && in.mouseY >= top && in.mouseY <= bottom;
}
