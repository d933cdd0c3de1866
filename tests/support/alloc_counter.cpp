// SPDX-License-Identifier: MIT
// In a file of its own: inlined beside the test framework's new and delete, g++ takes their
// malloc and free for a mismatch.
#include "support/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "entity/check.h"

#if !defined(SKYVORDEN_SANITIZED) && defined(__GLIBC__)
// Replaces the program's operator new and delete and, on glibc without sanitizers, malloc, calloc
// and realloc as well. The allocating replacements pass through Count, which adds to the total
// only between the start and stop calls. Where malloc is replaced, plain operator new goes
// straight to glibc beneath it, so no request is counted twice. The memory still comes from the
// ordinary heap, which is why the delete operators can hand it to free.
#define SKYVORDEN_COUNTS_MALLOC 1
extern "C" {
// glibc's own entry points. The replacements at the end have to use these, as calling malloc from
// within malloc would never return.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
}
#endif

namespace {

// Atomic: the platform's own threads (audio, the renderer's) may allocate while a test counts.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void Count() {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
}

// Underneath operator new, so that one new counts once.
void* RawAllocate(std::size_t size) {
#if defined(SKYVORDEN_COUNTS_MALLOC)
    return __libc_malloc(size);
#else
    return std::malloc(size);
#endif
}

// A size of 0 becomes 1, because new must not return null while malloc(0) may.
void* Allocate(std::size_t size) {
    Count();
    if (void* p = RawAllocate(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count();
    const std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at
    // 16 become (20 + 15) / 16 * 16 = 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

void* AllocateNoThrow(std::size_t size) noexcept {
    Count();
    return RawAllocate(size == 0 ? 1 : size);
}

}  // namespace

namespace testsupport {

void StartCountingAllocations() {
    // Zeroed before counting begins; the other way round, an allocation from another thread in
    // between would be lost.
    allocations.store(0);
    counting.store(true);
}

long StopCountingAllocations() {
    counting.store(false);
    return allocations.load();
}

bool CounterSeesAllocations() {
    StartCountingAllocations();
    // The volatile pointers keep the compiler from dropping an allocation whose memory is never
    // used.
    void* volatile probe = std::malloc(16);
    int* volatile object = new int(1);
    const long seen = StopCountingAllocations();
    std::free(probe);
    delete object;
    // Two where malloc is counted, one for each request; otherwise only the new shows.
    return seen == (CountsMalloc() ? 2 : 1);
}

}  // namespace testsupport

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

#if defined(SKYVORDEN_COUNTS_MALLOC)
extern "C" {
void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    Count();
    return __libc_calloc(n, size);
}
// Each call counts as one, even if the block shrinks or stays in place.
void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}
}
namespace testsupport {
bool CountsMalloc() {
    return true;
}
}  // namespace testsupport
#else
namespace testsupport {
bool CountsMalloc() {
    return false;
}
}  // namespace testsupport
#endif
