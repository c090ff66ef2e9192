// speech_headless.cpp -- no speech server: the tests read the texts from the record of speech.cpp
#include "platform/speech.h"

bool connectSpeechServer() { return false; }
bool sendToSpeechServer(const std::string&, Speak) { return false; }
void cancelSpeechServer() {}
void closeSpeechServer() {}
SpeechLink speechServerLink() { return SpeechLink::Closed; }
