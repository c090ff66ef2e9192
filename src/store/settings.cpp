// settings.cpp -- reading and writing data/settings.dat and data/score.dat
#include "settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "extras.h"
#include "items.h"
#include "player_files.h"
#include "save_file.h"
#include "stats.h"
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

// A save this copy asked for and could not make yet, because another copy held the folder's lock: what it
// stores, kept until a later frame gets the lock. Nothing of it is lost on the way, not even to a reload.
struct WaitingSave {
    bool waiting = false;
    Settings settings;
    HighscoreTable highscores;
    Extras extras;
};

static WaitingSave waitingSave;

// How long a save waits for another copy's before it leaves the rest to the frames that follow.
constexpr int SaveWaitMs = 50;
// At the end of the game, with the window closed, how long it waits at most.
constexpr int LastSaveWaitMs = 60 * 1000;
// At the start, how long the making of a missing player's file waits for another copy's save.
constexpr int FirstFilesWaitMs = 5 * 1000;

// The largest files a player's folder can hold for real: seven numbers, and eight names of up to
// 4096 characters, each quote doubled. Anything beyond is not read.
constexpr size_t MaxSettingsBytes = 64 * 1024;
constexpr size_t MaxScoreBytes = 128 * 1024;

void resetSettings() {
    settings = Settings();
    highscores = HighscoreTable();
    stored = StoredFiles();
    waitingSave = WaitingSave();
    resetExtras();
    resetStats();
    resetPlayerFiles();
}

std::string settingsPath() { return playerFolder() + "/data/settings.dat"; }
std::string scorePath() { return playerFolder() + "/data/score.dat"; }

// The items of settings.dat in their order.
static int32_t Settings::*const settingsItems[] = {
    &Settings::soundOn, &Settings::showOpponentCards, &Settings::computerBegins, &Settings::fullScreen,
    &Settings::cardsAtStart, &Settings::logGames, &Settings::logCounter,
};

static Settings parseSettings(const std::string& text) {
    ItemReader r{text};
    Settings s;
    for (int32_t Settings::*item : settingsItems) s.*item = readInteger(r);
    return s;
}

HighscoreTable parseScores(const std::string& text) {
    ItemReader r{text};
    HighscoreTable table;
    for (int i = 1; i <= HighscoreTable::size(); i++) {
        table[i].name = readString(r);
        table[i].points = readInteger(r);
    }
    return table;
}

static std::string readSettingsFile() { return readPlayerFile(settingsPath(), MaxSettingsBytes); }
static std::string readScoreFile() { return readPlayerFile(scorePath(), MaxScoreBytes); }
static HighscoreTable readScoresOnDisk() {
    return readScoresWithMarks(readScoreFile(), readPlayerFile(scoreMarksPath(), MaxScoreBytes));
}

// A player's folder apart from the game folder is made when a load finds it missing, with the options
// and the table the game ships with. Only what is absent is made: whatever the player keeps there, a
// link or anything stranger among it, stays as it is. Where the folder or a file cannot be made, the
// shipped file is kept in memory instead, so that the game plays with the shipped options all the same.
static void preparePlayerFolder() {
    const std::string folder = playerFolder();
    if (folder == gameFolder()) return;
    int error = makeFolders(folder + "/data");
    mkdir((folder + "/Protokolle").c_str(), 0700);
    const int lock = lockFolder(folder + "/data", FirstFilesWaitMs);
    for (const char* name : {"/data/settings.dat", "/data/score.dat"}) {
        const std::string path = folder + name;
        struct stat there {};
        if (playerFileThere(path) || lstat(path.c_str(), &there) == 0) continue;
        const int missing = errno;
        const std::string shipped = readDataFile(gameFolder() + name, MaxScoreBytes);
        if (missing == ENOENT && lock != LockBusy && replaceFile(path, shipped)) continue;
        if (error == 0) error = lock == LockBusy ? EWOULDBLOCK : missing != ENOENT ? missing : errno;
        keepInMemory(path, shipped, std::strerror(error != 0 ? error : EACCES));
    }
    unlockFolder(lock);
}

void loadSettingsAndScores() {
    finishWaitingSave();
    if (waitingSave.waiting) {                  // the disk is older than what waits to be stored
        settings = waitingSave.settings;
        highscores = waitingSave.highscores;
        extras = waitingSave.extras;
        return;
    }
    preparePlayerFolder();
    settings = parseSettings(readSettingsFile());
    highscores = readScoresOnDisk();
    stored = {true, settings, highscores};
    loadExtras();
}

void readSettingsAndScores(const std::string& settingsText, const std::string& scoreText) {
    settings = parseSettings(settingsText);
    highscores = parseScores(scoreText);
}

static std::string settingsLine(const Settings& s) {
    std::string line;
    for (int32_t Settings::*item : settingsItems) line += (line.empty() ? "" : ",") + std::to_string(s.*item);
    return line + "\r\n";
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

std::string settingsFileText() { return settingsLine(settings); }

std::string scoreText(const HighscoreTable& table) {
    std::string scores;
    for (int i = 1; i <= HighscoreTable::size(); i++) scores += scoreLine(table[i]);
    return scores;
}

std::string scoreFileText() { return scoreText(highscores); }

bool sameTable(const HighscoreTable& a, const HighscoreTable& b) {
    for (int i = 1; i <= HighscoreTable::size(); i++)
        if (!(a[i] == b[i])) return false;
    return true;
}

bool reachesHighscore(int32_t points) { return points > highscores[HighscoreTable::size()].points; }

int placeInTable(const HighscoreTable& table, int32_t points) {
    int target = 1;
    while (target <= HighscoreTable::size() && table[target].points >= points) target++;
    return target > HighscoreTable::size() ? 0 : target;
}

void insertIntoTable(HighscoreTable& table, const HighscoreEntry& entry) {
    const int target = placeInTable(table, entry.points);
    if (target == 0) return;                    // beats no place: the table stays as it is
    for (int i = HighscoreTable::size() - 1; i >= target; i--) table[i + 1] = table[i];
    table[target] = entry;
}

// The entries of now that were not in before: the ones this copy has inserted since.
std::vector<HighscoreEntry> newEntries(const HighscoreTable& now, const HighscoreTable& before) {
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

// A save writes a file only when this copy has changed what it holds (or the file is not there), so that
// another copy's changes stay: of settings.dat only the options this copy changed replace the file's, and if
// another copy has stored a highscore since this one read the table, this copy's new entries go into the
// table on disk rather than its own older one replacing it. Both run under the folder's lock.

static Settings storeSettings(const Settings& wanted) {
    const bool onDisk = playerFileThere(settingsPath());
    if (stored.known && wanted == stored.settings && onDisk) return wanted;
    Settings merged = wanted;
    if (stored.known && onDisk) {
        const Settings current = parseSettings(readSettingsFile());
        const Settings& before = stored.settings;
        merged = current;
        for (int32_t Settings::*item : settingsItems)
            if (wanted.*item != before.*item) merged.*item = wanted.*item;
        if (merged == current) {
            stored.settings = current;
            return current;
        }
    }
    if (writePlayerFile(settingsPath(), settingsLine(merged))) stored.settings = merged;
    return merged;
}

// The marks follow the table whenever score.dat is written; no file is made while nothing is marked.
static bool storeScoreMarks(const HighscoreTable& table) {
    const std::string marks = scoreMarksText(table);
    if (marks.empty() && !playerFileThere(scoreMarksPath())) return true;
    return writePlayerFile(scoreMarksPath(), marks);
}

static HighscoreTable storeScores(const HighscoreTable& wanted) {
    const bool onDisk = playerFileThere(scorePath());
    if (stored.known && sameTable(wanted, stored.highscores) && onDisk) return wanted;
    HighscoreTable merged = wanted;
    if (stored.known && onDisk) {
        const HighscoreTable current = readScoresOnDisk();
        if (!sameTable(current, stored.highscores)) {
            merged = current;
            for (const HighscoreEntry& e : newEntries(wanted, stored.highscores)) insertIntoTable(merged, e);
            stored.highscores = current;        // what the next save builds on, until the merged table is stored
        }
    }
    if (writePlayerFile(scorePath(), scoreText(merged)) && storeScoreMarks(merged)) stored.highscores = merged;
    return merged;
}

// Stores what waits, if the folder's lock comes within waitMs. In the frame that asked for the save, what was
// merged in from another copy becomes this copy's too; later, only the table (options being changed on
// screen meanwhile stay as they are on screen).
static bool storeWaiting(int waitMs, bool asked) {
    const std::string folder = playerFolder() + "/data";
    return saveLocked(folder, {settingsPath(), scorePath(), scoreMarksPath(), extrasPath()}, waitMs, [asked] {
        const Settings s = storeSettings(waitingSave.settings);
        highscores = storeScores(waitingSave.highscores);
        const Extras e = storeExtras(waitingSave.extras);
        if (asked) {
            settings = s;
            extras = e;
        }
        waitingSave.waiting = false;
    });
}

void saveSettingsAndScores() {
    waitingSave = {true, settings, highscores, extras};
    storeWaiting(SaveWaitMs, true);
}

// F4 stores its switch at once and nothing else: changes on the options page still wait for SPEICHERN.
void saveReadAloud() {
    if (!waitingSave.waiting) waitingSave = {true, stored.settings, stored.highscores, storedExtras()};
    waitingSave.extras.readAloud = extras.readAloud;
    storeWaiting(SaveWaitMs, false);
}

bool saveWaiting() { return waitingSave.waiting; }

void finishWaitingSave() {
    if (waitingSave.waiting) storeWaiting(0, false);
    finishStatsSave(0);
}

void finishWaitingSaveBeforeQuitting() {
    if (waitingSave.waiting) storeWaiting(LastSaveWaitMs, false);
    finishStatsSave(LastSaveWaitMs);
}
