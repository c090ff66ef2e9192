// chance.h -- the game's random numbers: one seed, then 15 bits a draw; no window or page behind them
#pragma once

#include <cstdint>

void seedRandom(int64_t seed);
double randomUnit();                            // k / 32768, k in 0..32767
int64_t systemRandomSeed();                     // the system's randomness, for the backends that deal for real
