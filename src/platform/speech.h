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
    bool connected = false;                     // texts go to the backend: from openSpeech until it lost the server
    const char* library = "libspeechd.so.2";    // the server's client library, opened at run time
};

extern SpeechState speech;

// Kept in the record, then said in German when the server is there; without it nothing is heard.
// The first text connects to the server. None of these waits for the server.
void say(std::string_view latin1Text, Speak how = Speak::Sentence);
void cancelSpeech();                            // stops what is being said and drops what waits
bool openSpeech();                              // asks for the server, also after a failure
void closeSpeech();                             // waits a moment at most for the connection to close
void resetSpeech();                             // closed, the record empty
std::string utf8FromLatin1(std::string_view latin1);   // control bytes become blanks
std::vector<std::string> lastSaid(int count);   // the newest texts kept, up to count, oldest first

// How far the backend has got with the server.
enum class SpeechLink : int32_t { Closed, Connecting, Connected, Lost };

// The backend's part: the speech server's client for the game, nothing for the headless tests. On the desktop a
// thread of its own talks to the server: these hand it their requests and return, whatever the server does.
bool connectSpeechServer();                     // true when texts may be handed over
bool sendToSpeechServer(const std::string& utf8, Speak how);   // false when the server was lost
void cancelSpeechServer();
void closeSpeechServer();
SpeechLink speechServerLink();                  // now; on the desktop it follows the speech thread
