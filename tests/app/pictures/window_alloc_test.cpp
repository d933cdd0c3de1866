// SPDX-License-Identifier: MIT
// The software frame shown in a real window, in steady state, must not touch the heap either:
// the whole process is counted, SDL's and Xlib's work included. The suite runs under Xvfb; other
// tests' windows come and go over this one meanwhile, and an event the X server sends (an
// expose) is a record Xlib allocates, so the test asks for the frames that allocate nothing to
// be all but a few, where a window that allocates on every picture has none.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/frame_tap.h"
#include "app/registry.h"
#include "app/startup.h"
#include "entity/lifecycle.h"
#include "platform/sdl_files.h"
#include "platform/system.h"
#include "support/alloc_counter.h"

namespace {

constexpr int kStartCounting = 90;  // the lazy images and the strings are in by then
constexpr int kFrames = 240;

int frame = 0;
int counted = 0;
int quiet = 0;

void BeforeInput() {
    if (frame >= kStartCounting) {
        ++counted;
        if (testsupport::StopCountingAllocations() == 0) ++quiet;
    }
    ++frame;
    entity::SpawnSparkBurst(100, 400, 24, 0x2000380, 24, 800);
    if (frame >= kStartCounting) testsupport::StartCountingAllocations();
}

bool AfterFrame() {
    // Other tests' windows come and take the keyboard from this one, and the game pauses when
    // its window loses the focus: the picture under test is the game's.
    plat::TakeFocusLoss();
    return frame >= kFrames;
}

TEST(WindowFrameAllocations, ASoftwareFrameShownInAWindowDoesNotAllocate) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display to open a window on";
    if (!testsupport::CountsMalloc()) GTEST_SKIP() << "SDL and Xlib allocate with malloc";
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    app::RegisterRoutines();
    plat::detail::SetGameFileRoot(SKYVORDEN_DATA_ROOT);
    app::SetFrameTap({BeforeInput, AfterFrame});
    EXPECT_EQ(app::ProgramMain(), 0);
    ASSERT_EQ(frame, kFrames);
    EXPECT_GE(quiet, counted - counted / 20)
        << quiet << " of " << counted << " frames allocated nothing";
    EXPECT_TRUE(testsupport::CounterSeesAllocations());
}

}  // namespace
