// texts.cpp -- filling a text's slots, joining sentences, and the copies the page and the voice take
#include "texts.h"

#include <charconv>
#include <cstring>

// Builds texts in fixed-size Sentences without allocating; the functions that produce one all
// write through append. It copies only what still fits, so an overlong text loses its tail and
// size never passes SentenceSize. fillSlots and screenCopy share one scheme: copy the untouched
// stretch from done up to a replacement, write the replacement, move done past it, and copy the
// rest at the end.
void append(Sentence& line, std::string_view more) {
    const size_t room = size_t(SentenceSize - line.size);
    const size_t n = more.size() < room ? more.size() : room;
    std::memcpy(line.bytes + line.size, more.data(), n);
    line.size += int32_t(n);
}

void addSentence(Sentence& line, std::string_view next) {
    if (line.size > 0) append(line, " ");
    append(line, next);
}

static void appendValue(Sentence& line, const SlotValue& value) {
    if (!value.isNumber) return append(line, value.words);
    // Room for the longest int32_t, "-2147483648" with 11 characters, so the conversion cannot
    // fail.
    char digits[12];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value.number);
    append(line, std::string_view(digits, size_t(written.ptr - digits)));
}

Sentence fillSlots(std::string_view pattern, const SlotValue* values, int32_t count) {
    Sentence line;
    size_t done = 0;                            // the pattern up to here is in the line
    // Adding to i, not subtracting from size(), keeps a pattern under three bytes from wrapping
    // round.
    for (size_t i = 0; i + 2 < pattern.size(); i++) {
        if (pattern[i] != '{' || pattern[i + 1] < '1' || pattern[i + 1] > '9' || pattern[i + 2] != '}') continue;
        append(line, pattern.substr(done, i - done));
        const int32_t slot = pattern[i + 1] - '0';
        // done moves on even without a value, so with count 2 a "{3}" vanishes. Inserted words are
        // not searched for slots.
        if (slot <= count) appendValue(line, values[slot - 1]);
        done = i + 3;
        i += 2;
    }
    append(line, pattern.substr(done));
    return line;
}

static bool capital(std::string_view text, size_t at) {
    if (at >= text.size()) return false;
    const char c = text[at];
    return (c >= 'A' && c <= 'Z') || c == '\xC4' || c == '\xD6' || c == '\xDC';
}

// How the font spells the umlaut at `at`, "" for any other byte: a capital one beside a capital in capitals.
static std::string_view spelling(std::string_view text, size_t at) {
    // "GRÜN" gives "GRUEN", "Über" gives "Ueber". The test at > 0 keeps at - 1 from wrapping.
    const auto capitals = [&] { return capital(text, at + 1) || (at > 0 && capital(text, at - 1)); };
    switch (text[at]) {
    case '\xE4': return "ae";
    case '\xF6': return "oe";
    case '\xFC': return "ue";
    case '\xC4': return capitals() ? "AE" : "Ae";
    case '\xD6': return capitals() ? "OE" : "Oe";
    case '\xDC': return capitals() ? "UE" : "Ue";
    default: return {};
    }
}

Sentence screenCopy(std::string_view text) {
    Sentence line;
    size_t done = 0;
    for (size_t i = 0; i < text.size(); i++) {
        // Where char is signed, ä would compare as negative and be skipped without the cast.
        if (static_cast<unsigned char>(text[i]) < 0xC4) continue;   // below the first umlaut, Ä
        const std::string_view spelt = spelling(text, i);
        if (spelt.empty()) continue;
        append(line, text.substr(done, i - done));
        append(line, spelt);
        done = i + 1;
    }
    append(line, text.substr(done));
    return line;
}

Sentence oneLine(std::string_view text) {
    Sentence line;
    append(line, text);
    for (int32_t i = 0; i < line.size; i++)
        if (line.bytes[i] == '\n') line.bytes[i] = ' ';
    return line;
}

std::string_view titleWords(std::string_view title) {
    const size_t first = title.find_first_not_of("- ");
    if (first == std::string_view::npos) return {};
    // For "-- Ende --" first is 3 and the last letter is at 6, giving 4 characters. The result
    // points into title's own characters.
    return title.substr(first, title.find_last_not_of("- ") + 1 - first);
}

Sentence countWords(int32_t n) {
    const bool inWords = n >= 2 && n <= 8;
    // Needs the entries from NumberTwo on to stand in counting order: 5 takes the third after it.
    const SlotValue value[] = {inWords ? SlotValue(text(TextId(int32_t(TextId::NumberTwo) + n - 2))) : SlotValue(n)};
    return fillSlots("{1}", value, 1);
}
