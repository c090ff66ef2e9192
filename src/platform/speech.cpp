// speech.cpp -- the texts handed to the speech server: kept in a ring, turned into UTF-8, passed on
#include "speech.h"

SpeechState speech;

std::string utf8FromLatin1(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size() * 2);
    for (char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            out += ' ';                         // a line break would end the message early
        } else if (byte < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

static void keep(std::string_view text, Speak how) {
    speech.saidCount++;
    SaidText& slot = speech.said[(speech.saidCount - 1) % SaidTextsKept + 1];
    slot.text.assign(text);
    slot.how = how;
}

// Asked again while connected, the backend keeps its connection; one it lost, it looks for anew.
bool openSpeech() {
    speech.tried = true;
    speech.connected = connectSpeechServer();
    return speech.connected;
}

// A server that went away is not looked for again at every text: switching speech on tries once more.
void say(std::string_view latin1Text, Speak how) {
    keep(latin1Text, how);
    if (!speech.tried) openSpeech();
    if (!speech.connected) return;
    speech.connected = sendToSpeechServer(utf8FromLatin1(latin1Text), how);
}

void cancelSpeech() {
    speech.cancelCount++;
    if (speech.connected) cancelSpeechServer();
}

void closeSpeech() {
    if (speech.connected) closeSpeechServer();
    speech.connected = false;
}

void resetSpeech() {
    closeSpeech();
    speech = SpeechState();
}

std::vector<std::string> lastSaid(int count) {
    const int32_t kept = speech.saidCount < SaidTextsKept ? speech.saidCount : SaidTextsKept;
    const int32_t n = count < kept ? count : kept;
    std::vector<std::string> texts;
    for (int32_t k = speech.saidCount - n + 1; k <= speech.saidCount; k++)
        texts.push_back(speech.said[(k - 1) % SaidTextsKept + 1].text);
    return texts;
}
