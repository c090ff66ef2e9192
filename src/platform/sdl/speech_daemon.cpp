// speech_daemon.cpp -- the speech server's client library, opened at run time and spoken to from a thread of its
// own: the game speaks where a server runs or can be started, and is silent without one or while it does not answer
#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/speech.h"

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

// The library and the connection: only the speech thread touches them.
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

static bool haveLibrary(const char* name) {
    if (server.open) return true;
    if (!server.library) server.library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!server.library) return false;
    if (find("spd_open2", server.open) && find("spd_say", server.say) && find("spd_cancel", server.cancel) &&
        find("spd_set_language", server.language) && find("spd_close", server.close))
        return true;
    server.open = nullptr;
    return false;
}

// The server's address comes from SPEECHD_ADDRESS or is the user's own socket; a server that is not running
// is started, as every program that speaks through it does.
static void connectServer(const char* library) {
    if (server.connection || !haveLibrary(library)) return;
    signal(SIGPIPE, SIG_IGN);                   // a server that went away fails the next text, not the game
    char* error = nullptr;
    server.connection = server.open("bubenwunsch", "main", nullptr, SingleThreaded, nullptr, 1, &error);
    std::free(error);
    if (server.connection) server.language(server.connection, "de");
}

static void closeServer() {
    if (server.connection) server.close(server.connection);
    server.connection = nullptr;
}

// What the frame thread hands the speech thread: the texts waiting to be said, oldest first, and the requests
// to connect, to stop speaking and to close. The frame thread holds the lock only to hand them over, the speech
// thread only to take them: it talks to the server without it, so that a server that hangs holds no frame.
constexpr int32_t TextsWaiting = 32;

struct SpeechQueue {
    std::mutex lock;
    std::condition_variable work;               // the speech thread waits for requests on it
    std::condition_variable closed;             // closeSpeechServer waits for the close on it, briefly
    Slots<SaidText, TextsWaiting> texts;        // a ring: waiting text k lies in slot (first + k - 2) % 32 + 1
    int32_t first = 1;
    int32_t waiting = 0;
    bool connect = false;
    bool cancel = false;
    bool close = false;
    int32_t closesAsked = 0;
    int32_t closesDone = 0;
    SpeechLink link = SpeechLink::Closed;
    std::string library;                        // the client library to connect with
};

// Made at the first connection and never freed: at the game's end the thread may still wait for a server
// that does not answer, and the process ends around it.
static SpeechQueue* queue = nullptr;

constexpr auto CloseWait = std::chrono::milliseconds(20);

static SaidText& waitingText(SpeechQueue& q, int32_t k) { return q.texts[(q.first + k - 2) % TextsWaiting + 1]; }

// The first text of that kind that waits goes; those after it move up a place.
static void dropFirstWaiting(SpeechQueue& q, Speak how) {
    int32_t k = 1;
    while (k <= q.waiting && waitingText(q, k).how != how) k++;
    if (k > q.waiting) return;
    for (; k < q.waiting; k++) std::swap(waitingText(q, k), waitingText(q, k + 1));
    q.waiting--;
}

// Talking to the server is done with the lock let go; what was asked meanwhile is seen in the next round.
static void speakFromQueue(SpeechQueue& q) {
    SaidText text;                              // its buffer trades places with the ring's, so none is made
    std::string library;
    std::unique_lock<std::mutex> hold(q.lock);
    for (;;) {
        q.work.wait(hold, [&q] { return q.close || q.connect || q.cancel || q.waiting > 0; });
        if (q.close) {
            q.close = false;
            const int32_t asked = q.closesAsked;
            hold.unlock();
            closeServer();
            hold.lock();
            q.closesDone = asked;
            q.closed.notify_all();
        } else if (q.connect) {
            q.connect = false;
            library = q.library;
            hold.unlock();
            connectServer(library.c_str());
            hold.lock();
            if (q.close || q.connect) continue;
            q.link = server.connection ? SpeechLink::Connected : SpeechLink::Lost;
            if (!server.connection) q.waiting = 0;
        } else if (q.cancel) {
            q.cancel = false;
            if (!server.connection) continue;
            hold.unlock();
            server.cancel(server.connection);
            hold.lock();
        } else {
            std::swap(text, q.texts[q.first]);
            q.first = q.first % TextsWaiting + 1;
            q.waiting--;
            if (!server.connection) continue;
            hold.unlock();
            const int priority = text.how == Speak::Label ? PriorityText : PriorityMessage;
            const bool said = server.say(server.connection, priority, text.text.c_str()) >= 0;
            if (!said) closeServer();
            hold.lock();
            if (said || q.close || q.connect) continue;
            q.link = SpeechLink::Lost;
            q.waiting = 0;
        }
    }
}

static bool startSpeechThread() {
    queue = new SpeechQueue;
    try {
        std::thread(speakFromQueue, std::ref(*queue)).detach();
        return true;
    } catch (const std::system_error&) {
        delete queue;
        queue = nullptr;
        return false;
    }
}

bool connectSpeechServer() {
    if (!queue && !startSpeechThread()) return false;
    const std::lock_guard<std::mutex> hold(queue->lock);
    queue->library = speech.library;
    queue->connect = true;
    if (queue->link != SpeechLink::Connected) queue->link = SpeechLink::Connecting;
    queue->work.notify_one();
    return true;
}

// A label replaces a label that waits, and goes after the sentences; when all places are taken, the oldest
// sentence waiting is dropped.
bool sendToSpeechServer(const std::string& utf8, Speak how) {
    SpeechQueue& q = *queue;
    const std::lock_guard<std::mutex> hold(q.lock);
    if (q.link == SpeechLink::Lost || q.link == SpeechLink::Closed) return false;
    if (how == Speak::Label) dropFirstWaiting(q, Speak::Label);
    if (q.waiting == TextsWaiting) dropFirstWaiting(q, Speak::Sentence);
    q.waiting++;
    SaidText& slot = waitingText(q, q.waiting);
    slot.text.assign(utf8);
    slot.how = how;
    q.work.notify_one();
    return true;
}

void cancelSpeechServer() {
    const std::lock_guard<std::mutex> hold(queue->lock);
    queue->waiting = 0;
    queue->cancel = true;
    queue->work.notify_one();
}

// The thread gets a moment to close the connection; a server that does not answer is left to the process's end.
void closeSpeechServer() {
    if (!queue) return;
    std::unique_lock<std::mutex> hold(queue->lock);
    queue->waiting = 0;
    queue->connect = false;
    queue->cancel = false;
    queue->close = true;
    queue->link = SpeechLink::Closed;
    const int32_t asked = ++queue->closesAsked;
    queue->work.notify_one();
    queue->closed.wait_for(hold, CloseWait, [asked] { return queue->closesDone >= asked; });
}

SpeechLink speechServerLink() {
    if (!queue) return SpeechLink::Closed;
    const std::lock_guard<std::mutex> hold(queue->lock);
    return queue->link;
}
