// data_file.h -- opening the game's data files for reading, whatever else may lie in their place
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// A data file is read only when it is a regular file (also behind a link): a FIFO, a device or a folder in
// its place reads as missing, and opening it never waits. Null when it cannot be read; size is the file's.
FILE* openDataFile(const std::string& path, int64_t& size);
// The file's first maxBytes bytes at most; "" when it cannot be read.
std::string readDataFile(const std::string& path, size_t maxBytes);
