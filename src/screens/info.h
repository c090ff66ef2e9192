// info.h -- the about page: who made the game, its licence, and a farewell
#pragma once

#include <cstdint>

enum InfoCode : int32_t { InfoBack = 1, InfoToRules };

void runInfoScreen(int32_t& code);              // writes InfoBack on ZURUECK, InfoToRules on REGELN (new view)
