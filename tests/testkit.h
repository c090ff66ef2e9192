// testkit.h -- a clean game for each test and a way to run its frames
#pragma once

#include <string>

#include "shell/display/display.h"
#include "shell/display/headless.h"
#include "shell/loop.h"

void resetAll();                                // every subsystem back to its start
int runFrames(int count);                       // frames run before the game quit
std::string tempFolder(const std::string& name);   // a fresh, empty folder for one test
