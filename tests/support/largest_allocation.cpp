// SPDX-License-Identifier: MIT
#include "support/largest_allocation.h"

#include <atomic>

#include "entity/check.h"

#if defined(SKYVORDEN_SANITIZED)
// The sanitizers' runtime has it; gcc ships no header for it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#else
extern "C" {
// Remembers the largest heap request made while a test watches. In an ordinary build malloc,
// calloc and realloc are replaced: they report the size to Saw, then let glibc's own entry points
// do the work. In a sanitizer build an installed hook reports to Saw instead. Saw ignores sizes
// outside the start and stop calls.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
}
#endif

namespace {

std::atomic<bool> watching{false};
std::atomic<size_t> largest{0};

void Saw(size_t size) {
    if (!watching.load(std::memory_order_relaxed)) return;
    size_t was = largest.load(std::memory_order_relaxed);
    // A failed exchange loads the current maximum into `was`, so the loop goes on only while
    // `size` is still larger. If another thread has just stored 300, a request for 200 gives up.
    while (size > was && !largest.compare_exchange_weak(was, size)) {
    }
}

#if defined(SKYVORDEN_SANITIZED)
void MallocHook(const volatile void*, size_t size) {
    Saw(size);
}
// A maximum needs no frees, but the hooks are installed as a pair.
void FreeHook(const volatile void*) {}
// Once, before main.
[[maybe_unused]] const int installed =
    __sanitizer_install_malloc_and_free_hooks(MallocHook, FreeHook);
#endif

}  // namespace

namespace testsupport {

void StartWatchingAllocationSizes() {
    largest.store(0);
    watching.store(true);
}

size_t StopWatchingAllocationSizes() {
    watching.store(false);
    return largest.load();
}

}  // namespace testsupport

#if !defined(SKYVORDEN_SANITIZED)
// operator new comes here too, through libstdc++'s malloc.
extern "C" {
void* malloc(std::size_t size) {
    Saw(size);
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    Saw(n * size);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    Saw(size);
    return __libc_realloc(p, size);
}
}
#endif
