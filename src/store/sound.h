// sound.h -- the six sound effects by name, and playing one
#pragma once

#include <cstdint>

#include "platform/sound_device.h"
#include "settings.h"

enum class SoundId : int32_t { Click = 1, Swash = 2, Tada = 3, Boo = 4, Score = 5, Error = 6 };

// The backend plays the table's file of that number; the caller asks soundOn first.
inline void playSound(SoundId id) { startSound(int(id)); }
// A screen's sound: played while SOUND is on (a hand-edited file's anything but 0 counts as on).
inline void playIfSoundOn(SoundId id) {
    if (settings.soundOn != 0) playSound(id);
}
