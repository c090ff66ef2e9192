// sound_headless.cpp -- no audio device: the tests read which sounds the game asked for
#include <vector>

#include "platform/headless.h"
#include "sound.h"

static std::vector<int> requested;

void playSound(SoundId id) { requested.push_back(int(id)); }
void preloadSound() {}
void quietenSound() {}
void resetSound() { requested.clear(); }

namespace headless {

std::vector<int> soundsPlayed() { return requested; }

}  // namespace headless
