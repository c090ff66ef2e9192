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
static Slots<StatsTable, StatsBooks> books;     // books[BookAll] is stats

constexpr int WaitingGames = 64;
constexpr int32_t StatsVersion = 1;             // the counts
constexpr int32_t MarksVersion = 2;             // the counts, and the last line the marks of the games stored
constexpr int StatsItems = 13;                  // the version and the twelve numbers of a record
constexpr int SaveWaitMs = 50;
constexpr int LongWaitMs = 60 * 1000;
constexpr double FullDiskRetrySeconds = 5;      // how long the frames leave a disk alone that had no room

// A game's marker this copy holds locked: the running game's, then the ended game's until the file holds it.
struct HeldMarker {
    int fd = -1;
    std::string path;
    int32_t mark = 0;                           // what stats.dat lists once it holds the game; 0 for none
    int32_t storedIn = 0;                       // the books (bit 1 << book) that hold its game already
};

// The games ended (and clears asked for) that the file does not hold yet, in the order they ended, each
// with its marker; the marker of the running game while it runs.
struct StatsState {
    Slots<GameEnd, WaitingGames> waiting;
    Slots<HeldMarker, WaitingGames> waitingMarkers;
    int32_t waitingCount = 0;
    bool counting = false;                      // a game started that has not ended
    HeldMarker running;
    GameEnd runningGame;                        // its level and minutes so far, as its marker holds them
    double retryAt = 0;                         // after a save that found no room: the frames' next try
    bool forTabs = false;                       // in the browser: the tab's games kept for the other tabs
    Slots<GameEnd, WaitingGames> tabGames;      // ended here, not yet in the browser's store
    int32_t tabGameCount = 0;
};

static StatsState state;

static void dropMarker(HeldMarker& marker) {
    if (marker.fd < 0) return;
    unlink(marker.path.c_str());
    close(marker.fd);
    marker = HeldMarker();
}

void resetStats() {
    dropMarker(state.running);
    for (int i = 1; i <= state.waitingCount; i++) dropMarker(state.waitingMarkers[i]);
    state = StatsState();
    stats = StatsTable();
    books = {};
}

std::string statsPath() { return playerFolder() + "/data/stats.dat"; }

std::string statsBookPath(int book) {
    if (book == BookStandard) return playerFolder() + "/data/stats_standard.dat";
    return book == BookHouse ? playerFolder() + "/data/stats_regeln.dat" : statsPath();
}

const StatsTable& statsBook(int book) { return book == BookAll ? stats : books[std::clamp(book, 1, StatsBooks)]; }

bool countsIn(int book, const GameEnd& end) {
    return book == BookAll || end.outcome == OutcomeCleared || (book == BookHouse) == (end.rules != 0);
}

static bool heldIn(const HeldMarker& m, int book) { return (m.storedIn >> book & 1) != 0; }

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

// Without marks the file is as the first version wrote it, so that every copy of the game reads it.
std::string statsText(const StatsTable& table, const StoredMarks& marks) {
    std::string text;
    for (int i = 1; i <= StatsAll; i++) {
        text += std::to_string(marks.count > 0 ? MarksVersion : StatsVersion);
        for (int32_t LevelStats::*item : statsItems) text += "," + std::to_string(table[i].*item);
        for (int m = 1; i == StatsAll && m <= marks.count; m++) text += "," + std::to_string(marks.marks[m]);
        text += "\r\n";
    }
    return text;
}

// One line's items: digits only, parted by commas; false for anything else or a number beyond 32 bits.
// Those beyond room are passed over; count says how many there were.
template <int N>
static bool lineItems(std::string_view line, int64_t (&items)[N], int& count) {
    count = 0;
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
        if (count < N) items[count] = value;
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

bool parseStats(const std::string& text, StatsTable& table, StoredMarks* marks) {
    StatsTable read;
    StoredMarks listed;
    size_t at = 0;
    for (int i = 1; i <= StatsAll; i++) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) return false;
        int64_t items[StatsItems + MostStoredMarks] = {};
        int count = 0;
        if (!lineItems(std::string_view(text).substr(at, end - at), items, count)) return false;
        for (int k = 1; k < StatsItems; k++) read[i].*statsItems[k - 1] = int32_t(items[k]);
        if (!holdsTogether(read[i])) return false;
        for (int k = StatsItems; i == StatsAll && items[0] == MarksVersion && k < std::min(count, int(std::size(items))); k++)
            listed.marks[++listed.count] = int32_t(items[k]);
        at = end + 2;
    }
    if (at != text.size()) return false;
    table = read;
    if (marks) *marks = listed;
    return true;
}

// ---- The marker of a game: stats.dat.<process>.<tag>.spiel, locked by its copy, a line each for the level,
// the minutes so far and its mark; once the game has ended, also its outcome and score. The first copies of
// the game read the level and the minutes only.

// A game under house rules adds a sixth line, its rules; while it runs, its outcome and score read 0.
static std::string markerText(const GameEnd& game, int32_t mark, bool ended) {
    const int32_t lines[] = {game.level, game.minutes, mark, ended ? game.outcome : 0, ended ? game.score : 0, game.rules};
    std::string text;
    for (int i = 0; i < (game.rules != 0 ? 6 : ended ? 5 : 3); i++) text += std::to_string(lines[i]) + "\r\n";
    return text;
}

static void rewriteMarker(const HeldMarker& marker, const std::string& text) {
    if (marker.fd >= 0 && pwrite(marker.fd, text.data(), text.size(), 0) == ssize_t(text.size()))
        (void)ftruncate(marker.fd, off_t(text.size()));
}

// The game a marker holds, abandoned where it holds no end (the game was running), and its mark; false when
// it starts with no level.
static bool readMarker(const char* text, GameEnd& game, int32_t& mark) {
    if (text[0] < '0' || text[0] > '2') return false;
    int64_t lines[6] = {};
    int count = 0;
    for (const char* at = text; count < 6 && *at >= '0' && *at <= '9'; count++) {
        for (; *at >= '0' && *at <= '9' && lines[count] <= INT32_MAX; at++) lines[count] = 10 * lines[count] + (*at - '0');
        if (at[0] != '\r' || at[1] != '\n') break;
        at += 2;
    }
    const bool ended = count >= 5 && lines[3] >= OutcomeWon && lines[3] <= OutcomeAbandoned;
    game = {int32_t(std::min<int64_t>(lines[0], 2)), ended ? int32_t(lines[3]) : OutcomeAbandoned,
            ended ? int32_t(std::min<int64_t>(lines[4], INT32_MAX)) : 0, int32_t(std::min<int64_t>(lines[1], 24 * 60))};
    game.rules = count >= 6 ? int32_t(std::min<int64_t>(lines[5], INT32_MAX)) : 0;
    mark = int32_t(std::min<int64_t>(lines[2], INT32_MAX));
    return true;
}

constexpr const char* MarkerEnd = ".spiel";

void noteGameStarted(int32_t level, int32_t rules) {
    dropMarker(state.running);
    state.counting = true;
    state.runningGame = {std::clamp(level, 0, 2), OutcomeAbandoned, 0, 0, rules};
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
        const int32_t mark = int32_t(randomTag() % INT32_MAX) + 1;
        const std::string text = markerText(state.runningGame, mark, false);
        if (writeWhole(fd, text) != text.size()) {
            unlink(path.c_str());
            close(fd);
            return;
        }
        state.running = {fd, path, mark};
        return;
    }
}

bool gameCounting() { return state.counting; }

void noteGameMinutes(int32_t minutes) {
    minutes = std::clamp(minutes, 0, 24 * 60);
    if (state.running.fd < 0 || minutes == state.runningGame.minutes) return;
    state.runningGame.minutes = minutes;
    rewriteMarker(state.running, markerText(state.runningGame, state.running.mark, false));
}

// A game that finds every place taken, while the folder stays locked for a minute, is counted here only, and
// by the next start from its marker, which is let go.
static void waitToStore(const GameEnd& end, const HeldMarker& marker) {
    if (state.waitingCount == WaitingGames) finishStatsSave(LongWaitMs);
    if (state.waitingCount == WaitingGames) {
        if (marker.fd >= 0) close(marker.fd);
        return;
    }
    state.waiting[++state.waitingCount] = end;
    state.waitingMarkers[state.waitingCount] = marker;
}

static void keepForTabs(const GameEnd& end) {
    if (!state.forTabs) return;
    if (state.tabGameCount == WaitingGames) dropGamesForTabs(1);   // the oldest stays in this tab's file only
    state.tabGames[++state.tabGameCount] = end;
}

static bool listed(const StoredMarks& marks, int32_t mark) {
    for (int i = 1; i <= marks.count; i++)
        if (mark != 0 && marks.marks[i] == mark) return true;
    return false;
}

static bool heldHere(const std::string& path) {
    if (path == state.running.path) return true;
    for (int i = 1; i <= state.waitingCount; i++)
        if (path == state.waitingMarkers[i].path) return true;
    return false;
}

using BookMarks = Slots<StoredMarks, StatsBooks>;

static void keepListed(StoredMarks& marks, int32_t mark) {
    if (mark != 0 && marks.count < MostStoredMarks) marks.marks[++marks.count] = mark;
}

// Each marker that no running copy holds is a game whose copy died. One that every book it counts in lists
// was stored before its copy could remove it: it goes. The others, at the start, are counted as they ended,
// or abandoned, in the books that do not list them, and go once those hold them; an unreadable one goes at
// once. The marks of those that would not go, for each book that lists them.
static BookMarks takeDeadCopiesGames(const BookMarks& stored, bool atStart) {
    BookMarks still;
    const std::string folder = playerFolder() + "/data";
    DIR* dir = opendir(folder.c_str());
    if (!dir) return stored;
    const auto storedIn = [&stored](const GameEnd& end, int32_t mark) {
        int32_t in = 0;
        for (int b = 1; b <= StatsBooks; b++)
            if (!countsIn(b, end) || listed(stored[b], mark)) in |= 1 << b;
        return in;
    };
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (!name.starts_with("stats.dat.") || !name.ends_with(MarkerEnd)) continue;
        const std::string path = folder + "/" + name;
        if (heldHere(path)) continue;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat s {};
        char text[64] = {};
        GameEnd end;
        int32_t mark = 0;
        const bool dead = fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool readable = dead && read(fd, text, sizeof text - 1) >= 1 && readMarker(text, end, mark);
        const int32_t in = readable ? storedIn(end, mark) : 0;
        const bool everywhere = in == (((1 << StatsBooks) - 1) << 1);
        if (readable && everywhere) {
            if (unlink(path.c_str()) != 0)
                for (int b = 1; b <= StatsBooks; b++) keepListed(still[b], listed(stored[b], mark) ? mark : 0);
        } else if (atStart && readable && state.waitingCount < WaitingGames) {
            keepForTabs(end);                   // in the browser a closed tab's game, adopted by this one
            waitToStore(end, {fd, path, mark, in});
            continue;
        } else if (atStart && dead && !readable) {
            unlink(path.c_str());
        }
        close(fd);
    }
    closedir(dir);
    return still;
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

// The file's counts and marks; a damaged file is put aside (under the lock only) and reads as none.
static StatsTable fileStats(const std::string& path, bool locked, bool& there, std::string& bytes, StoredMarks& marks) {
    StatsTable table;
    marks = StoredMarks();
    there = playerFileThere(path);
    bytes = there ? readPlayerFile(path, MaxStatsBytes + 1) : std::string();
    if (there && (bytes.size() > MaxStatsBytes || !parseStats(bytes, table, &marks))) {
        table = StatsTable();
        marks = StoredMarks();
        if (locked) putAside(path);
        there = false;
    }
    return table;
}

// The waiting games that book b has still to take in.
static bool waitsFor(int b, int i) { return countsIn(b, state.waiting[i]) && !heldIn(state.waitingMarkers[i], b); }

// Before the first game under house rules every game counted was a standard one: the standard book is the
// all book's, and is made from it together with the house book.
static void splitFromAll(Slots<StatsTable, StatsBooks>& tables, BookMarks& marks, const bool* there) {
    if (there[BookStandard] || there[BookHouse]) return;
    tables[BookStandard] = tables[BookAll];
    marks[BookStandard] = marks[BookAll];
}

static bool houseGameWaits() {
    for (int i = 1; i <= state.waitingCount; i++)
        if (state.waiting[i].outcome != OutcomeCleared && waitsFor(BookHouse, i)) return true;
    return false;
}

static void showBooks(const Slots<StatsTable, StatsBooks>& tables) {
    books = tables;
    stats = tables[BookAll];
}

// One book under the lock: the waiting games it has not taken yet go into its counts, their marks listed with
// it (those of games it holds already too, while their markers lie there). True when the file holds them.
static bool storeBook(int b, StatsTable& current, StoredMarks& marks, bool make, const std::string& bytes) {
    bool any = false;
    for (int i = 1; i <= state.waitingCount; i++) {
        if (!countsIn(b, state.waiting[i])) continue;
        if (waitsFor(b, i)) {
            applyGameEnd(current, state.waiting[i]);
            any = any || state.waiting[i].outcome != OutcomeCleared;
        }
        keepListed(marks, state.waitingMarkers[i].mark);
    }
    if (!make) return true;                     // a book no game has counted in yet makes no file
    const std::string text = statsText(current, marks);
    if ((bytes.empty() || text != bytes) && !writePlayerFile(statsBookPath(b), text)) return false;
    for (int i = 1; i <= state.waitingCount; i++)
        if (countsIn(b, state.waiting[i])) state.waitingMarkers[i].storedIn |= 1 << b;
    return true;
}

// The games waiting go into the file's counts, their marks listed with it; only once the file holds them
// do their markers go. A disk without room keeps them waiting, and the frames leave it alone for a while.
static bool storeStats(int waitMs, bool atStart) {
    const std::string paths[] = {statsBookPath(BookAll), statsBookPath(BookStandard), statsBookPath(BookHouse)};
    return saveLocked(playerFolder() + "/data", {paths[0], paths[1], paths[2]}, waitMs, [atStart] {
        bool there[StatsBooks + 1] = {};
        std::string bytes[StatsBooks + 1];
        BookMarks marks;
        Slots<StatsTable, StatsBooks> current;
        for (int b = 1; b <= StatsBooks; b++) current[b] = fileStats(statsBookPath(b), true, there[b], bytes[b], marks[b]);
        splitFromAll(current, marks, there);
        marks = takeDeadCopiesGames(marks, atStart);
        bool stored = true;
        // The standard book is made with the house book, and before it: a save cut short leaves no house
        // game in stats.dat that stats_regeln.dat lacks, and no house book without its standard one.
        const bool house = there[BookHouse] || houseGameWaits();
        const bool make[StatsBooks + 1] = {false, true, there[BookStandard] || house, house};
        for (int b : {BookStandard, BookHouse, BookAll})
            if (state.waitingCount > 0) stored = storeBook(b, current[b], marks[b], make[b], there[b] ? bytes[b] : "") && stored;
        showBooks(current);
        if (state.waitingCount == 0) return;
        if (!stored) {
            state.retryAt = secondsTimer() + FullDiskRetrySeconds;
            return;
        }
        for (int i = 1; i <= state.waitingCount; i++) dropMarker(state.waitingMarkers[i]);
        state.waitingCount = 0;
        state.retryAt = 0;
    });
}

// The marker takes the game's end first: a copy killed before the file holds the game has it counted so.
void countGameEnd(const GameEnd& game) {
    GameEnd end = game;
    if (state.counting) end.rules = state.runningGame.rules;   // as it was dealt
    state.counting = false;
    for (int b = BookStandard; b <= StatsBooks; b++)
        if (countsIn(b, end)) applyGameEnd(books[b], end);
    applyGameEnd(stats, end);
    keepForTabs(end);
    const HeldMarker marker = state.running;
    state.running = HeldMarker();
    rewriteMarker(marker, markerText(end, marker.mark, true));
    waitToStore(end, marker);
    storeStats(SaveWaitMs, false);
}

void clearStats() {
    for (int b = BookStandard; b <= StatsBooks; b++) applyGameEnd(books[b], GameEnd());
    applyGameEnd(stats, GameEnd());
    keepForTabs(GameEnd());
    waitToStore(GameEnd(), HeldMarker());
    storeStats(SaveWaitMs, false);
}

void keepGamesForTabs() { state.forTabs = true; }

int32_t applyGamesForTabs(StatsTable& table, int book) {
    for (int i = 1; i <= state.tabGameCount; i++)
        if (countsIn(book, state.tabGames[i])) applyGameEnd(table, state.tabGames[i]);
    return state.tabGameCount;
}

void dropGamesForTabs(int32_t count) {
    count = std::clamp(count, 0, state.tabGameCount);
    for (int i = count + 1; i <= state.tabGameCount; i++) state.tabGames[i - count] = state.tabGames[i];
    state.tabGameCount -= count;
}

void rereadStats() {
    Slots<StatsTable, StatsBooks> tables;
    BookMarks marks;
    bool there[StatsBooks + 1] = {};
    for (int b = 1; b <= StatsBooks; b++) {
        std::string bytes;
        tables[b] = fileStats(statsBookPath(b), false, there[b], bytes, marks[b]);
    }
    splitFromAll(tables, marks, there);
    for (int b = 1; b <= StatsBooks; b++)
        for (int i = 1; i <= state.waitingCount; i++)
            if (waitsFor(b, i)) applyGameEnd(tables[b], state.waiting[i]);
    showBooks(tables);
}

void loadStats() {
    if (!storeStats(SaveWaitMs, true)) rereadStats();
}

bool statsWaiting() { return state.waitingCount > 0; }

void finishStatsSave(int waitMs) {
    if (state.waitingCount == 0 || (waitMs == 0 && secondsTimer() < state.retryAt)) return;
    storeStats(waitMs, false);
}
