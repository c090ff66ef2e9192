// player_files.cpp -- the player's data files on disk, or in memory for the session where the disk refuses them
#include "player_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "save_file.h"
#include "platform/data_file.h"
#include "platform/display.h"
#include "text/texts.h"

// Files are read from and written to disk until a write is refused; then the path gets a place in
// a static table. Reads, existence checks and writes look there first, so a kept path stays off
// the disk until the table is reset.
struct MemoryFile {
    std::string path;                           // "" for a free place
    std::string bytes;
};

constexpr int MemoryFilesKept = 5;              // settings.dat, score.dat, extras.dat, stats.dat, and one to spare

struct PlayerFiles {
    MemoryFile kept[MemoryFilesKept];
    bool told = false;                          // standard error has said why nothing is stored
};

static PlayerFiles files;

void resetPlayerFiles() { files = PlayerFiles(); }

static MemoryFile* inMemory(const std::string& path) {
    // Without the empty test, a path of "" would match a free place.
    for (MemoryFile& f : files.kept)
        if (!f.path.empty() && f.path == path) return &f;
    return nullptr;
}

void keepInMemory(const std::string& path, const std::string& bytes, const std::string& why) {
    MemoryFile* f = inMemory(path);
    for (MemoryFile& free : files.kept)
        if (!f && free.path.empty()) f = &free;
    if (!f) return;
    f->path = path;
    f->bytes = bytes;
    if (files.told) return;
    files.told = true;
    const Sentence told = fill<TextId::CannotSave>(playerFolder(), why);
    std::fprintf(stderr, "%.*s\n", int(told.size), told.bytes);
}

std::string readPlayerFile(const std::string& path, size_t maxBytes) {
    if (const MemoryFile* f = inMemory(path)) return f->bytes.substr(0, maxBytes);
    return readDataFile(path, maxBytes);
}

bool playerFileThere(const std::string& path) { return inMemory(path) || isRegularFile(path); }

bool writePlayerFile(const std::string& path, const std::string& bytes) {
    if (MemoryFile* f = inMemory(path)) {
        f->bytes = bytes;
        return true;
    }
    errno = 0;
    if (replaceFile(path, bytes)) return true;
    if (playerFolder() == gameFolder()) return false;
    keepInMemory(path, bytes, errno != 0 ? std::strerror(errno) : std::string(text(TextId::NotWritable)));
    return true;
}
