// speech_web.cpp -- no speech server in the browser: the texts stay in the record of speech.cpp, unheard
#include "speech.h"

bool connectSpeechServer() { return false; }
bool sendToSpeechServer(const std::string&, Speak) { return false; }
void cancelSpeechServer() {}
void closeSpeechServer() {}
