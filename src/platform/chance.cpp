// chance.cpp -- random numbers (one seed at start-up, 15 bits a draw) and clock texts
#include <cstdio>
#include <ctime>

#include <unistd.h>

#include "chance.h"

static uint64_t randomState = 1;                // seeded with 0 at every reset of the display

void seedRandom(int64_t seed) {
    uint64_t z = uint64_t(seed) + 0x9E3779B97F4A7C15ull;    // spread small seeds over the state
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    randomState = z ^ (z >> 31);
}

// Eight bytes of the system's randomness (the browser's crypto source under emscripten), so that two copies
// started in the same second, or two fresh pages, deal different games. The clock only where that fails.
int64_t systemRandomSeed() {
    uint64_t seed = 0;
    if (getentropy(&seed, sizeof seed) != 0) seed = uint64_t(std::time(nullptr)) ^ (uint64_t(getpid()) << 32);
    return int64_t(seed);
}

double randomUnit() {
    randomState = randomState * 6364136223846793005ull + 1442695040888963407ull;
    int k = int(randomState >> 49);             // the top 15 bits of the step
    return k / 32768.0;
}

std::string formatTime(int hour, int minute, int second) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour % 100, minute % 100, second % 100);
    return text;
}

std::string formatDate(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", month % 100, day % 100, year % 10000);
    return text;
}

// The real clock, for the backends that have one.
static std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

std::string localTimeString() {
    std::tm t = localNow();
    return formatTime(t.tm_hour, t.tm_min, t.tm_sec);
}

std::string localDateString() {
    std::tm t = localNow();
    return formatDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}
