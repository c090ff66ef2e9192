// items.cpp -- reading the game's small text files: numbers and names, one item after the other
#include "items.h"

#include <cstdint>
#include <limits>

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

int32_t readInteger(ItemReader& r) {
    skipSpace(r);
    size_t start = r.pos;
    while (!atEnd(r) && peek(r) != ',' && !isBlank(peek(r)) && !isLineEnd(peek(r))) r.pos++;
    std::string item = r.bytes.substr(start, r.pos - start);
    consumeSeparator(r);                        // an item ended by a blank leaves the blank for the next
    return parseInteger(item);
}

std::string readString(ItemReader& r) {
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
