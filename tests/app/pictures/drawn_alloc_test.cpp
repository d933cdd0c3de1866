// SPDX-License-Identifier: MIT
// A drawn frame of the real program on the headless platform, in steady state, must not touch the
// heap: the render pass, the software frame's blitter, the strings and the flip included.
#include <gtest/gtest.h>

#include "app/frame_tap.h"
#include "app/registry.h"
#include "app/startup.h"
#include "entity/lifecycle.h"
#include "platform/headless.h"
#include "support/alloc_counter.h"

namespace {

constexpr int kStartCounting = 120;  // the lazy images and the strings are in by then
constexpr int kFrames = 360;

int frame = 0;
long counted = -1;

void BeforeInput() {
    ++frame;
    // A steady crowd of turned, scaled, additive sparks, as in a busy wave.
    entity::SpawnSparkBurst(100, 400, 24, 0x2000380, 24, 800);
    if (frame == kStartCounting) testsupport::StartCountingAllocations();
}

bool AfterFrame() {
    if (frame < kFrames) return false;
    counted = testsupport::StopCountingAllocations();
    return true;
}

TEST(DrawnFrameAllocations, ABusyDrawnHeadlessFrameNeverAllocates) {
    app::RegisterRoutines();
    plat::headless::SetGameFileRoot(SKYVORDEN_DATA_ROOT);
    app::SetFrameTap({BeforeInput, AfterFrame});
    EXPECT_EQ(app::ProgramMain(), 0);
    EXPECT_EQ(frame, kFrames);
    EXPECT_EQ(counted, 0);
    EXPECT_TRUE(testsupport::CounterSeesAllocations());
}

}  // namespace
