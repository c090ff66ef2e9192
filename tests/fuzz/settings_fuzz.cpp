// settings_fuzz.cpp -- arbitrary settings.dat and score.dat bytes: sane records, and what is saved reads back the same
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/moves.h"
#include "game/rules/cards.h"
#include "store/settings.h"

static void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// Compares the whole record as raw bytes, so a field added later is covered without a change here.
static bool sameRecords(const Settings& a, const Settings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The table counts from 1, so the loop runs to size() inclusive.
static bool sameTables(const HighscoreTable& a, const HighscoreTable& b) {
    for (int i = 1; i <= HighscoreTable::size(); i++)
        if (a[i].name != b[i].name || a[i].points != b[i].points) return false;
    return true;
}

// The input is settings.dat, a zero byte, then score.dat; without a zero byte both files hold all of it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t cut = bytes.find('\0');
    const std::string settingsText = cut == std::string::npos ? bytes : bytes.substr(0, cut);
    const std::string scoreText = cut == std::string::npos ? bytes : bytes.substr(cut + 1);

    resetSettings();
    highscores[1] = {"left over from before", 77};   // a read replaces everything, whatever was there
    settings.logCounter = 99;
    readSettingsAndScores(settingsText, scoreText);
    const Settings read = settings;
    const HighscoreTable table = highscores;
    setCardCounts();                            // as the game does after every load
    require(hands.count[Human] == cardsToDeal() && hands.count[Computer] == cardsToDeal(), "card counts follow the settings");
    require(cardsToDeal() >= 0 && cardsToDeal() <= MaxCardsAtStart, "a deal fits the deck");
    for (int i = 1; i <= HighscoreTable::size(); i++) require(table[i].name.size() <= 4096, "names stop at 4096 bytes");

    resetSettings();
    readSettingsAndScores(settingsText, scoreText);
    require(sameRecords(settings, read) && sameTables(highscores, table), "a read does not depend on what was there");

    const std::string savedSettings = settingsFileText(), savedScores = scoreFileText();
    resetSettings();
    readSettingsAndScores(savedSettings, savedScores);
    require(sameRecords(settings, read), "saved settings read back the same");
    require(sameTables(highscores, table), "a saved table reads back the same");
    require(settingsFileText() == savedSettings && scoreFileText() == savedScores, "saving again gives the same bytes");
    return 0;
}
