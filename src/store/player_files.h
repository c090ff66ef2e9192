// player_files.h -- the player's data files on disk, or in memory for the session where the disk refuses them
#pragma once

#include <string>

// A player's folder apart from the game folder that cannot be made or written (a home that is read-only or
// full, a data home that is a file) must not cost the player the shipped options: each of its files the disk
// refuses is kept in memory from then on, beginning with the shipped bytes, and every later save and load of
// it goes there. Standard error says once why nothing is stored. A game folder that is its own player's
// folder keeps the old rule: what cannot be written is lost, what cannot be read reads as nothing.
std::string readPlayerFile(const std::string& path, size_t maxBytes);
// Replaces the file whole; true when the bytes are in place, on disk or in memory.
bool writePlayerFile(const std::string& path, const std::string& bytes);
bool playerFileThere(const std::string& path);  // a regular file, or kept in memory
// From now on the file lives in memory with these bytes; why the disk would not take it, for the note.
void keepInMemory(const std::string& path, const std::string& bytes, const std::string& why);
void resetPlayerFiles();
