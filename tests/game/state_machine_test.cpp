// SPDX-License-Identifier: MIT
// What the state machine does whatever the state: the countdown of the planet's shake, and
// nothing else for a game state it does not know.
#include <gtest/gtest.h>

#include "flow_scene.h"

namespace flow_test {
namespace {

using StateMachineTest = FlowScene;

TEST_F(StateMachineTest, UnknownGameStateLeavesTheFrameAlone) {
    // The five states are single bits; neither their neighbours nor their sums are states.
    const int32_t states[] = {0, 1, 3, 32, 128, -1, settings::StateTitle | settings::StateWaves};
    for (int32_t state : states) {
        SCOPED_TRACE(state);
        SetUp();
        settings::VarSet(slot::gameState, state);
        entity::Set(attr::age, game, 95);
        entity::Set(attr::planetHitTimer, game, 5);
        const int32_t cursor = State(attr::menuCursor);
        for (uint32_t raw : {kNone, kShot, kUp, kButton5, kNone, kShot}) {
            Frame(raw);
            EXPECT_EQ(gfx::DrawCommandCount(), 0);
            EXPECT_TRUE(effects.empty());
            EXPECT_TRUE(tracks.empty());
            EXPECT_EQ(saves, 0);
        }
        EXPECT_EQ(GameState(), state);
        EXPECT_EQ(State(attr::exitRequest), 0);
        EXPECT_EQ(State(attr::menuCursor), cursor);
        EXPECT_EQ(State(attr::menuConfirm), 0);
        EXPECT_EQ(State(attr::configCursor), 0);
        EXPECT_EQ(State(attr::age), 101);
        // The shake is counted down before the state is looked at.
        EXPECT_EQ(State(attr::planetHitTimer), 0);
    }
}

TEST_F(StateMachineTest, ANewRunStartsAtTheTitleWithFreshMenuState) {
    // A run left in the configuration screen with its cursors moved on.
    entity::Set(attr::menuCursor, game, 2);
    entity::Set(attr::configCursor, game, 5);
    settings::VarSet(slot::gameState, settings::StateConfig);
    entity::ClearPlayfield();
    entity::ClearKind(kind::game);
    game = game::StartRun();
    ASSERT_GT(game, 0);
    EXPECT_EQ(GameState(), settings::StateTitle);
    EXPECT_EQ(State(attr::menuCursor), 0);
    EXPECT_EQ(State(attr::configCursor), 0);
    EXPECT_EQ(State(attr::age), 0);
    Frame();
    EXPECT_EQ(Texts(5)[0].colour, 0xFFFF7FFFu);  // START under the cursor
}

}  // namespace
}  // namespace flow_test
