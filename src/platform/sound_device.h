// sound_device.h -- the sound backend's side: the six sound files by number, and starting one
#pragma once

#include <string>

#include "slots.h"

constexpr int SoundCount = 6;

struct SoundEntry {
    std::string alias;                          // "click", "swash", ...
    std::string path;                           // the .wav file beside the game
};

using SoundTable = Slots<SoundEntry, SoundCount>;
inline SoundTable soundTable;                   // filled by loadAssets, shared by every sound backend

// Starts sound number 1..6 of the table from its beginning and returns at once; a sound of another number
// plays on. A file that cannot be played is skipped, and tried again next time.
void startSound(int number);
void preloadSound();                            // gets the sound machinery ready in the background
void quietenSound();                            // after a few seconds of silence the audio device closes
void resetSound();
