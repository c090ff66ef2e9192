// input.cpp -- the keyboard queue, code page 437 for typed characters (Latin-1 letters beyond it in a key of
// their own), and the mouse tap
#include "backend.h"
#include "display_state.h"
#include "keys.h"

// Keys live in a ring in display.keys: queueKey puts one behind the newest and readKey takes the
// oldest. Typed text goes from UTF-8 to a code point, then to a code page 437 byte or a
// LetterPrefix pair, and so into the same ring; typedLatin1 turns such a key back into Latin-1.
// Two flags run beside the ring and are cleared by whoever asks: keyQueuedSinceCheck, which
// readKey clears as well, and leftTap, which takeButtons adds to the held buttons.
void queueKey(const char* bytes, int length) {
    KeyQueue& q = display.keys;
    // With first 14 and count 15, slot 14 is dropped, first wraps to 0, and the new key lands in
    // (0 + 14) % 15 = 14, the slot just freed.
    if (q.count == KeyQueueSize) {              // full: the oldest key makes room
        q.first = (q.first + 1) % KeyQueueSize;
        q.count--;
    }
    int slot = (q.first + q.count) % KeyQueueSize;
    q.keys[slot][0] = bytes[0];
    q.keys[slot][1] = length > 1 ? bytes[1] : 0;
    q.lengths[slot] = length > 1 ? 2 : 1;
    q.count++;
    display.keyQueuedSinceCheck = true;
}

// Ctrl wins when Shift is held too. Letters are stored in lower case, so a command compares equal
// whatever the case it came in; Tab with Shift gives the two bytes of ShiftTabKey.
void queueCommandKey(char character, bool ctrl, bool shift) {
    const char lower = character >= 'A' && character <= 'Z' ? char(character + 32) : character;
    const char command[2] = {ctrl ? CtrlPrefix : shift ? ShiftPrefix : PlainPrefix, lower};
    queueKey(command, 2);
}

void queueCloseBox() {
    const char closeBox[2] = {char(255), 'k'};
    queueKey(closeBox, 2);
}

std::string readKey() {
    KeyQueue& q = display.keys;
    display.keyQueuedSinceCheck = false;
    if (q.count == 0) return std::string();
    // The stored length is passed on because a second byte may be 0, which would end a plain C
    // string early.
    std::string key(q.keys[q.first], q.lengths[q.first]);
    q.first = (q.first + 1) % KeyQueueSize;
    q.count--;
    return key;
}

bool keysWaiting() { return display.keys.count > 0; }

// Asking clears the flag but leaves the key queued, so one unread key ends one long pause and not
// the next as well.
bool keyQueuedSinceCheck() {
    const bool queued = display.keyQueuedSinceCheck;
    display.keyQueuedSinceCheck = false;
    return queued;
}

// Code page 437, bytes 128..255, as Unicode: a typed character becomes the byte that shows it.
static const uint16_t upperHalf437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The code page 437 byte of a typed character; -1 for control characters and what it cannot show.
static int codePage437(uint32_t c) {
    if (c >= 32 && c <= 126) return int(c);
    // Codes 127 to 159 and the malformed mark match nothing here, as the table's lowest entry is
    // 0xA0.
    for (int i = 0; i < 128; i++)
        if (upperHalf437[i] == c) return 128 + i;
    return -1;
}

// Decodes one UTF-8 character at s; returns its length in bytes (at least 1), cp = -1 when malformed.
static int decodeUtf8(const unsigned char* s, uint32_t& cp) {
    int length = s[0] < 0x80 ? 1 : (s[0] >> 5) == 6 ? 2 : (s[0] >> 4) == 14 ? 3 : (s[0] >> 3) == 30 ? 4 : 0;
    if (length == 0) { cp = uint32_t(-1); return 1; }
    // The shift strips the length bits: for C3 A4 the mask is 0x1F, leaving 3, and 3 << 6 | 0x24
    // is 0xE4, which code page 437 has as byte 132.
    cp = length == 1 ? s[0] : s[0] & (0x7F >> length);
    for (int i = 1; i < length; i++) {
        // The offending byte is not consumed and is read again as a start. A terminating 0 also
        // stops here, so a cut-off sequence never carries queueText past the end.
        if ((s[i] & 0xC0) != 0x80) { cp = uint32_t(-1); return i; }
        cp = cp << 6 | (s[i] & 0x3F);
    }
    return length;
}

bool latin1Letter(int c) { return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7; }

int latin1OfCodePoint(uint32_t cp) { return cp >= 32 && cp <= 0xFF && (cp < 127 || cp >= 160) ? int(cp) : -1; }

// Characters that neither form can hold, control characters and malformed bytes are dropped
// without a key.
void queueText(const char* utf8) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        uint32_t cp;
        s += decodeUtf8(s, cp);
        const int c = codePage437(cp), latin1 = latin1OfCodePoint(cp);
        if (c >= 0) {
            const char byte = char(c);
            queueKey(&byte, 1);
        } else if (latin1Letter(latin1)) {      // a letter code page 437 lacks, such as Ø or Ã
            const char letter[2] = {LetterPrefix, char(latin1)};
            queueKey(letter, 2);
        }
    }
}

// Gives -1 for command keys and for characters outside Latin-1, such as the Greek letters of code
// page 437. Byte 132 gives 0xE4.
int typedLatin1(std::string_view key) {
    if (key.size() == 2 && key[0] == LetterPrefix) return static_cast<unsigned char>(key[1]);
    if (key.size() != 1) return -1;
    const int c = static_cast<unsigned char>(key[0]);
    if (c < 128) return latin1OfCodePoint(uint32_t(c));
    const uint16_t cp = upperHalf437[c - 128];
    return cp <= 0xFF ? latin1OfCodePoint(cp) : -1;
}

// The mark outlives the release of the button, so a click shorter than the time between two
// samples still shows up in one of them.
void noteLeftPress() { display.leftTap = true; }

int takeButtons(int held) {
    int buttons = held | (display.leftTap ? LeftButton : 0);
    display.leftTap = false;
    return buttons;
}
