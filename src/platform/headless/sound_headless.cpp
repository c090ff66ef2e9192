// sound_headless.cpp -- no audio device: the tests read which sounds the game asked for
#include <vector>

#include "headless.h"
#include "platform/sound_device.h"

static std::vector<int> requested;

void startSound(int number) { requested.push_back(number); }
void preloadSound() {}
void quietenSound() {}
void resetSound() { requested.clear(); }

namespace headless {

std::vector<int> soundsPlayed() { return requested; }

}  // namespace headless
