// keyhelp.h -- F1's panel: the game's keys, drawn over whatever screen is up
#pragma once

void drawKeyHelp();
