// keyhelp.h -- F1's panel: the game's keys, drawn over whatever screen is up
#pragma once

void drawKeyHelp();
void sayKeyHelp();                              // while reading aloud is on: the title, each key, the way out
