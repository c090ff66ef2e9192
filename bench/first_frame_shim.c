/* first_frame_shim.c -- preloaded into the game: prints when each window update has reached X
 *
 * Every update that SDL sends (it waits for X to take the pixels) is printed to stderr as
 * "update N at T", T in nanoseconds of the real-time clock. When FIRST_FRAME_START holds the time of
 * the exec (see exec_clock.c), the milliseconds since then follow; when FIRST_FRAME_STOP is N, the game
 * ends right after its N-th update, so a measurement needs no polling beside it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

static int updates;

static void note(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    long long now = (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
    const char* start = getenv("FIRST_FRAME_START");
    const char* stop = getenv("FIRST_FRAME_STOP");
    ++updates;
    if (start) fprintf(stderr, "update %d at %lld after %.1f ms\n", updates, now, (now - atoll(start)) / 1e6);
    else fprintf(stderr, "update %d at %lld\n", updates, now);
    if (stop && updates >= atoi(stop)) _exit(0);
}

int SDL_UpdateWindowSurface(SDL_Window* w) {
    int (*real)(SDL_Window*) = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    int result = real(w);
    note();
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* w, const SDL_Rect* r, int n) {
    int (*real)(SDL_Window*, const SDL_Rect*, int) =
        (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    int result = real(w, r, n);
    note();
    return result;
}
