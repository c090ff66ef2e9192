// view.cpp -- the view shown in this frame
#include "view.h"

const View* shownView = nullptr;
