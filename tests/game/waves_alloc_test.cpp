// SPDX-License-Identifier: MIT
// A whole wave of three motherships attacking for half a minute, drawn every frame, without a
// single heap allocation.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/registry.h"
#include "behaviour/attributes.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/queries.h"
#include "entity/table.h"
#include "entity/update.h"
#include "game/run.h"
#include "game/wave_tables.h"
#include "game/waves.h"
#include "gfx/draw_queue.h"
#include "settings/game_state.h"
#include "settings/varstore.h"
#include "support/alloc_counter.h"

namespace {

// Plays the last wave from its first frame with a frame loop of its own and demands that the count
// of heap allocations stays at zero. Set-up comes before counting starts, and clean-up and checks
// come after it stops, so the count covers nothing but the queue reset, the entity update, the
// booked actions and the enemy count.
TEST(WavesAllocTest, AWaveOfThreeMothershipsRunsWithoutTheHeap) {
    // Without this, a counter that sees nothing would report 0 and pass the test.
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    app::RegisterRoutines();
    entity::ResetEntities();
    gfx::ResetDrawQueue();
    const int game = game::StartRun();
    ASSERT_GT(game, 0);
    settings::VarSet(slot::gameState, settings::StateWaves);
    // Enough life to outlast the wave with nobody defending it.
    entity::Set(attr::hp, game, 1000000);
    entity::Set(attr::waveIndex, game, 15);
    entity::Set(attr::waveLevel, game, game::kWaveLevelTable[15]);
    for (int32_t typeWord : {type::gunner, type::beamer}) {
        const int unit = entity::CreateEntity(100, 600, 8, 0, typeWord);
        entity::LinkChild(unit, game, typeWord == type::gunner ? role::gunner : role::beamer);
    }

    int most = 0;
    testsupport::StartCountingAllocations();
    for (int frame = 0; frame < 1800; ++frame) {
        gfx::ResetDrawQueue();
        entity::UpdateEntities();
        entity::RunActions();
        most = std::max(most, entity::CountFlagged(flag::countsAsEnemy));
    }
    const long allocations = testsupport::StopCountingAllocations();
    entity::ClearRoutines();
    settings::VarSet(slot::gameState, 0);

    EXPECT_EQ(allocations, 0);
    // Guards against a wave that stayed empty and so had no reason to allocate.
    EXPECT_GT(most, 20) << "the wave never got busy";
}

}  // namespace
