// extras.cpp -- the options added since the first release, kept in data/extras.dat beside settings.dat
#include "extras.h"

#include "items.h"
#include "player_files.h"
#include "platform/display.h"

Extras extras;
static Extras stored;                           // as this copy last read or wrote the file

constexpr size_t MaxExtrasBytes = 64 * 1024;

void resetExtras() {
    extras = Extras();
    stored = Extras();
}

std::string extrasPath() { return playerFolder() + "/data/extras.dat"; }

static int32_t within(int32_t value, int32_t highest) { return value >= 0 && value <= highest ? value : 0; }

static Extras parseExtras(const std::string& text) {
    ItemReader r{text};
    Extras e;
    e.computerLevel = within(readInteger(r), LevelMeister);
    e.fourColourDeck = within(readInteger(r), 1);
    e.readAloud = within(readInteger(r), 1);
    return e;
}

void readExtras(const std::string& text) { extras = parseExtras(text); }

static std::string fileText(const Extras& e) {
    std::string line = std::to_string(e.computerLevel) + "," + std::to_string(e.fourColourDeck);
    if (e.readAloud != 0) line += "," + std::to_string(e.readAloud);
    return line + "\r\n";
}

std::string extrasFileText() { return fileText(extras); }

void loadExtras() {
    readExtras(readPlayerFile(extrasPath(), MaxExtrasBytes));
    stored = extras;
}

const Extras& storedExtras() { return stored; }

// Another copy may have stored options since this one read the file: only the items this copy changed
// replace the file's, the others stay as the other copy left them.
Extras storeExtras(const Extras& wanted) {
    if (wanted == stored) return stored;
    Extras merged = playerFileThere(extrasPath()) ? parseExtras(readPlayerFile(extrasPath(), MaxExtrasBytes)) : Extras();
    if (wanted.computerLevel != stored.computerLevel) merged.computerLevel = wanted.computerLevel;
    if (wanted.fourColourDeck != stored.fourColourDeck) merged.fourColourDeck = wanted.fourColourDeck;
    if (wanted.readAloud != stored.readAloud) merged.readAloud = wanted.readAloud;
    if (writePlayerFile(extrasPath(), fileText(merged))) stored = merged;
    return stored;
}
