// sound.h -- the six sound effects by name, and playing one
#pragma once

#include <cstdint>

#include "platform/sound_device.h"

enum class SoundId : int32_t { Click = 1, Swash = 2, Tada = 3, Boo = 4, Score = 5, Error = 6 };

// The caller asks soundOn first; the backend plays the table's file of that number.
inline void playSound(SoundId id) { startSound(int(id)); }
