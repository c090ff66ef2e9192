// texts.h -- every text the game shows, speaks or logs, by its id; the words filled into its slots
//
// The texts themselves are the table of german.inc. A text is shown, spoken and logged from its one entry:
// the page takes its screenCopy (umlauts spelled out, lines broken at "\n"), speech and the log its oneLine.
// Nothing here allocates: a filled text lies in a Sentence on the caller's stack.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

enum class TextId : int32_t {
#define TEXT(id, german) id,
#include "german.inc"
#undef TEXT
    Count
};

inline constexpr const char* germanTexts[] = {
#define TEXT(id, german) german,
#include "german.inc"
#undef TEXT
};
static_assert(sizeof germanTexts / sizeof germanTexts[0] == size_t(TextId::Count));

// The slots of a text: the highest n of its "{n}", 0 for a text without any.
constexpr int32_t slotCount(const char* text) {
    int32_t highest = 0;
    for (int i = 0; text[i] != 0; i++)
        if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}')
            highest = text[i + 1] - '0' > highest ? text[i + 1] - '0' : highest;
    return highest;
}
constexpr int32_t slotCount(TextId id) { return slotCount(germanTexts[int32_t(id)]); }

// The text of an entry as the table holds it; an entry with slots is filled instead.
constexpr std::string_view text(TextId id) { return germanTexts[int32_t(id)]; }

constexpr int32_t SentenceSize = 512;           // the longest, the whole hand read aloud, has some 430 bytes

struct Sentence {                               // a text made of entries, Latin-1; what does not fit is cut off
    char bytes[SentenceSize];
    int32_t size = 0;
    operator std::string_view() const { return {bytes, size_t(size)}; }
};

struct SlotValue {                              // what one slot gets: words as they are, or a number in decimal
    std::string_view words;
    int32_t number = 0;
    bool isNumber = false;
    SlotValue() = default;
    SlotValue(std::string_view w) : words(w) {}
    SlotValue(const char* w) : words(w) {}
    SlotValue(const std::string& w) : words(w) {}
    SlotValue(const Sentence& w) : words(w) {}
    SlotValue(int32_t n) : number(n), isNumber(true) {}
};

// The pattern with each "{n}" replaced by values[n - 1]; a slot beyond count stays empty.
Sentence fillSlots(std::string_view pattern, const SlotValue* values, int32_t count);

// The entry with its slots filled: a call with more or fewer values than the entry has slots does not compile.
template <TextId id, class... Values, std::enable_if_t<slotCount(id) == int32_t(sizeof...(Values)), int> = 0>
Sentence fill(const Values&... values) {
    const SlotValue filled[] = {SlotValue(values)..., SlotValue()};
    return fillSlots(text(id), filled, int32_t(sizeof...(Values)));
}

void append(Sentence& line, std::string_view more);   // the bytes as they are
// After a blank, unless it is the first: sentences said in a row.
void addSentence(Sentence& line, std::string_view next);
// The copy the page shows: ä, ö, ü as ae, oe, ue, and Ä, Ö, Ü as AE, OE, UE beside a capital (Ae, Oe, Ue
// otherwise), since the font holds no umlaut; ß, which it holds, and the line breaks stay.
Sentence screenCopy(std::string_view text);
Sentence oneLine(std::string_view text);        // the line breaks as blanks, for speech and the log
std::string_view titleWords(std::string_view title);   // a title's words without the dashes around them, for speech
// A count as the moves' sentences write it: "zwei" to "acht" in words, any other in digits.
Sentence countWords(int32_t n);
