// classic.h -- the classic view, KLASSISCH: the table, the wish dialog and the pages exactly as they always were
#pragma once

#include "views/view.h"

extern const View classicView;

// Its pages (classic_pages.cpp): the result's panel, the highscores' eight places, the name being typed.
void runClassicResult(int32_t& code);
void drawClassicPlaces(int pulse, bool typing);
void drawClassicNameEntry();
