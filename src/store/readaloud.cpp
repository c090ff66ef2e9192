// readaloud.cpp -- the game's texts spoken while the option VORLESEN is on, and switching it
#include "readaloud.h"

#include "extras.h"
#include "settings.h"
#include "platform/speech.h"
#include "text/texts.h"

void sayLine(std::string_view text) {
    if (extras.readAloud != 0) say(text, Speak::Sentence);
}

void sayLabel(std::string_view text) {
    if (extras.readAloud != 0) say(text, Speak::Label);
}

void stopSpeaking() {
    if (extras.readAloud != 0) cancelSpeech();
}

// Switching on looks for the server again: it may have been started since the last try.
void setReadAloud(int32_t on) {
    extras.readAloud = on != 0 ? 1 : 0;
    if (extras.readAloud == 0) {
        cancelSpeech();
        return;
    }
    openSpeech();
    say(text(TextId::ReadAloudOn));
}

void switchReadAloud() {
    setReadAloud(extras.readAloud != 0 ? 0 : 1);
    saveReadAloud();
}
