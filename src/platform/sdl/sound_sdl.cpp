// sound_sdl.cpp -- sounds through SDL_mixer: one channel per sound, so a new request restarts it
//
// The mixer library brings some thirty codec libraries with it. Linked to the game, they would all be
// loaded and relocated before its first line runs; opened at run time instead, they stay out of the way
// of the first frame. A helper thread opens the library once the menu shows; the first sound waits for
// it if it is still at work, and without the library the game is silent.
#include <SDL.h>
#include <SDL_mixer.h>

#include <thread>

#include "platform/data_file.h"
#include "platform/helper_thread.h"
#include "platform/sound_device.h"

struct MixerCalls {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
    decltype(&Mix_PlayChannel) play = nullptr;
    decltype(&Mix_HaltChannel) halt = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
};

struct Mixer {
    std::thread loader;                         // opening the library, started by preloadSound
    bool loaded = false;                        // the library was looked for
    MixerCalls calls;                           // all set, or all null when the library is missing
    bool open = false;                          // the audio device, opened at the first sound that can have it
    Mix_Chunk* chunks[SoundCount + 1] = {};     // per sound number, loaded at its first request
    Uint64 lastSound = 0;                       // SDL ticks of the last sound started

    ~Mixer() { if (loader.joinable()) loader.join(); }   // never leave the loader running at exit
};

static Mixer mixer;

template <typename Call> static bool find(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(SDL_LoadFunction(library, name));
    return call != nullptr;
}

// Runs on the loader thread, or on the main thread when no loader was started; touches only mixer.calls.
static void loadLibrary() {
    void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!library) return;
    MixerCalls c;
    if (find(library, "Mix_OpenAudio", c.openAudio) && find(library, "Mix_AllocateChannels", c.allocateChannels) &&
        find(library, "Mix_LoadWAV_RW", c.loadWav) && find(library, "Mix_PlayChannel", c.play) &&
        find(library, "Mix_HaltChannel", c.halt) && find(library, "Mix_FreeChunk", c.freeChunk) &&
        find(library, "Mix_CloseAudio", c.closeAudio) && find(library, "Mix_Playing", c.playing))
        mixer.calls = c;
    // the library stays loaded to the end: SDL's audio thread may run its code until then
}

static bool haveLibrary() {
    if (mixer.loader.joinable()) mixer.loader.join();
    if (!mixer.loaded) {
        mixer.loaded = true;
        loadLibrary();
    }
    return mixer.calls.openAudio != nullptr;
}

void preloadSound() {
    if (mixer.loaded || mixer.loader.joinable()) return;
    mixer.loaded = startHelperThread(mixer.loader, loadLibrary);   // or else the first sound loads it
}

// A device that could not be opened is tried again at the next sound: the sound server may have come up.
static bool openMixer() {
    if (mixer.open) return true;
    if (!haveLibrary()) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mixer.calls.openAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer.calls.allocateChannels(SoundCount);
    mixer.open = true;
    return true;
}

// Only a regular file of a size a sound effect can have: a FIFO or a device in its place is not read.
static Mix_Chunk* loadChunk(const std::string& path) {
    constexpr int64_t MaxSoundBytes = 16 * 1024 * 1024;
    int64_t size = 0;
    FILE* f = openDataFile(path, size);
    if (!f) return nullptr;
    if (size > MaxSoundBytes) {
        std::fclose(f);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(f, SDL_TRUE);   // closes the file with the stream
    if (!stream) {
        std::fclose(f);
        return nullptr;
    }
    return mixer.calls.loadWav(stream, 1);
}

void startSound(int n) {
    if (n < 1 || n > SoundCount || !openMixer()) return;   // no library or no audio device: silence
    if (!mixer.chunks[n]) mixer.chunks[n] = loadChunk(soundTable[n].path);
    if (!mixer.chunks[n]) return;               // missing or unreadable: tried again next time
    mixer.calls.play(n - 1, mixer.chunks[n], 0);
    mixer.lastSound = SDL_GetTicks64();
}

static void closeMixer() {
    mixer.calls.halt(-1);
    for (Mix_Chunk*& c : mixer.chunks) {
        if (c) mixer.calls.freeChunk(c);
        c = nullptr;
    }
    mixer.calls.closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixer.open = false;
}

// An open audio device keeps its thread waking many times a second, even when all is silent.
void quietenSound() {
    constexpr Uint64 SilenceMs = 4000;
    if (!mixer.open || SDL_GetTicks64() - mixer.lastSound < SilenceMs || mixer.calls.playing(-1) != 0) return;
    closeMixer();                               // the next sound opens it again
}

void resetSound() {
    if (mixer.loader.joinable()) mixer.loader.join();
    if (mixer.open) closeMixer();
}
