// folders.cpp -- choosing the game's data folder and the player's folder from the disk and the environment
#include "folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

static bool absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

static std::string withoutTrailingSlash(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

std::string homeGameFolder(const FolderFacts& facts) {
    // A relative XDG_DATA_HOME is not valid and is ignored, as the base directory rules say.
    if (absolute(facts.xdgDataHome)) return withoutTrailingSlash(facts.xdgDataHome) + "/bubenwunsch";
    const std::string& home = absolute(facts.home) ? facts.home : facts.accountHome;
    if (absolute(home)) return withoutTrailingSlash(home) + "/.local/share/bubenwunsch";
    return "";
}

Folders chooseFolders(const FolderFacts& facts) {
    Folders folders;
    if (facts.dataInstalled && !facts.dataBeside) {
        const std::filesystem::path shared = facts.exeFolder + "/../share/games/bubenwunsch";
        folders.game = withoutTrailingSlash(shared.lexically_normal().string());
    } else {
        folders.game = facts.exeFolder;
        // A portable folder keeps the player's files while the player may write into its data/; one
        // without any data/ stays the folder it always was, its files read as missing.
        if (!facts.dataBeside || facts.dataBesideWritable) {
            folders.player = folders.game;
            return folders;
        }
    }
    folders.player = homeGameFolder(facts);
    if (folders.player.empty()) folders.player = folders.game;   // no home at all: only the shipped files
    return folders;
}

static bool isFolder(const std::string& path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

static std::string accountHome() {
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) return "";
    return found->pw_dir;
}

static std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

Folders findFolders(const std::string& exeFolder) {
    FolderFacts facts;
    facts.exeFolder = exeFolder;
    facts.dataBeside = isFolder(exeFolder + "/data");
    facts.dataBesideWritable =
        facts.dataBeside && faccessat(AT_FDCWD, (exeFolder + "/data").c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    facts.dataInstalled = isFolder(exeFolder + "/../share/games/bubenwunsch/data");
    facts.xdgDataHome = variable("XDG_DATA_HOME");
    facts.home = variable("HOME");
    if (!absolute(facts.home)) facts.accountHome = accountHome();
    return chooseFolders(facts);
}
