// SPDX-License-Identifier: MIT
// The game's frame never touches the heap: the menus, the configuration screen with its save,
// the start of a game, the game over and the ending, frame after frame.
#include <gtest/gtest.h>

#include "flow_scene.h"
#include "support/alloc_counter.h"

namespace flow_test {
namespace {

using FlowAllocations = FlowScene;

TEST_F(FlowAllocations, MenusScreensAndBothEndsRunWithoutTheHeap) {
    testsupport::StartCountingAllocations();
    // CONFIG, every row with something pressed on it, EXIT (the save file written).
    RunUntilBefore(30);
    Frame(kDown);
    Frame(kShot);
    Frames(31);
    // Shot moves to button 2, beamer left takes button 1, beamer right button 5; DEFAULT (with
    // button 2, the shot by then) puts them back.
    for (uint32_t raw : {kDown, kButton2, kDown, kShot, kDown, kUp, kDown, kButton5, kDown,
                         kButton2, kDown, kLeft, kRight, kDown, kLeft, kDown, kShot}) {
        Frame(raw);
        Frame();
    }
    // Back on the title: START.
    Frame(kUp);
    Frame(kShot);
    Frames(31);
    EXPECT_EQ(GameState(), settings::StateWaves);
    Enter(settings::StateGameOver);
    Frames(95);
    Frame(kShot);
    Enter(settings::StateEnding);
    Frames(95);
    Frame(kShot);
    EXPECT_EQ(testsupport::StopCountingAllocations(), 0);
    EXPECT_EQ(State(attr::exitRequest), settings::ExitNewRun);
    EXPECT_TRUE(testsupport::CounterSeesAllocations());
}

}  // namespace
}  // namespace flow_test
