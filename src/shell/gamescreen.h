// gamescreen.h -- the game screen: a frame of play in its fixed order, the deal, the end and the score
#pragma once

#include <cstdint>
#include <string>

extern std::string startTime;                   // hh:mm:ss when the running game was dealt

void runGameScreen();
// The human is to move and nothing on the table moves: the next frames would only swing the pulse.
bool gameScreenIsStill();
void startNewGame();
void finishGame(int32_t winner);
void abandonRunningGame();                      // counted abandoned, if a game runs unfinished
int32_t minutesBetween(const std::string& start, const std::string& end);   // clock minutes, over midnight too
int32_t scoreFor(int32_t points, int32_t minutes);   // points per minute, halves to the even neighbour
void resetGameScreen();
