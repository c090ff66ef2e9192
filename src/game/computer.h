// computer.h -- the computer's turn: 142 frames to choose, show, lay or draw, and hand back
#pragma once

constexpr int ComputerTurnFrames = 142;

void computerTurn();
void chooseCard();                              // fills candidates, chosenSlot, chosenValue and plannedSuit
