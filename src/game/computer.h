// computer.h -- the computer's turn: 142 frames to choose, show, lay or draw, and hand back
#pragma once

#include <cstdint>

constexpr int ComputerTurnFrames = 142;

void computerTurn();
void chooseCard();                              // fills candidates, chosenSlot and plannedSuit
// The playable cards of the computer's hand into candidates and candidateCount, the choice cleared; how
// many of them are Buben.
int32_t findCandidates();
void countSuits();                              // suitCounts: the hand's cards but Buben and the chosen one
