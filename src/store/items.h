// items.h -- reading the game's small text files: numbers and names, one item after the other
#pragma once

#include <cstdint>
#include <string>

// The bytes of a file and how far they are read; line breaks are no different from other separators.
struct ItemReader {
    std::string bytes;
    size_t pos = 0;
};

// Blanks and line ends are skipped; the item ends at a comma, a blank or a line end, and only a comma or a
// line end is consumed with it. Its leading minus and digits give the value; none, or the end, give 0.
int32_t readInteger(ItemReader& r);
// A name between double quotes (a doubled quote inside stands for one), or the text up to the next comma or
// line end; at most 4096 characters are kept.
std::string readString(ItemReader& r);
