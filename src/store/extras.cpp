// extras.cpp -- the options added since the first release, kept in data/extras.dat beside settings.dat
#include "extras.h"

#include "items.h"
#include "save_file.h"
#include "platform/data_file.h"
#include "platform/display.h"

Extras extras;
static Extras stored;                           // as this copy last read or wrote the file

void resetExtras() {
    extras = Extras();
    stored = Extras();
}

std::string extrasPath() { return playerFolder() + "/data/extras.dat"; }

static int32_t within(int32_t value, int32_t highest) { return value >= 0 && value <= highest ? value : 0; }

void readExtras(const std::string& text) {
    ItemReader r{text};
    extras.computerLevel = within(readInteger(r), LevelMeister);
    extras.fourColourDeck = within(readInteger(r), 1);
    extras.readAloud = within(readInteger(r), 1);
}

static std::string fileText(const Extras& e) {
    std::string line = std::to_string(e.computerLevel) + "," + std::to_string(e.fourColourDeck);
    if (e.readAloud != 0) line += "," + std::to_string(e.readAloud);
    return line + "\r\n";
}

std::string extrasFileText() { return fileText(extras); }

void loadExtras() {
    constexpr size_t MaxExtrasBytes = 64 * 1024;
    readExtras(readDataFile(extrasPath(), MaxExtrasBytes));
    stored = extras;
}

void saveExtras() {
    if (extras == stored) return;
    if (replaceFile(extrasPath(), extrasFileText())) stored = extras;
}

void saveReadAloud() {
    Extras wanted = stored;
    wanted.readAloud = extras.readAloud;
    if (wanted == stored) return;
    saveLocked(playerFolder() + "/data", {extrasPath()}, [&wanted] {   // the lock every save of the folder takes
        if (replaceFile(extrasPath(), fileText(wanted))) stored = wanted;
    });
}
