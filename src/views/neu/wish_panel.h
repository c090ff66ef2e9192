// wish_panel.h -- the new view's wish panel: the four suits side by side and named, above the pile, so that
// the Bube just laid stays in sight; a click on a suit wishes it
#pragma once

#include <cstdint>

#include "ui/focus.h"

constexpr int WishPanelX = 242, WishPanelY = 190, WishPanelHeight = 112;   // ends above the fanned pile
constexpr int SuitButtonSize = 39;              // the icon frame
constexpr int SuitButtonPitch = 64, SuitButtonY = WishPanelY + 38;
constexpr int suitButtonX(int32_t suit) { return 267 + SuitButtonPitch * (suit - 1); }
constexpr int32_t wishSuitId(int32_t suit) { return controlId(suitButtonX(suit), SuitButtonY); }

// Draws the panel. A suit clicked, or pressed by a key, becomes the wished suit and is confirmed as JA
// confirms it (ConfirmWish); the arrow keys step the suit as the old panel's arrows did.
void drawWishPanel(int32_t& tableAction);
// Before the table is drawn, while the panel is open: Left and Right step to the suit beside and take the
// focus there, Return wishes the focused suit (or the one shown). True when it took the frame's key.
bool runWishPanelKeys();
