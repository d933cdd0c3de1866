// SPDX-License-Identifier: MIT
// A run's set-up and the part of the state machine that runs in every state.
#include "game/run.h"

#include <gtest/gtest.h>

#include "behaviour/attributes.h"
#include "behaviour/draw.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "mathx/random.h"
#include "settings/game_state.h"
#include "settings/varstore.h"

namespace {

class RunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        entity::ResetEntities();
        settings::VarSet(slot::gameState, 0);
    }

    // Leaves `free` slots unused.
    void FillTable(int free) {
        int made = 0;
        while (entity::CreateEntity(0, 0, 0, 0, type::effect) >= 0)
            ++made;
        ASSERT_GT(made, free);
        // Give back the last few.
        int removed = 0;
        for (int id = entity::lastSlot; id >= entity::firstSlot && removed < free; --id) {
            if (entity::Get(attr::type, id) == type::effect) {
                entity::RemoveEntity(id);
                ++removed;
            }
        }
    }
};

TEST_F(RunTest, MakesThePlanetAndTheBackdropAndEntersTheTitle) {
    int game = game::StartRun();
    ASSERT_GT(game, 0);
    EXPECT_EQ(entity::GameEntityId(), game);
    EXPECT_EQ(entity::Get(attr::type, game), type::game);
    EXPECT_EQ(entity::Get(attr::layer, game), 20);
    EXPECT_EQ(entity::Get(attr::image, game), 0);  // draws nothing itself
    EXPECT_EQ(entity::Get(attr::x, game), 100);
    EXPECT_EQ(entity::Get(attr::y, game), 720);
    EXPECT_EQ(entity::Get(attr::fy, game), 720 * 256);  // so motion does not snap it back

    int backdrop = entity::GetChild(game, 3);
    ASSERT_GT(backdrop, 0);
    EXPECT_EQ(entity::Get(attr::type, backdrop), type::backdrop);
    EXPECT_EQ(entity::Get(attr::layer, backdrop), 0);
    EXPECT_EQ(entity::Get(attr::image, backdrop), behaviour::kDrawBackdrop);
    EXPECT_EQ(entity::GetParent(backdrop), game);

    EXPECT_EQ(settings::VarGet(slot::gameState), settings::StateTitle);
    EXPECT_EQ(entity::Get(attr::hp, game), 0);  // no life bar until a game starts
}

TEST_F(RunTest, EveryRunStartsTheSameRandomStream) {
    mathx::SeedRandom(0);
    int32_t expected[4];
    for (int32_t& r : expected)
        r = mathx::Random(216000);
    mathx::SeedRandom(12345);
    mathx::Random(10);
    ASSERT_GT(game::StartRun(), 0);
    for (int32_t r : expected)
        EXPECT_EQ(mathx::Random(216000), r);
}

TEST_F(RunTest, FullTableFailsTheRun) {
    // No room at all, or room for the game entity but not the backdrop.
    for (int freeSlots : {0, 1}) {
        SCOPED_TRACE(freeSlots);
        entity::ResetEntities();
        FillTable(freeSlots);
        EXPECT_EQ(game::StartRun(), -1);
    }
    entity::ResetEntities();
    FillTable(2);
    EXPECT_GT(game::StartRun(), 0);
}

TEST_F(RunTest, PlanetHitTimerCountsDownToZero) {
    int game = game::StartRun();
    ASSERT_GT(game, 0);
    struct Case {
        int before, after;
    };
    const Case cases[] = {{30, 29}, {1, 0}, {0, 0}, {-4, -4}};
    for (const Case& c : cases) {
        entity::Set(attr::planetHitTimer, game, c.before);
        game::UpdateGameState();
        EXPECT_EQ(entity::Get(attr::planetHitTimer, game), c.after) << c.before;
    }
}

}  // namespace
