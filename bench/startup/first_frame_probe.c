// SPDX-License-Identifier: MIT
/* Preloaded into the real program by scripts/bench: notes on stderr the monotonic clock at the
 * first picture shown in the window (a present of a GPU renderer, an update of the window's
 * framebuffer, or the XPutImage that shows the software frame), so that the time from the
 * program's start to its first frame can be read from outside, every later gap between two
 * pictures longer than 30 ms (a frozen frame, as while the sounds load), and, from
 * SKYVORDEN_PROBE_ALLOCS_FROM_MS after the first picture on, the heap allocations of the whole
 * process (every thread, SDL's and the GL driver's too) between two pictures, and once then the
 * bytes the process holds on its heap (mapped blocks too). With SKYVORDEN_PROBE_PRESENTS set,
 * every picture is noted too: its monotonic time, the process's CPU time so far (all threads)
 * and the heap calls since the last picture, of the whole process and of its main thread (the
 * game's). Not part of the game. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <malloc.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);

static long long first, last, allocsFrom = -1;
static long allocations, mainAllocations;
static int presents = -1; /* -1: not looked up yet */
static __thread int threadKind; /* 0: not known yet, 1: the main thread, 2: another */

static void Count(void) {
    __atomic_fetch_add(&allocations, 1, __ATOMIC_RELAXED);
    if (threadKind == 0) threadKind = gettid() == getpid() ? 1 : 2;
    if (threadKind == 1) __atomic_fetch_add(&mainAllocations, 1, __ATOMIC_RELAXED);
}

void* malloc(size_t n) {
    Count();
    return __libc_malloc(n);
}

void* calloc(size_t n, size_t size) {
    Count();
    return __libc_calloc(n, size);
}

void* realloc(void* p, size_t n) {
    Count();
    return __libc_realloc(p, n);
}

static void Note(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    long long now = (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
    long seen = __atomic_exchange_n(&allocations, 0, __ATOMIC_RELAXED);
    long seenMain = __atomic_exchange_n(&mainAllocations, 0, __ATOMIC_RELAXED);
    if (presents < 0) presents = getenv("SKYVORDEN_PROBE_PRESENTS") != NULL;
    if (presents) {
        struct timespec cpu;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        fprintf(stderr, "present %lld %lld %ld %ld\n", now,
                (long long)cpu.tv_sec * 1000000000LL + cpu.tv_nsec, seen, seenMain);
    }
    if (first == 0) {
        first = now;
        const char* from = getenv("SKYVORDEN_PROBE_ALLOCS_FROM_MS");
        if (from != NULL) allocsFrom = atoll(from) * 1000000LL;
        fprintf(stderr, "first-frame-ns %lld\n", now);
    } else {
        if (now - last > 30000000LL)
            fprintf(stderr, "gap-ms %.1f at-ms %.1f\n", (now - last) / 1e6, (now - first) / 1e6);
        if (allocsFrom >= 0 && now - first >= allocsFrom) {
            static int heapShown;
            if (!heapShown) {
                heapShown = 1;
                struct mallinfo2 m = mallinfo2();
                fprintf(stderr, "heap-bytes %zu\n", m.uordblks + m.hblkhd);
            }
            fprintf(stderr, "allocs %ld at-ms %.1f\n", seen, (now - first) / 1e6);
        }
    }
    last = now;
    /* What the notes themselves cost is not the program's. */
    __atomic_store_n(&allocations, 0, __ATOMIC_RELAXED);
    __atomic_store_n(&mainAllocations, 0, __ATOMIC_RELAXED);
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

/* The software frame's window is shown this way on X11. */
int XPutImage(void* display, unsigned long drawable, void* gc, void* image, int srcX, int srcY,
              int dstX, int dstY, unsigned w, unsigned h) {
    static int (*real)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned);
    if (!real)
        real = (int (*)(void*, unsigned long, void*, void*, int, int, int, int, unsigned,
                        unsigned))dlsym(RTLD_NEXT, "XPutImage");
    Note();
    return real(display, drawable, gc, image, srcX, srcY, dstX, dstY, w, h);
}
