/* Preloaded into the real program by scripts/bench: notes on stderr the monotonic clock at the
 * first picture shown in the window (a present of a GPU renderer, or an update of the window's
 * framebuffer), so that the time from the program's start to its first frame can be read from
 * outside, and every later gap between two pictures longer than 30 ms (a frozen frame, as while
 * the sounds load). Not part of the game. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

static long long first, last;

static void Note(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    long long now = (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
    if (first == 0) {
        first = now;
        fprintf(stderr, "first-frame-ns %lld\n", now);
    } else if (now - last > 30000000LL) {
        fprintf(stderr, "gap-ms %.1f at-ms %.1f\n", (now - last) / 1e6, (now - first) / 1e6);
    }
    last = now;
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    Note();
    real(renderer);
}

int SDL_UpdateWindowSurface(void* window) {
    static int (*real)(void*);
    if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    Note();
    return real(window);
}
