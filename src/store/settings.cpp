// settings.cpp -- reading and writing data/settings.dat and data/score.dat
#include "settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <limits>

#include "game/cards.h"
#include "game/rules.h"
#include "shell/display/display.h"

Settings settings;
HighscoreTable highscores;

void resetSettings() {
    settings = Settings();
    highscores = HighscoreTable();
}

std::string settingsPath() { return gameFolder() + "/data/settings.dat"; }
std::string scorePath() { return gameFolder() + "/data/score.dat"; }

// Reading: one item after the other, whatever the line breaks.

struct ItemReader {
    std::string bytes;
    size_t pos = 0;
};

static bool atEnd(const ItemReader& r) { return r.pos >= r.bytes.size(); }
static char peek(const ItemReader& r) { return atEnd(r) ? '\0' : r.bytes[r.pos]; }
static bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
static bool isBlank(char c) { return c == ' ' || c == '\t'; }

static void skipSpace(ItemReader& r) {
    while (!atEnd(r) && (isBlank(peek(r)) || isLineEnd(peek(r)))) r.pos++;
}

static void skipBlanks(ItemReader& r) {
    while (!atEnd(r) && isBlank(peek(r))) r.pos++;
}

static void consumeSeparator(ItemReader& r) {
    if (peek(r) == ',') {
        r.pos++;
    } else if (peek(r) == '\r') {
        r.pos++;
        if (peek(r) == '\n') r.pos++;
    } else if (peek(r) == '\n') {
        r.pos++;
    }
}

static std::string readFile(const std::string& path) {
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
    return bytes;
}

// A leading minus and the digits after it; the rest of the item is ignored, and a value
// beyond 32 bits stops at the nearest end of the range.
static int32_t parseInteger(const std::string& item) {
    size_t i = 0;
    const bool negative = !item.empty() && item[0] == '-';
    if (negative) i = 1;
    const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min())
                                   : int64_t(std::numeric_limits<int32_t>::max());
    int64_t value = 0;
    for (; i < item.size() && item[i] >= '0' && item[i] <= '9'; i++) {
        value = value * 10 + (item[i] - '0');
        if (value > limit) value = limit;
    }
    return int32_t(negative ? -value : value);
}

static int32_t readInteger(ItemReader& r) {
    skipSpace(r);
    size_t start = r.pos;
    while (!atEnd(r) && peek(r) != ',' && !isBlank(peek(r)) && !isLineEnd(peek(r))) r.pos++;
    std::string item = r.bytes.substr(start, r.pos - start);
    skipBlanks(r);
    consumeSeparator(r);
    return parseInteger(item);
}

static std::string readString(ItemReader& r) {
    constexpr size_t MaxItem = 4096;
    skipSpace(r);
    std::string item;
    if (peek(r) == '"') {
        r.pos++;
        while (!atEnd(r)) {
            char c = r.bytes[r.pos++];
            if (c == '"') {
                if (peek(r) != '"') break;
                r.pos++;                        // a doubled quote stands for one quote of the name
            }
            if (item.size() < MaxItem) item += c;
        }
        skipBlanks(r);
        consumeSeparator(r);
    } else {
        while (!atEnd(r) && peek(r) != ',' && !isLineEnd(peek(r))) {
            if (item.size() < MaxItem) item += peek(r);
            r.pos++;
        }
        consumeSeparator(r);
    }
    return item;
}

// The deal takes its card counts from here. A game that has been dealt keeps its own counts: the
// hands still hold their cards, also after the game was left for another screen.
static void setCardCounts() {
    if (game.gameInProgress != 0) return;
    hands.count[Human] = cardsToDeal();
    hands.count[Computer] = cardsToDeal();
}

void loadSettingsAndScores() { readSettingsAndScores(readFile(settingsPath()), readFile(scorePath())); }

void readSettingsAndScores(const std::string& settingsText, const std::string& scoreText) {
    ItemReader r{settingsText};
    settings.soundOn = readInteger(r);
    settings.showOpponentCards = readInteger(r);
    settings.computerBegins = readInteger(r);
    settings.fullScreen = readInteger(r);
    settings.cardsAtStart = readInteger(r);
    settings.logGames = readInteger(r);
    settings.logCounter = readInteger(r);

    ItemReader s{scoreText};
    for (int i = 1; i <= HighscoreTable::size(); i++) {
        highscores[i].name = readString(s);
        highscores[i].points = readInteger(s);
    }
    setCardCounts();
}

// Writing: a temporary file beside the old one, flushed to the disk and renamed over it, so
// a crash or a full disk leaves either the old file or the new one, never half of one.

static bool writeAll(FILE* f, const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
           fsync(fileno(f)) == 0;
}

static void syncFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return;
    int fd = open(path.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

static bool replaceFile(const std::string& path, const std::string& bytes) {
    if (faccessat(AT_FDCWD, path.c_str(), F_OK, 0) == 0 && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return false;                           // a write-protected file stays as it is
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const bool written = writeAll(f, bytes);
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    syncFolder(path);
    return true;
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

void saveSettingsAndScores() {
    replaceFile(settingsPath(), settingsFileText());
    replaceFile(scorePath(), scoreFileText());
    setCardCounts();
}
