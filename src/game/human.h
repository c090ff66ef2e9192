// human.h -- the human's turn: the card under the pointer, laying it, drawing, and choosing a wish
#pragma once

#include <cstdint>

// The human's hand slot under the pointer, or 0; noted for the view to outline, and in the human's turn preview.
int32_t hoverHand();
int32_t pressedHandSlot();                      // the hand card a key pressed in this frame, or 0
void humanTurn(int32_t& tableAction);
// Mau sagen: MAU or M; the click when the human was down to one card and had not said it, else the error sound.
void humanSaysMau();
void wishDialogActions(int32_t& tableAction);   // the arrows and JA of the wish dialog
// Before the table is drawn: Z presses ZIEHEN; the arrows, Home and End pick a card of the hand; the view's
// own keys (the wish dialog's or panel's, the hint); H and O read the hand and the table; M says Mau.
void runTableKeys();
