// speech_web.cpp -- reading aloud through the browser's own speech synthesis, in German: one text at a
// time, a label replacing a label that waits or is being said, sentences kept in their order
#include <emscripten.h>

#include "platform/speech.h"

// Keeps a queue in Module['speech'] and hands the browser one utterance at a time; an utterance's
// end or error starts the next. The C++ functions below wrap these scripts, and
// connectSpeechServer must have succeeded before sendToSpeechServer, which uses the queue
// unchecked. Cancelling empties the queue but leaves it open for later texts.
EM_JS(int, webOpenSpeech, (), {
    if (typeof speechSynthesis === 'undefined' || typeof SpeechSynthesisUtterance === 'undefined') return 0;
    if (Module['speech']) return 1;
    var speech = Module['speech'] = {waiting: [], current: null, handed: []};
    speech.next = function() {
        if (speech.current || !speech.waiting.length) return;
        var item = speech.current = speech.waiting.shift();
        var utterance = new SpeechSynthesisUtterance(item.text);
        utterance.lang = 'de-DE';
        utterance.onend = utterance.onerror = function() {
            // A cancelled utterance may report its end late; without this test that event would
            // clear its successor and start another.
            if (speech.current !== item) return;
            speech.current = null;
            speech.next();
        };
        speechSynthesis.speak(utterance);
    };
    return 1;
});

// With label A being said and sentence S and label B waiting, a new label C drops B and cuts A
// off: S is said next, then C.
EM_JS(void, webSpeak, (const char* utf8, int label), {
    var speech = Module['speech'];
    var text = UTF8ToString(utf8);
    speech.handed.push(text);
    if (label) speech.waiting = speech.waiting.filter(function(item) { return !item.label; });
    speech.waiting.push({text: text, label: !!label});
    if (label && speech.current && speech.current.label) {
        // Cleared before the cancel, so that the old label's event is ignored and next() can start
        // at once.
        speech.current = null;
        speechSynthesis.cancel();
    }
    speech.next();
});

EM_JS(void, webCancelSpeech, (), {
    var speech = Module['speech'];
    if (!speech) return;
    speech.waiting = [];
    speech.current = null;
    speechSynthesis.cancel();
});

bool connectSpeechServer() { return webOpenSpeech() != 0; }

bool sendToSpeechServer(const std::string& utf8, Speak how) {
    webSpeak(utf8.c_str(), how == Speak::Label ? 1 : 0);
    return true;
}

void cancelSpeechServer() { webCancelSpeech(); }
void closeSpeechServer() { webCancelSpeech(); }
SpeechLink speechServerLink() { return speech.connected ? SpeechLink::Connected : SpeechLink::Closed; }
