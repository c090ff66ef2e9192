// helper_thread_sdl.cpp -- work handed to a second thread during start-up
#include "platform/helper_thread.h"

#include <SDL.h>

#include <system_error>

bool startHelperThread(std::thread& thread, std::function<void()> work) {
    try {
        thread = std::thread([work = std::move(work)] {
            work();
            SDL_TLSCleanup();                   // SDL frees a thread's error buffer by itself only for its own
        });
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}
