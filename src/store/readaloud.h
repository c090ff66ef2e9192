// readaloud.h -- the game's texts spoken while the option VORLESEN is on, and switching it
#pragma once

#include <cstdint>
#include <string_view>

// Each says its Latin-1 text only while readAloud is on. A line is said after the lines before it; a label,
// the name of what the keys have just chosen, replaces the label before it.
void sayLine(std::string_view text);
void sayLabel(std::string_view text);
void stopSpeaking();                            // drops what is said and waits, while reading aloud is on
// Sets readAloud; switched on it says so, switched off it stops speaking at once.
void setReadAloud(int32_t on);
void switchReadAloud();                         // F4: the other way, and stored in extras.dat at once
