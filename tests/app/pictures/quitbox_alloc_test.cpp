// SPDX-License-Identifier: MIT
// The quit box's first opening in a run, drawn, must not touch the heap: its font and its
// question are made at start-up, not on the frame the player pressed Escape in.
#include <gtest/gtest.h>

#include "app/frame_tap.h"
#include "app/registry.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "support/alloc_counter.h"

namespace {

namespace ph = plat::headless;

constexpr int kStart = 60;    // START on the title
constexpr int kEscape = 240;  // well into the first wave
constexpr int kQuit = 250;    // Return in the box

int frame = 0;
long counted = -1;

void BeforeInput() {
    ++frame;
    ph::SetHeldKeys(frame == kStart    ? ph::kKeyZ
                    : frame == kEscape ? ph::kKeyEscape
                    : frame >= kQuit   ? ph::kKeyReturn
                                       : 0u);
    if (frame == kEscape) testsupport::StartCountingAllocations();
}

// The first frame after Escape is the box's own first, drawn and shown.
bool AfterFrame() {
    if (frame == kEscape + 1) counted = testsupport::StopCountingAllocations();

    return false;
}

TEST(QuitBoxAllocations, TheFirstOpeningAllocatesNothing) {
    app::RegisterRoutines();
    ph::SetGameFileRoot(SKYVORDEN_DATA_ROOT);
    app::SetFrameTap({BeforeInput, AfterFrame});
    EXPECT_EQ(app::ProgramMain(), 0);
    EXPECT_EQ(frame, kQuit) << "Return in the box quits at once";
    EXPECT_EQ(counted, 0);
    EXPECT_TRUE(testsupport::CounterSeesAllocations());
}

}  // namespace
