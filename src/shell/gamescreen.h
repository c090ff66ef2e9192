// gamescreen.h -- the game screen: a frame of play in its fixed order, the deal, the end and the score
#pragma once

#include <cstdint>
#include <string>

extern std::string startTime;                   // hh:mm:ss when the running game was dealt
void startGameClock();                          // the running game starts now: startTime and the timer
// The clock minutes a game has run: those the wall clock passes from start in secondsPlayed, counted by
// the timer, which nobody sets, so that a clock set back or forward during the game changes nothing.
int32_t clockMinutes(const std::string& start, double secondsPlayed);
int32_t minutesPlayed();                        // of the running game, so far

void runGameScreen();
// The human is to move and nothing on the table moves: the next frames would only swing the pulse.
bool gameScreenIsStill();
void startNewGame();
void finishGame(int32_t winner);
void keepRunningMinutes();                      // once a second into the running game's marker
void abandonRunningGame();                      // counted abandoned, if a game runs unfinished
int32_t scoreFor(int32_t points, int32_t minutes);   // points per minute, halves to the even neighbour
void resetGameScreen();
