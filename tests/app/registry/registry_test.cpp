// SPDX-License-Identifier: MIT
// What the update pass does once the game's routines are installed: each `image` value reaches
// its draw routine, the game entity's state routine runs, animated images step.
#include "app/registry.h"

#include <gtest/gtest.h>

#include "behaviour/attributes.h"
#include "behaviour/enemies.h"
#include "behaviour/spawn.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "entity/update.h"
#include "game/run.h"
#include "gfx/draw_queue.h"
#include "gfx/images.h"

namespace {

int CountKind(int subList, int32_t kind) {
    int n = 0;
    for (int i = gfx::drawQueue[subList].next; gfx::drawQueue[i].kind != gfx::kCmdLayerHead;
         i = gfx::drawQueue[i].next) {
        n += gfx::drawQueue[i].kind == kind ? 1 : 0;
    }
    return n;
}

class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app::RegisterRoutines();
        entity::ResetEntities();
        gfx::ResetDrawQueue();
        game = game::StartRun();
        ASSERT_GT(game, 0);
    }
    void TearDown() override { entity::ClearRoutines(); }

    int game = 0;
};

TEST_F(RegistryTest, EachImageValueReachesItsDrawRoutine) {
    struct Case {
        int32_t image;
        int layer;
        int32_t kind;  // what lands in the layer's normal sub-list; 0 for nothing
    };
    const Case cases[] = {
        {0x380, 10, gfx::kCmdRotatedImage},  // an image word: the default routine
        {3, 11, gfx::kCmdText},              // routine 3: a UI text
        {5, 12, gfx::kCmdNumber},            // routine 5: a number
        {2, 13, gfx::kCmdStretchedImage},    // routine 2: stretched
        {0, 14, 0},                          // no image: nothing
    };
    for (const Case& c : cases) {
        int id = entity::CreateEntity(50, 50, c.layer, c.image, type::effect);
        ASSERT_GT(id, 0);
        entity::Set(attr::value, id, 7);
        entity::Set(attr::image2, id, 0x380);
    }
    entity::UpdateEntities();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        int all = 0;
        for (int32_t k :
             {gfx::kCmdRotatedImage, gfx::kCmdText, gfx::kCmdNumber, gfx::kCmdStretchedImage}) {
            all += CountKind(2 * c.layer, k);
        }
        EXPECT_EQ(all, c.kind == 0 ? 0 : 1);
        if (c.kind != 0) {
            EXPECT_EQ(CountKind(2 * c.layer, c.kind), 1);
        }
    }
    // The backdrop entity drew its routine: the planet among its tiles.
    EXPECT_EQ(CountKind(0, gfx::kCmdRotatedImage), 1);
    EXPECT_GE(CountKind(0, gfx::kCmdImage), 3);
}

TEST_F(RegistryTest, EnemiesRunTheirBehaviourAndMothershipsDrawThemselves) {
    const int ship = behaviour::SpawnEnemy(100, 0, 54000, 4096, type::mothership1);
    ASSERT_GT(ship, 0);
    const int drone = behaviour::SpawnEnemy(50, 50, 0, 0, type::drone);
    entity::Set(attr::hp, drone, 0);
    entity::UpdateEntities();
    EXPECT_EQ(entity::Get(attr::vy, ship), 4095 + 256);  // its hover step ran
    EXPECT_EQ(entity::Get(attr::type, drone), 0);        // and the drone died
    // Routine 9: the upper part and the body on the enemies' layer.
    EXPECT_EQ(CountKind(2 * entity::Get(attr::layer, ship), gfx::kCmdRotatedImage), 2);
}

TEST_F(RegistryTest, TheGameEntitysStateRoutineRunsEveryFrame) {
    entity::Set(attr::planetHitTimer, game, 3);
    entity::UpdateEntities();
    entity::UpdateEntities();
    EXPECT_EQ(entity::Get(attr::planetHitTimer, game), 1);
}

TEST_F(RegistryTest, AnimatedImagesStepThroughTheAnimationTable) {
    gfx::nextImage[896] = 897;
    gfx::imagePeriod[896] = 4;
    int id = entity::CreateEntity(50, 50, 10, 0x1000380, type::effect);
    entity::Set(attr::image, id, 0x1000000 | 896);
    entity::Set(attr::flags, id, flag::animated);
    int32_t seen[6];
    for (int32_t& s : seen) {
        entity::UpdateEntities();
        s = entity::Get(attr::image, id);
    }
    // The mirrored bit rides along; the step comes when the age reaches the period.
    EXPECT_EQ(seen[0], 0x1000000 | 896);
    EXPECT_EQ(seen[5], 0x1000000 | 897);
    gfx::nextImage[896] = 896;
    gfx::imagePeriod[896] = gfx::kPeriodNever;
}

TEST_F(RegistryTest, PlayerUnitsAndShotsAreInstalled) {
    int gunner = entity::CreateEntity(100, 400, 8, 8, type::gunner);
    entity::Set(attr::hp, gunner, 450);
    int target = entity::CreateEntity(100, 200, 8, 0, type::drone);
    entity::Set(attr::hp, target, 500);
    entity::Set(attr::radius, target, 16);
    entity::Set(attr::flags, target, flag::hitByClassB);
    behaviour::SpawnShot(100, 200, 162000, 0, 0);
    entity::UpdateEntities();
    EXPECT_EQ(entity::Get(attr::hp, gunner), 468) << "the gunner's behaviour repaired it";
    EXPECT_EQ(CountKind(2 * 8, gfx::kCmdRotatedImage), 1) << "routine 8 drew its body";
    EXPECT_EQ(entity::Get(attr::hp, target), 420) << "the shot's behaviour hit";
}

}  // namespace
