// speech.h -- spoken output through the speech server, and a record of the texts it was given
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/slots.h"

// How a text meets those before it. A sentence waits until every sentence before it is said. A label, the
// name of what was just chosen, replaces a label still waiting or being said; sentences go before it.
enum class Speak : int32_t { Sentence = 1, Label = 2 };

struct SaidText {
    std::string text;                           // Latin-1, as the game handed it over
    Speak how = Speak::Sentence;
};

constexpr int32_t SaidTextsKept = 32;

struct SpeechState {
    Slots<SaidText, SaidTextsKept> said;        // a ring: text number n lies in slot (n - 1) % 32 + 1
    int32_t saidCount = 0;                      // texts handed to say since the reset
    int32_t cancelCount = 0;                    // cancelSpeech calls since the reset
    bool tried = false;                         // the server was looked for
    bool connected = false;
    const char* library = "libspeechd.so.2";    // the server's client library, opened at run time
};

extern SpeechState speech;

// Kept in the record, then said in German when the server is there; without it nothing is heard.
// The first text connects to the server.
void say(std::string_view latin1Text, Speak how = Speak::Sentence);
void cancelSpeech();                            // stops what is being said and drops what waits
bool openSpeech();                              // connects unless connected, also after a failure
void closeSpeech();
void resetSpeech();                             // closed, the record empty
std::string utf8FromLatin1(std::string_view latin1);   // control bytes become blanks
std::vector<std::string> lastSaid(int count);   // the newest texts kept, up to count, oldest first

// The backend's part: the speech server's client for the game, nothing for the headless tests.
bool connectSpeechServer();                     // true when connected
bool sendToSpeechServer(const std::string& utf8, Speak how);   // false when the connection broke
void cancelSpeechServer();
void closeSpeechServer();
