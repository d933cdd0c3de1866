// Whole frames of the program, quit box and screenshot included, must not touch the heap once
// it has started: every allocation in this program is counted while the frames run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "app/startup.h"
#include "app/varstore.h"
#include "behaviour/registry.h"
#include "entity/check.h"
#include "frame_script.h"
#include "game/states.h"
#include "platform/recording.h"

namespace {
bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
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

// The sanitizers bring their own malloc; elsewhere malloc itself is counted too.
#if !defined(SKYVORDEN_SANITIZED) && defined(__GLIBC__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* malloc(std::size_t size) {
    if (counting) ++allocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    if (counting) ++allocations;
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    if (counting) ++allocations;
    return __libc_realloc(p, size);
}
}
#define SKYVORDEN_COUNTS_MALLOC 1
#endif

namespace {

namespace rec = plat::recording;

constexpr uint32_t kPadShot = 0x10;
constexpr uint32_t kPadRight = 0x04;
constexpr uint32_t kPadScreenshot = 0x800;
constexpr int kFrames = 300;

int boxFrames = 0;
int shots = 0;

void Scene(int f) {
    // From the second frame on, once the run is under way.
    if (f == 2) {
        app::VarSet(slot::gameState, game::StateWaves);
        counting = true;
    }
    // Half the frames with frame skipping.
    if (f == 150) app::VarSet(slot::frameSkip, 1);
}

bool Count() {
    const frames::Seen& seen = frames::script.seen[frames::script.frame];
    bool end = frames::AfterFrame();
    if (seen.boxDrawn) ++boxFrames;
    shots += seen.saves;
    if (end) counting = false;
    return end;
}

TEST(ProgramAllocations, WholeFramesOfTheProgramNeverAllocate) {
    rec::Reset();
    rec::SetImageFile("dat\\splash.dat", 256, 256);
    rec::SetImageFile("dat\\svdat\\sv10000.png", 512, 512);
    rec::SetDirectory("userdata");
    rec::SetDateTime({2026, 3, 5, 12, 0, 0});
    app::ResetVarsToDefaults();
    app::VarSet(slot::keyScreenshot, static_cast<int32_t>(kPadScreenshot));
    ASSERT_EQ(app::WriteSaveFile(), 256);

    frames::Begin();
    frames::script.atFrame = Scene;
    frames::script.endAfter = kFrames;
    // Escape and NON, twice; screenshots; the rest of the frames play the run.
    for (int at : {40, 200}) {
        frames::script.escape[at] = true;
        frames::script.pad[at + 1] = kPadRight;
        frames::script.pad[at + 2] = kPadShot;
    }
    for (int at : {60, 62, 250})
        frames::script.pad[at] = kPadScreenshot;
    app::SetFrameTap({frames::BeforeInput, Count});

    EXPECT_EQ(app::ProgramMain(), 0);
    frames::End();

    EXPECT_EQ(allocations, 0);
    // It really went through all of it.
    EXPECT_EQ(frames::script.ended, kFrames);
    EXPECT_GE(boxFrames, 2);
    EXPECT_EQ(shots, 3);
#if defined(SKYVORDEN_COUNTS_MALLOC)
    counting = true;
    void* volatile probe = std::malloc(16);
    counting = false;
    std::free(probe);
    EXPECT_EQ(allocations, 1);
#endif
}

}  // namespace
