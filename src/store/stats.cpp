// stats.cpp -- every game the player ended, per computer level and in all: kept in data/stats.dat
#include "stats.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "player_files.h"
#include "save_file.h"
#include "platform/display.h"

StatsTable stats;

constexpr int WaitingGames = 64;
constexpr int32_t StatsVersion = 1;
constexpr int StatsItems = 13;                  // the version and the twelve numbers of a record
constexpr int SaveWaitMs = 50;
constexpr int LongWaitMs = 60 * 1000;

// The games ended (and clears asked for) that the file does not hold yet, in the order they ended; the
// marker of the running game while it runs.
struct StatsState {
    Slots<GameEnd, WaitingGames> waiting;
    int32_t waitingCount = 0;
    bool counting = false;                      // a game started that has not ended
    int markerFd = -1;
    std::string markerPath;
    int32_t markerLevel = 0, markerMinutes = 0; // what the marker holds
    bool forTabs = false;                       // in the browser: the tab's games kept for the other tabs
    Slots<GameEnd, WaitingGames> tabGames;      // ended here, not yet in the browser's store
    int32_t tabGameCount = 0;
};

static StatsState state;

static void dropMarker() {
    if (state.markerFd < 0) return;
    unlink(state.markerPath.c_str());
    close(state.markerFd);
    state.markerFd = -1;
    state.markerPath.clear();
}

void resetStats() {
    dropMarker();
    state = StatsState();
    stats = StatsTable();
}

std::string statsPath() { return playerFolder() + "/data/stats.dat"; }

static void grow(int32_t& value, int64_t by) { value = int32_t(std::clamp<int64_t>(int64_t(value) + by, 0, INT32_MAX)); }

static void countInto(LevelStats& s, const GameEnd& end) {
    grow(s.played, 1);
    grow(s.minutesPlayed, std::max(end.minutes, 0));
    const bool won = end.outcome == OutcomeWon;
    if (won) {
        grow(s.won, 1);
        grow(s.scoreSum, std::max(end.score, 0));
        s.bestScore = std::max(s.bestScore, end.score);
        const int32_t minutes = std::max(end.minutes, 1);
        s.fastestWin = s.fastestWin == 0 ? minutes : std::min(s.fastestWin, minutes);
    } else {
        grow(end.outcome == OutcomeLost ? s.lost : s.abandoned, 1);
    }
    const int32_t kind = won ? StreakWon : StreakLost;
    if (s.streakKind == kind) grow(s.streakLength, 1);
    else s.streakKind = kind, s.streakLength = 1;
    int32_t& longest = won ? s.longestWon : s.longestLost;
    longest = std::max(longest, s.streakLength);
}

void applyGameEnd(StatsTable& table, const GameEnd& end) {
    if (end.outcome == OutcomeCleared) {
        table = StatsTable();
        return;
    }
    countInto(table[std::clamp(end.level, 0, 2) + 1], end);
    countInto(table[StatsAll], end);
}

static int32_t rounded(int64_t numerator, int64_t denominator) {
    return denominator <= 0 ? 0 : int32_t((2 * numerator + denominator) / (2 * denominator));
}

int32_t shareWon(const LevelStats& s) { return rounded(100LL * s.won, s.played); }
int32_t meanScore(const LevelStats& s) { return rounded(s.scoreSum, s.won); }

// The numbers of a record in the file's order.
static int32_t LevelStats::*const statsItems[] = {
    &LevelStats::played,      &LevelStats::won,          &LevelStats::lost,         &LevelStats::abandoned,
    &LevelStats::streakKind,  &LevelStats::streakLength, &LevelStats::longestWon,   &LevelStats::longestLost,
    &LevelStats::bestScore,   &LevelStats::scoreSum,     &LevelStats::fastestWin,   &LevelStats::minutesPlayed,
};

std::string statsText(const StatsTable& table) {
    std::string text;
    for (int i = 1; i <= StatsAll; i++) {
        text += std::to_string(StatsVersion);
        for (int32_t LevelStats::*item : statsItems) text += "," + std::to_string(table[i].*item);
        text += "\r\n";
    }
    return text;
}

// One line's items: digits only, parted by commas; false for anything else or a number beyond 32 bits.
static bool lineItems(std::string_view line, int64_t (&items)[StatsItems]) {
    int count = 0;
    int64_t value = 0;
    bool digits = false;
    for (size_t i = 0; i <= line.size(); i++) {
        const char c = i < line.size() ? line[i] : ',';
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            digits = true;
            if (value > INT32_MAX) return false;
            continue;
        }
        if (c != ',' || !digits) return false;
        if (count < StatsItems) items[count] = value;
        count++;
        value = 0;
        digits = false;
    }
    return count >= StatsItems && items[0] >= StatsVersion;
}

// Counts a damaged or hand-made file could hold but no game makes.
static bool holdsTogether(const LevelStats& s) {
    const int64_t notWon = int64_t(s.lost) + s.abandoned;
    return int64_t(s.won) + notWon == s.played && s.streakKind >= 0 && s.streakKind <= StreakLost &&
           (s.streakKind == 0) == (s.streakLength == 0) && s.streakLength <= s.played && s.longestWon <= s.won &&
           s.longestLost <= notWon && (s.won == 0) == (s.fastestWin == 0) && s.bestScore <= s.scoreSum;
}

bool parseStats(const std::string& text, StatsTable& table) {
    StatsTable read;
    size_t at = 0;
    for (int i = 1; i <= StatsAll; i++) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) return false;
        int64_t items[StatsItems] = {};
        if (!lineItems(std::string_view(text).substr(at, end - at), items)) return false;
        for (int k = 1; k < StatsItems; k++) read[i].*statsItems[k - 1] = int32_t(items[k]);
        if (!holdsTogether(read[i])) return false;
        at = end + 2;
    }
    if (at != text.size()) return false;
    table = read;
    return true;
}

// ---- The marker of the running game: stats.dat.<process>.<tag>.spiel, locked by its copy, holding the level
// and, once the game has run a minute, a second line with its minutes so far.

static std::string markerText(int32_t level, int32_t minutes) {
    return std::to_string(level) + "\r\n" + (minutes > 0 ? std::to_string(minutes) + "\r\n" : "");
}

constexpr const char* MarkerEnd = ".spiel";

void noteGameStarted(int32_t level) {
    dropMarker();
    state.counting = true;
    const std::string data = playerFolder() + "/data";
    for (int attempt = 0; attempt < 8; attempt++) {
        char tag[48];
        std::snprintf(tag, sizeof tag, ".%ld.%08x%s", long(getpid()),
                      unsigned(int64_t(secondsTimer() * 1e6) + attempt * 7919), MarkerEnd);
        const std::string path = statsPath() + tag;
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return;                     // a folder that takes no file: nothing to recover from
        struct stat s {};
        // a start that found it before the lock may have taken it for a dead copy's and removed it
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &s) != 0 || s.st_nlink == 0) {
            close(fd);
            continue;
        }
        state.markerLevel = std::clamp(level, 0, 2);
        state.markerMinutes = 0;
        const std::string line = markerText(state.markerLevel, 0);
        if (writeWhole(fd, line) != line.size()) {
            unlink(path.c_str());
            close(fd);
            return;
        }
        state.markerFd = fd;
        state.markerPath = path;
        return;
    }
}

bool gameCounting() { return state.counting; }

void noteGameMinutes(int32_t minutes) {
    minutes = std::clamp(minutes, 0, 24 * 60);
    if (state.markerFd < 0 || minutes == state.markerMinutes) return;
    state.markerMinutes = minutes;
    const std::string text = markerText(state.markerLevel, minutes);
    if (pwrite(state.markerFd, text.data(), text.size(), 0) == ssize_t(text.size()))
        (void)ftruncate(state.markerFd, off_t(text.size()));
}

// The level a marker holds ("L\r\n"), and its minutes where a second line has them ("L\r\nM\r\n"); false
// when it starts with no level.
static bool readMarker(const char* text, int32_t& level, int32_t& minutes) {
    if (text[0] < '0' || text[0] > '2') return false;
    level = text[0] - '0';
    minutes = 0;
    const char* at = text + 1;
    if (at[0] != '\r' || at[1] != '\n') return true;
    for (at += 2; *at >= '0' && *at <= '9' && minutes <= 24 * 60; at++) minutes = 10 * minutes + (*at - '0');
    minutes = std::min(minutes, 24 * 60);
    return true;
}

static void waitToStore(const GameEnd& end) {
    if (state.waitingCount == WaitingGames) finishStatsSave(LongWaitMs);
    if (state.waitingCount == WaitingGames) return;   // the folder stays locked: the game is counted here only
    state.waiting[++state.waitingCount] = end;
}

static void keepForTabs(const GameEnd& end) {
    if (!state.forTabs) return;
    if (state.tabGameCount == WaitingGames) dropGamesForTabs(1);   // the oldest stays in this tab's file only
    state.tabGames[++state.tabGameCount] = end;
}

// Each marker that no running copy holds is a game whose copy died: counted abandoned, its marker gone.
static void countDeadCopiesGames() {
    const std::string folder = playerFolder() + "/data";
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (!name.starts_with("stats.dat.") || !name.ends_with(MarkerEnd)) continue;
        const std::string path = folder + "/" + name;
        if (path == state.markerPath) continue;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat s {};
        char text[16] = {};
        if (fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            const ssize_t n = read(fd, text, sizeof text - 1);
            unlink(path.c_str());
            int32_t level = 0, minutes = 0;
            if (n >= 1 && readMarker(text, level, minutes)) {
                const GameEnd end{level, OutcomeAbandoned, 0, minutes};
                keepForTabs(end);               // in the browser a closed tab's game, adopted by this one
                waitToStore(end);
            }
        }
        close(fd);
    }
    closedir(dir);
}

// A file that is no stats file keeps its bytes under a name of its own: stats.dat.beschaedigt, or with a
// number when that is taken. In memory there is nothing to keep.
static void putAside(const std::string& path) {
    if (!isRegularFile(path)) return;
    for (int n = 1; n < 1000; n++) {
        const std::string aside = path + ".beschaedigt" + (n == 1 ? "" : "." + std::to_string(n));
        if (link(path.c_str(), aside.c_str()) == 0) {
            unlink(path.c_str());
            return;
        }
        struct stat s {};
        if (errno == EEXIST || lstat(aside.c_str(), &s) == 0) continue;
        std::rename(path.c_str(), aside.c_str());   // a file system without links
        return;
    }
}

// The file's counts; a damaged file is put aside (under the lock only) and reads as none.
static StatsTable fileStats(bool locked, bool& there, std::string& bytes) {
    StatsTable table;
    there = playerFileThere(statsPath());
    bytes = there ? readPlayerFile(statsPath(), MaxStatsBytes + 1) : std::string();
    if (there && (bytes.size() > MaxStatsBytes || !parseStats(bytes, table))) {
        table = StatsTable();
        if (locked) putAside(statsPath());
        there = false;
    }
    return table;
}

static bool storeStats(int waitMs, bool atStart) {
    return saveLocked(playerFolder() + "/data", {statsPath()}, waitMs, [atStart] {
        if (atStart) countDeadCopiesGames();
        bool there = false;
        std::string bytes;
        StatsTable current = fileStats(true, there, bytes);
        for (int i = 1; i <= state.waitingCount; i++) applyGameEnd(current, state.waiting[i]);
        const std::string text = statsText(current);
        if (state.waitingCount > 0 && (!there || text != bytes)) writePlayerFile(statsPath(), text);
        state.waitingCount = 0;
        stats = current;
    });
}

void countGameEnd(const GameEnd& end) {
    dropMarker();
    state.counting = false;
    applyGameEnd(stats, end);
    keepForTabs(end);
    waitToStore(end);
    storeStats(SaveWaitMs, false);
}

void clearStats() {
    applyGameEnd(stats, GameEnd());
    keepForTabs(GameEnd());
    waitToStore(GameEnd());
    storeStats(SaveWaitMs, false);
}

void keepGamesForTabs() { state.forTabs = true; }

int32_t applyGamesForTabs(StatsTable& table) {
    for (int i = 1; i <= state.tabGameCount; i++) applyGameEnd(table, state.tabGames[i]);
    return state.tabGameCount;
}

void dropGamesForTabs(int32_t count) {
    count = std::clamp(count, 0, state.tabGameCount);
    for (int i = count + 1; i <= state.tabGameCount; i++) state.tabGames[i - count] = state.tabGames[i];
    state.tabGameCount -= count;
}

void rereadStats() {
    bool there = false;
    std::string bytes;
    StatsTable table = fileStats(false, there, bytes);
    for (int i = 1; i <= state.waitingCount; i++) applyGameEnd(table, state.waiting[i]);
    stats = table;
}

void loadStats() {
    if (!storeStats(SaveWaitMs, true)) rereadStats();
}

bool statsWaiting() { return state.waitingCount > 0; }

void finishStatsSave(int waitMs) {
    if (state.waitingCount > 0) storeStats(waitMs, false);
}
