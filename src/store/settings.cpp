// settings.cpp -- reading and writing data/settings.dat and data/score.dat
#include "settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "extras.h"
#include "items.h"
#include "save_file.h"
#include "platform/data_file.h"
#include "platform/display.h"

Settings settings;
HighscoreTable highscores;

// What this copy of the game last read from the two files or wrote to them.
struct StoredFiles {
    bool known = false;                         // nothing read or written yet: a save writes what it holds
    Settings settings;
    HighscoreTable highscores;
};

static StoredFiles stored;

// The largest files a player's folder can hold for real: seven numbers, and eight names of up to
// 4096 characters, each quote doubled. Anything beyond is not read.
constexpr size_t MaxSettingsBytes = 64 * 1024;
constexpr size_t MaxScoreBytes = 128 * 1024;

void resetSettings() {
    settings = Settings();
    highscores = HighscoreTable();
    stored = StoredFiles();
    resetExtras();
}

std::string settingsPath() { return playerFolder() + "/data/settings.dat"; }
std::string scorePath() { return playerFolder() + "/data/score.dat"; }

void (*afterSettingsChange)() = [] {};

static Settings parseSettings(const std::string& text) {
    ItemReader r{text};
    Settings s;
    s.soundOn = readInteger(r);
    s.showOpponentCards = readInteger(r);
    s.computerBegins = readInteger(r);
    s.fullScreen = readInteger(r);
    s.cardsAtStart = readInteger(r);
    s.logGames = readInteger(r);
    s.logCounter = readInteger(r);
    return s;
}

static HighscoreTable parseScores(const std::string& text) {
    ItemReader r{text};
    HighscoreTable table;
    for (int i = 1; i <= HighscoreTable::size(); i++) {
        table[i].name = readString(r);
        table[i].points = readInteger(r);
    }
    return table;
}

static std::string readSettingsFile() { return readDataFile(settingsPath(), MaxSettingsBytes); }
static std::string readScoreFile() { return readDataFile(scorePath(), MaxScoreBytes); }

// A player's folder apart from the game folder is made when a load finds it missing, with the options
// and the table the game ships with. Only what is absent is made: whatever the player keeps there, a
// link or anything stranger among it, stays as it is.
static void preparePlayerFolder() {
    const std::string folder = playerFolder();
    if (folder == gameFolder()) return;
    makeFolders(folder + "/data");
    mkdir((folder + "/Protokolle").c_str(), 0700);
    const int lock = lockFolder(folder + "/data");
    for (const char* name : {"/data/settings.dat", "/data/score.dat"}) {
        struct stat there {};
        if (lstat((folder + name).c_str(), &there) == 0 || errno != ENOENT) continue;
        const std::string shipped = gameFolder() + name;
        if (isRegularFile(shipped)) replaceFile(folder + name, readDataFile(shipped, MaxScoreBytes));
    }
    unlockFolder(lock);
}

void loadSettingsAndScores() {
    preparePlayerFolder();
    readSettingsAndScores(readSettingsFile(), readScoreFile());
    stored = {true, settings, highscores};
    loadExtras();
}

void readSettingsAndScores(const std::string& settingsText, const std::string& scoreText) {
    settings = parseSettings(settingsText);
    highscores = parseScores(scoreText);
    afterSettingsChange();
}

static std::string settingsLine() {
    const Settings& s = settings;
    return std::to_string(s.soundOn) + "," + std::to_string(s.showOpponentCards) + "," +
           std::to_string(s.computerBegins) + "," + std::to_string(s.fullScreen) + "," +
           std::to_string(s.cardsAtStart) + "," + std::to_string(s.logGames) + "," +
           std::to_string(s.logCounter) + "\r\n";
}

static std::string scoreLine(const HighscoreEntry& e) {
    std::string quoted = "\"";
    for (char c : e.name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    quoted += '"';
    return quoted + (e.name.empty() ? "" : ",") + std::to_string(e.points) + "\r\n";
}

std::string settingsFileText() { return settingsLine(); }

std::string scoreFileText() {
    std::string scores;
    for (int i = 1; i <= HighscoreTable::size(); i++) scores += scoreLine(highscores[i]);
    return scores;
}

bool sameTable(const HighscoreTable& a, const HighscoreTable& b) {
    for (int i = 1; i <= HighscoreTable::size(); i++)
        if (!(a[i] == b[i])) return false;
    return true;
}

void insertIntoTable(HighscoreTable& table, const HighscoreEntry& entry) {
    int target = 1;
    while (target <= HighscoreTable::size() && table[target].points >= entry.points) target++;
    if (target > HighscoreTable::size()) return;   // beats no place: the table stays as it is
    for (int i = HighscoreTable::size() - 1; i >= target; i--) table[i + 1] = table[i];
    table[target] = entry;
}

// The entries of now that were not in before: the ones this copy has inserted since.
static std::vector<HighscoreEntry> newEntries(const HighscoreTable& now, const HighscoreTable& before) {
    constexpr int places = HighscoreTable::size();
    bool matched[places + 1] = {};              // each entry of before stands for one entry of now
    std::vector<HighscoreEntry> added;
    for (int i = 1; i <= places; i++) {
        int j = 1;
        while (j <= places && (matched[j] || !(before[j] == now[i]))) j++;
        if (j <= places) matched[j] = true;
        else added.push_back(now[i]);
    }
    return added;
}

// A save writes a file only when this copy has changed what it holds (or the file is not there), so
// that another copy's changes stay. If another copy has stored a highscore since this one read the table,
// this copy's new entries go into the table on disk rather than its own older one replacing it.

static void saveSettings() {
    if (stored.known && settings == stored.settings && isRegularFile(settingsPath())) return;
    if (replaceFile(settingsPath(), settingsFileText())) stored.settings = settings;
}

static void saveScores() {
    const bool onDisk = isRegularFile(scorePath());
    if (stored.known && sameTable(highscores, stored.highscores) && onDisk) return;
    if (stored.known && onDisk) {
        const HighscoreTable current = parseScores(readScoreFile());
        if (!sameTable(current, stored.highscores)) {
            HighscoreTable merged = current;
            for (const HighscoreEntry& e : newEntries(highscores, stored.highscores)) insertIntoTable(merged, e);
            highscores = merged;
            stored.highscores = current;        // what the next save builds on, until the merged table is stored
        }
    }
    if (replaceFile(scorePath(), scoreFileText())) stored.highscores = highscores;
}

void saveSettingsAndScores() {
    saveLocked(playerFolder() + "/data", {settingsPath(), scorePath(), extrasPath()}, [] {
        saveSettings();
        saveScores();
        saveExtras();
    });
    afterSettingsChange();
}
