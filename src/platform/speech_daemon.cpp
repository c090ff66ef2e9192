// speech_daemon.cpp -- the speech server's client library, opened at run time: the game speaks where a
// server runs or can be started, and is silent without the library or the server
#include <dlfcn.h>

#include <csignal>
#include <cstdlib>

#include "speech.h"

// The few calls of the client library the game makes, with the library's own types reduced to theirs in
// the machine's terms: the connection is opaque, its mode and the priorities are enums.
struct SpeechConnection;
using OpenCall = SpeechConnection* (*)(const char* client, const char* connection, const char* user, int mode,
                                        const void* address, int autospawn, char** error);
using SayCall = int (*)(SpeechConnection*, int priority, const char* text);
using CancelCall = int (*)(SpeechConnection*);
using LanguageCall = int (*)(SpeechConnection*, const char* language);
using CloseCall = void (*)(SpeechConnection*);

constexpr int SingleThreaded = 0;               // replies are read in the call that waits for them
// A message waits for the messages before it; a text replaces the text before it, and waits for messages.
constexpr int PriorityMessage = 2;
constexpr int PriorityText = 3;

struct SpeechDaemon {
    void* library = nullptr;                    // stays loaded once found
    OpenCall open = nullptr;
    SayCall say = nullptr;
    CancelCall cancel = nullptr;
    LanguageCall language = nullptr;
    CloseCall close = nullptr;
    SpeechConnection* connection = nullptr;
};

static SpeechDaemon server;

template <typename Call> static bool find(const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(server.library, name));
    return call != nullptr;
}

static bool haveLibrary() {
    if (server.open) return true;
    if (!server.library) server.library = dlopen(speech.library, RTLD_NOW | RTLD_LOCAL);
    if (!server.library) return false;
    if (find("spd_open2", server.open) && find("spd_say", server.say) && find("spd_cancel", server.cancel) &&
        find("spd_set_language", server.language) && find("spd_close", server.close))
        return true;
    server.open = nullptr;
    return false;
}

// The server's address comes from SPEECHD_ADDRESS or is the user's own socket; a server that is not running
// is started, as every program that speaks through it does.
bool connectSpeechServer() {
    if (!haveLibrary()) return false;
    char* error = nullptr;
    server.connection = server.open("bubenwunsch", "main", nullptr, SingleThreaded, nullptr, 1, &error);
    std::free(error);
    if (!server.connection) return false;
    signal(SIGPIPE, SIG_IGN);                   // a server that went away fails the next text, not the game
    server.language(server.connection, "de");
    return true;
}

bool sendToSpeechServer(const std::string& utf8, Speak how) {
    const int priority = how == Speak::Label ? PriorityText : PriorityMessage;
    return server.say(server.connection, priority, utf8.c_str()) >= 0;
}

void cancelSpeechServer() { server.cancel(server.connection); }

void closeSpeechServer() {
    server.close(server.connection);
    server.connection = nullptr;
}
