// name_entry_fuzz.cpp -- arbitrary keys through the key queue into the name entry; the queue and the name stay sound
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "screens/highscore.h"
#include "shell/loop.h"
#include "platform/display_state.h"
#include "platform/keys.h"
#include "store/extras.h"

static void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// The new view's names hold the Latin-1 letters too, À to ÿ but for × and ÷ (written out here, apart from
// the game's own latin1Letter, as what the name must hold).
static bool accentedLetter(int c) { return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7; }
static bool nameByte(unsigned char c) { return (c >= 32 && c <= 125) || c == 0xDF || (newView() && accentedLetter(c)); }

// Every key waiting in the queue, oldest first, read straight from the queue.
static std::deque<std::string> queuedKeys() {
    const KeyQueue& q = display.keys;
    std::deque<std::string> keys;
    for (int i = 0; i < q.count; i++) {
        const int slot = (q.first + i) % KeyQueueSize;
        keys.emplace_back(q.keys[slot], size_t(q.lengths[slot]));
    }
    return keys;
}

// The model is the queue as the game promises it: 15 keys at most, first in first out, a full queue drops the oldest.
static void push(std::deque<std::string>& model, const std::string& key) {
    if (model.size() == KeyQueueSize) model.pop_front();
    model.push_back(key);
}

// The first byte chooses the view (even: the new one); then each step starts with a byte: 0 one-byte key,
// 1 two-byte key, 2 typed UTF-8 (length in the next byte), 3 a frame that reads a key.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    display.keys = KeyQueue();
    std::deque<std::string> model;
    std::string name;
    size_t at = 0;
    if (size > 0) extras.view = data[at++] % 2 == 0 ? ViewNeu : ViewKlassisch;
    chooseView();                               // as the loop does at the start of the frame
    while (at < size) {
        const int step = data[at++] % 4;
        if (step == 0 && at < size) {
            const char key = char(data[at++]);
            queueKey(&key, 1);
            push(model, std::string(1, key));
            require(queuedKeys() == model, "a full queue drops the oldest key");
        } else if (step == 1 && at + 1 < size) {
            const char key[2] = {char(data[at]), char(data[at + 1])};
            at += 2;
            queueKey(key, 2);
            push(model, std::string(key, 2));
            require(queuedKeys() == model, "a full queue drops the oldest key");
        } else if (step == 2 && at < size) {
            const size_t wanted = data[at++] % 16;
            const size_t length = std::min(wanted, size - at);
            const std::string text(reinterpret_cast<const char*>(data + at), length);
            at += length;
            const KeyQueue waiting = display.keys;
            display.keys = KeyQueue();          // alone in an empty queue, the typed keys can be counted
            queueText(text.c_str());
            const std::deque<std::string> typed = queuedKeys();
            require(typed.size() <= std::string(text.c_str()).size(), "a character gives one key at most");
            for (const std::string& k : typed)
                require((k.size() == 1 && static_cast<unsigned char>(k[0]) >= 32 && k[0] != 127) ||
                            (k.size() == 2 && k[0] == LetterPrefix && accentedLetter(static_cast<unsigned char>(k[1]))),
                        "typed text gives one-byte keys or a Latin-1 letter's key, never a control key");
            display.keys = waiting;
            queueText(text.c_str());
            for (const std::string& k : typed) push(model, k);
            require(queuedKeys() == model, "typed keys join the queue like any other");
        } else if (step == 3) {
            const std::string key = readKey();
            require(model.empty() ? key.empty() : key == model.front(), "keys come out in the order they went in");
            if (!model.empty()) model.pop_front();
            require(queuedKeys() == model, "the rest of the queue waits in order");
            const size_t before = name.size();
            const std::string old = name;
            bool confirmed = false;
            editName(name, key, confirmed);
            const int code = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
            require(confirmed == (code == 13), "only Enter confirms");
            require(name.size() <= size_t(maxNameLength), "a name has 15 characters at most");
            for (unsigned char c : name) require(nameByte(c), "a name holds only printable ASCII and the sharp s");
            if (code == 8)
                require(name == old.substr(0, before == 0 ? 0 : before - 1), "Backspace removes the last character");
            else if ((code >= 32 && code <= 125) || code == 225)
                require(before == size_t(maxNameLength) ? name == old
                                                        : name == old + (code == 225 ? '\xDF' : key[0]),
                        "a printable key or the sharp s is added while there is room");
            else if (newView() && accentedLetter(typedLatin1(key)))
                require(before == size_t(maxNameLength) ? name == old : name == old + char(typedLatin1(key)),
                        "in the new view a Latin-1 letter is added in Latin-1 while there is room");
            else require(name == old, "any other key changes nothing");
        }
    }
    return 0;
}
