// sound_sdl.cpp -- sounds through SDL_mixer: one channel per sound, so a new request restarts it
#include <SDL.h>
#include <SDL_mixer.h>

#include "sound.h"

struct Mixer {
    bool tried = false, open = false;           // the audio device is opened at the first sound
    Mix_Chunk* chunks[7] = {};                  // per SoundId, loaded at its first request
};

static Mixer mixer;

static bool openMixer() {
    if (mixer.tried) return mixer.open;
    mixer.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(6);
    mixer.open = true;
    return true;
}

void playSound(SoundId id) {
    int n = int(id);
    if (n < 1 || n > 6 || !openMixer()) return;   // no audio device: silence
    if (!mixer.chunks[n]) mixer.chunks[n] = Mix_LoadWAV(soundTable[n].path.c_str());
    if (!mixer.chunks[n]) return;               // missing or unreadable: tried again next time
    Mix_PlayChannel(n - 1, mixer.chunks[n], 0);
}

void resetSound() {
    if (mixer.open) {
        Mix_HaltChannel(-1);
        for (Mix_Chunk*& c : mixer.chunks) {
            if (c) Mix_FreeChunk(c);
            c = nullptr;
        }
    }
}
