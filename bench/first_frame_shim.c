/* first_frame_shim.c -- preloaded into the game: prints when each window update is sent to X */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

static int updates;

static void note(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    fprintf(stderr, "update %d at %lld\n", ++updates, (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
}

int SDL_UpdateWindowSurface(SDL_Window* w) {
    int (*real)(SDL_Window*) = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    note();
    return real(w);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* w, const SDL_Rect* r, int n) {
    int (*real)(SDL_Window*, const SDL_Rect*, int) =
        (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    note();
    return real(w, r, n);
}
