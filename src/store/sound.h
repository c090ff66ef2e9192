// sound.h -- the six sound effects: which file each is, and starting one
#pragma once

#include <cstdint>
#include <string>

#include "platform/slots.h"

enum class SoundId : int32_t { Click = 1, Swash = 2, Tada = 3, Boo = 4, Score = 5, Error = 6 };

struct SoundEntry {
    std::string alias;                          // "click", "swash", ...
    std::string path;                           // the .wav file beside the game
};

using SoundTable = Slots<SoundEntry, 6>;
extern SoundTable soundTable;                   // filled by loadAssets

// Starts the sound from its beginning and returns at once; a sound of another id plays on.
// The caller asks soundOn first. A file that cannot be played is skipped, and tried again next time.
void playSound(SoundId id);
void preloadSound();                            // gets the sound machinery ready in the background
void quietenSound();                            // after a few seconds of silence the audio device closes
void resetSound();
