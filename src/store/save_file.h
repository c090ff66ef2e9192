// save_file.h -- replacing a file of the player's folder whole, safe from crashes, links and a second copy
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

// The file is written under a fresh name of this save's own and renamed over the old one, so a crash, a full
// disk or a reader at the same moment sees the old bytes or the new ones, never part of them. A link at
// path stays a link and its target gets the bytes; a write-protected file and anything but a regular file
// stay as they are. True when the new bytes are in place.
bool replaceFile(const std::string& path, const std::string& bytes);

// Saves of the player's folder take turns with those of another copy of the game: the lock is held from the
// reading of a file to the renaming of its new version, and no save ever runs without it. -1 when the folder
// cannot be opened (there is nothing on disk to protect); LockBusy when another copy still holds the lock
// after waitMs.
constexpr int LockBusy = -2;
int lockFolder(const std::string& folder, int waitMs);
void unlockFolder(int lock);
// A save of these files of one folder, done while holding its lock, after clearing the temporary files that
// copies which died while saving them left behind. False, and nothing done, while another copy holds the lock.
bool saveLocked(const std::string& folder, std::initializer_list<std::string> paths, int waitMs,
                const std::function<void()>& save);

// Each missing folder of path, made private to the player; those there already stay as they are. The error
// number of the last folder of path, 0 when it is there.
int makeFolders(const std::string& path);
bool isRegularFile(const std::string& path);    // also behind a link
uint32_t randomTag();                           // a fresh random number, for a name no other copy takes
size_t writeWhole(int fd, const std::string& bytes);   // write after write until all is out or one fails; bytes written
// Removes the temporary files beside path that copies of the game which died while saving left: those whose
// writer no longer holds them.
void removeDeadSavers(const std::string& path);
