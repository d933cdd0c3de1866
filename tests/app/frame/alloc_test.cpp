// SPDX-License-Identifier: MIT
// Whole frames of the program, quit box and screenshot included, must not touch the heap once
// it has started: every allocation in this program is counted while the frames run.
#include <gtest/gtest.h>

#include "app/registry.h"
#include "app/startup.h"
#include "behaviour/attributes.h"
#include "entity/table.h"
#include "frame_script.h"
#include "platform/recording.h"
#include "settings/game_state.h"
#include "settings/savefile.h"
#include "settings/varstore.h"
#include "support/alloc_counter.h"

namespace {

namespace rec = plat::recording;

constexpr uint32_t kPadShot = 0x10;
constexpr uint32_t kPadRight = 0x04;
constexpr uint32_t kPadScreenshot = 0x800;
constexpr int kFrames = 300;

long counted = -1;
int boxFrames = 0;
int shots = 0;

void Scene(int f) {
    // From the second frame on, once the run is under way.
    if (f == 2) {
        // As START leaves it, so that the waves run and motherships come in.
        settings::VarSet(slot::gameState, settings::StateWaves);
        entity::SetGame(attr::hp, 6400);
        testsupport::StartCountingAllocations();
    }
    // Half the frames with frame skipping.
    if (f == 150) settings::VarSet(slot::frameSkip, 1);
}

bool Count() {
    const frames::Seen& seen = frames::script.seen[frames::script.frame];
    bool end = frames::AfterFrame();
    if (seen.boxDrawn) ++boxFrames;
    shots += seen.saves;
    if (end) counted = testsupport::StopCountingAllocations();
    return end;
}

TEST(ProgramAllocations, WholeFramesOfTheProgramNeverAllocate) {
    rec::Reset();
    rec::SetImageFile("dat\\splash.dat", 256, 256);
    rec::SetImageFile("dat\\svdat\\sv10000.png", 512, 512);
    rec::SetDirectory("userdata");
    rec::SetDateTime({2026, 3, 5, 12, 0, 0});
    settings::ResetVarsToDefaults();
    settings::VarSet(slot::keyScreenshot, static_cast<int32_t>(kPadScreenshot));
    ASSERT_EQ(settings::WriteSaveFile(), 256);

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

    EXPECT_EQ(counted, 0);
    // It really went through all of it.
    EXPECT_EQ(frames::script.ended, kFrames);
    EXPECT_GE(boxFrames, 2);
    EXPECT_EQ(shots, 3);
    // The counter itself works, so the 0 above means something.
    EXPECT_TRUE(testsupport::CounterSeesAllocations());
}

}  // namespace
