// info.h -- the about page: who made the game, its licence, and a farewell
#pragma once

#include <cstdint>

void runInfoScreen(int32_t& code);              // writes 1 on ZURUECK
