// computer.h -- the computer's turn: 142 frames to choose, show, lay or draw, and hand back
#pragma once

// It chooses in its first frame and shows the card chosen until frame ChosenShownFrames; it lays or draws in
// frame LayFrame, and in the last the laid card takes effect and the turn passes back.
constexpr int ComputerTurnFrames = 142;
constexpr int LayFrame = ComputerTurnFrames - 1;
constexpr int ChosenShownFrames = ComputerTurnFrames - 2;

void computerTurn();
void chooseCard();                              // fills candidates, chosenSlot, chosenValue and plannedSuit
