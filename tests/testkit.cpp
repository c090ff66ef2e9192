// testkit.cpp -- a clean game for each test and a way to run its frames
#include "testkit.h"

#include "game/cards.h"
#include "game/rules.h"
#include "store/settings.h"
#include "store/sound.h"

#include <unistd.h>

#include <filesystem>

void resetAll() {
    resetDisplay();
    resetLoop();
    resetSound();
    resetCards();
    resetGameState();
    resetSettings();
}

int runFrames(int count) {
    for (int i = 0; i < count; i++)
        if (!runFrame()) return i;
    return count;
}

std::string tempFolder(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("bubenwunsch-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}
