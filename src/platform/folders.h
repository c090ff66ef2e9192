// folders.h -- where the game's pictures and sounds are, and where the player's files are kept
#pragma once

#include <string>

// What the disk and the environment say. Paths without a trailing separator; "" for an unset variable.
struct FolderFacts {
    std::string exeFolder;                      // the executable's own folder
    bool dataBeside = false;                    // <exe>/data exists: a build, a tarball, a per-user install
    bool dataBesideWritable = false;            // ... and the player may create and rename files in it
    bool dataInstalled = false;                 // <exe>/../share/games/bubenwunsch/data exists: a packaged install
    std::string xdgDataHome;                    // $XDG_DATA_HOME
    std::string home;                           // $HOME
    std::string accountHome;                    // the home of the player's account, for a missing HOME
};

struct Folders {
    std::string game;                           // holds data/: pictures, sounds, the shipped settings and scores
    std::string player;                         // holds data/settings.dat, score.dat, extras.dat and Protokolle/
};

// A folder with data/ beside the executable keeps the player's files in itself while the player may
// write there; otherwise they go to the player's home, and a packaged install is never written to.
Folders chooseFolders(const FolderFacts& facts);
// $XDG_DATA_HOME/bubenwunsch when that is absolute, else <home>/.local/share/bubenwunsch; "" for neither.
std::string homeGameFolder(const FolderFacts& facts);
// The same for the running game, from its executable's folder.
Folders findFolders(const std::string& exeFolder);
