// chance.h -- the game's random numbers: one seed, then 15 bits a draw; and the clock's texts. No window
// or page behind them
#pragma once

#include <cstdint>
#include <string>

void seedRandom(int64_t seed);
double randomUnit();                            // k / 32768, k in 0..32767
int64_t systemRandomSeed();                     // the system's randomness, for the backends that deal for real

std::string formatTime(int hour, int minute, int second);   // hh:mm:ss
std::string formatDate(int year, int month, int day);       // mm-dd-yyyy
std::string localTimeString();                  // formatTime and formatDate of the local clock, for the
std::string localDateString();                  // backends that have one
