// SPDX-License-Identifier: MIT
// Enemies: what SpawnEnemy makes and draws, death and the wreck, touching the planet, and the
// small enemies' own behaviours.
#include "behaviour/enemies.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "enemy_scene.h"
#include "entity/scene.h"
#include "gfx/images.h"
#include "mathx/random.h"

namespace {

using EnemyTest = scene::Enemies;

// Each kind is spawned at wave levels 0 and 10 and its attributes are read back from the entity
// table before any frame runs, so these are the values SpawnEnemy wrote, not what an update made
// of them.
TEST_F(EnemyTest, SpawnEnemySetsUpEachKindFromTheWaveLevel) {
    struct Case {
        int32_t typeWord;
        // Life is fixed at spawn from the level in force then: a mothership's two values, 12000
        // and 16000, lie 400 apart per level, while drones, bombs, claws and pellets stay the
        // same.
        int32_t hpLevel0, hpLevel10;
        int32_t hpMax;  // at level 0
        int32_t radius;
        int32_t flags;
        int32_t image;
        // Unsigned so that words such as 0xFF7F7FFF fit without narrowing; the table stores signed
        // words, hence the cast in the comparison.
        uint32_t colour;
        int32_t deathSound;
    };
    const Case cases[] = {
        {type::drone, 120, 120, 0, 16, 0x900, gfx::kImageDrone, 0xFFFFFFFF, 25},
        {type::mothership1, 12000, 16000, 12000, 32, 0x900, 9, 0xFF7F7FFF, 0},
        {type::mothership2, 12000, 16000, 12000, 32, 0x900, 9, 0x7FFF7FFF, 0},
        {type::mothership3, 12000, 16000, 12000, 32, 0x900, 9, 0x7F7FFFFF, 0},
        {type::bomb, 20000, 20000, 0, 32, 0xD20, gfx::kImageBomb, 0xFFFFFFFF, 25},
        {type::claw, 4000, 4000, 0, 16, 0x920, gfx::kImageClawOpen, 0xFFFFFFFF, 25},
        {type::wreck, 20000, 24000, 0, 0, 0x100, 9, 0xFFFFFFFF, 24},
        {type::pellet, 30, 30, 0, 16, 0x900, 0x2000000 | gfx::kImagePellet, 0x007FFFFF, 0},
    };
    for (const Case& c : cases) {
        for (int32_t level : {0, 10}) {
            SCOPED_TRACE(testing::Message() << std::hex << c.typeWord << " level " << level);
            // The level must be on the game entity before the spawn, because the enemy's life is
            // worked out at that moment.
            SetLevel(level);
            const int id = behaviour::SpawnEnemy(30, 40, 54000, 4096, c.typeWord);
            // A failed spawn returns -1, so the case stops here rather than reading attributes
            // through a bad id.
            ASSERT_GT(id, 0);
            EXPECT_EQ(entity::Get(attr::type, id), c.typeWord);
            EXPECT_EQ(entity::Get(attr::layer, id), 12);
            EXPECT_EQ(entity::Get(attr::x, id), 30);
            EXPECT_EQ(entity::Get(attr::y, id), 40);
            // Heading 54000 is a quarter of the 216000-unit circle, straight down. The speed of
            // 4096 arrives as 4095 because the float lands just under the whole number and is
            // truncated.
            EXPECT_EQ(entity::Get(attr::vy, id), 4095);
            EXPECT_EQ(entity::Get(attr::hp, id), level ? c.hpLevel10 : c.hpLevel0);
            // The table's hpMax only matters as zero or not: a mothership must have hpMax equal to
            // its life at either level, the rest must have 0, which also means no life bar.
            EXPECT_EQ(entity::Get(attr::hpMax, id), c.hpMax ? entity::Get(attr::hp, id) : 0);
            EXPECT_EQ(entity::Get(attr::radius, id), c.radius);
            EXPECT_EQ(entity::Get(attr::flags, id), c.flags);
            EXPECT_EQ(entity::Get(attr::image, id), c.image);
            EXPECT_EQ(static_cast<uint32_t>(entity::Get(attr::colour, id)), c.colour);
            EXPECT_EQ(entity::Get(attr::deathSound, id), c.deathSound);
        }
    }
}

// The draw after n draws of a stream seeded with 7 (the width of each draw does not change the
// stream).
int32_t DrawAfter(int n, int32_t max = 216000) {
    // Seeding restarts the stream, so each call is independent of earlier ones but also throws
    // away the stream position the caller had.
    mathx::SeedRandom(7);
    for (int i = 0; i < n; ++i)
        mathx::Random(1);
    return mathx::Random(max);
}

// Only drones and pellets draw, the angle first; the others keep the heading as their angle
// (the bomb's is 0).
TEST_F(EnemyTest, OnlyTheTurningEnemiesDrawRandomNumbersInTheirOrder) {
    struct Case {
        int32_t typeWord;
        int draws;
        int32_t spin;  // 0: the drone's drawn sign
    };
    const Case cases[] = {{type::drone, 2, 0}, {type::pellet, 1, 12000}, {type::mothership1, 0, 0},
                          {type::bomb, 0, 0},  {type::claw, 0, 0},       {type::wreck, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeWord);
        mathx::SeedRandom(7);
        const int id = behaviour::SpawnEnemy(100, 100, 30000, 512, c.typeWord);
        // One draw right after the spawn shows how far the spawn moved the stream: for a drone it
        // must equal the third number from seed 7, so the spawn took two. It has to be drawn
        // before DrawAfter reseeds.
        const int32_t next = mathx::Random(216000);
        EXPECT_EQ(next, DrawAfter(c.draws));
        if (c.draws == 0) {
            EXPECT_EQ(entity::Get(attr::angle, id), c.typeWord == type::bomb ? 0 : 30000);
            EXPECT_EQ(entity::Get(attr::spin, id), 0);
            continue;
        }
        // The first number of the stream, drawn over the full circle of 216000, is the angle.
        EXPECT_EQ(entity::Get(attr::angle, id), DrawAfter(0));
        // DrawAfter(1, 1) skips the angle's draw and repeats the second one, where non-zero means
        // a spin of +3000 and zero -3000. The pellet's spin is fixed, so no second draw is spent
        // on it.
        const int32_t spin = c.spin ? c.spin : (DrawAfter(1, 1) ? 3000 : -3000);
        EXPECT_EQ(entity::Get(attr::spin, id), spin);
    }
}

TEST_F(EnemyTest, AFullTableMakesNoEnemy) {
    scene::FillTableExcept(0);
    EXPECT_EQ(behaviour::SpawnEnemy(100, 0, 54000, 4096, type::mothership1), -1);
}

// ---- death

TEST_F(EnemyTest, AMothershipDiesIntoAWreckOfItsColourAndFreesItsLock) {
    const int ship = SettledMothership(type::mothership2);
    // The lock holds the id of the mothership whose attack owns it; 0 means free.
    entity::Set(attr::attackLock, game, ship);
    // Life at 0 is enough: the death itself happens in the ship's next update.
    entity::Set(attr::hp, ship, 0);
    Frame();
    EXPECT_EQ(entity::Get(attr::type, ship), 0);
    EXPECT_EQ(entity::Get(attr::attackLock, game), 0);
    int wreck = 0;
    // The wreck's id is not handed back to the test, so it is looked up by its type word. It
    // stands in a slot of its own, as the ship's slot must read as free.
    for (int id = entity::firstGameSlot; id <= entity::lastSlot; ++id) {
        if (entity::Get(attr::type, id) == type::wreck) wreck = id;
    }
    ASSERT_GT(wreck, 0);
    // A wreck is spawned white, so this colour shows that the dying ship copied its tint over
    // after the spawn.
    EXPECT_EQ(static_cast<uint32_t>(entity::Get(attr::colour, wreck)), 0x7FFF7FFFu);
    EXPECT_EQ(entity::Get(attr::x, wreck), 100);
    EXPECT_EQ(entity::Get(attr::hpMax, wreck), 0);
}

TEST_F(EnemyTest, SomeoneElsesLockSurvivesADeath) {
    const int ship = SettledMothership(type::mothership1);
    // An id that is not this ship's: a death may only release a lock the dying ship holds itself,
    // or another ship's attack would lose its protection.
    entity::Set(attr::attackLock, game, 999);
    entity::Set(attr::hp, ship, 0);
    Frame();
    EXPECT_EQ(entity::Get(attr::attackLock, game), 999);
}

// No room for the wreck: no colour is written through the failed id, the lock still goes.
TEST_F(EnemyTest, AMothershipDyingOnAFullTableLeavesNoWreckAndStillFreesTheLock) {
    const int ship = SettledMothership(type::mothership3);
    entity::Set(attr::attackLock, game, ship);
    entity::Set(attr::hp, ship, 0);
    // Filled only after the ship exists, so that the ship has a slot and the wreck finds none.
    scene::FillTableExcept(0);
    // The last slot's image2 is the word that colour would hit with id -1, so it is kept to
    // compare after the death.
    const int32_t below = entity::Get(attr::image2, entity::slotCount - 1);
    Frame();
    EXPECT_EQ(entity::Get(attr::type, ship), 0);
    EXPECT_EQ(entity::Get(attr::attackLock, game), 0);
    EXPECT_EQ(entity::Get(attr::image2, entity::slotCount - 1), below);
    EXPECT_EQ(entity::Get(attr::colour, 0), 0);
    EXPECT_EQ(entity::Get(attr::hp, game), 6400);
}

TEST_F(EnemyTest, EveryKillGivesThePlanetFourLifeCappedAt6400) {
    // The cap is applied after the gain: 6398 + 4 = 6402 is cut to 6400, and a planet already
    // above the cap, at 9000, is brought down to it as well.
    const struct {
        int32_t before, after;
    } cases[] = {{1000, 1004}, {6396, 6400}, {6398, 6400}, {6400, 6400}, {9000, 6400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // The framework runs SetUp once per test, so it is called again by hand to give each case
        // a fresh table and a new game entity.
        SetUp();
        entity::Set(attr::hp, game, c.before);
        const int drone = behaviour::SpawnEnemy(100, 100, 54000, 0, type::drone);
        // Negative life counts as dead just as 0 does.
        entity::Set(attr::hp, drone, -5);
        Frame();
        EXPECT_EQ(entity::Get(attr::type, drone), 0);
        EXPECT_EQ(entity::Get(attr::hp, game), c.after);
    }
}

TEST_F(EnemyTest, ADeadEnemyDiesBeforeItCanTouchThePlanet) {
    // Only 20 pixels from the planet's centre, so a live drone here would be in contact.
    const int drone = behaviour::SpawnEnemy(100, 700, 54000, 0, type::drone);
    entity::Set(attr::hp, drone, 0);
    Frame();
    // The timer is what tells the two orders apart: a touch costs the life the drone has left,
    // which is 0 here, but would still set the timer to 30.
    EXPECT_EQ(entity::Get(attr::planetHitTimer, game), 0);
    EXPECT_EQ(entity::Get(attr::hp, game), 6400);
}

// ---- the planet

TEST_F(EnemyTest, WhatTouchingThePlanetCosts) {
    struct Case {
        int32_t typeWord;
        int32_t hp;
        int32_t cost;
        bool killed;
        bool shakes;
    };
    // The drone is given 70 instead of its usual 120 to show that the cost is the life it has left
    // at the touch. Bombs and wrecks pass through at no cost.
    const Case cases[] = {
        {type::drone, 70, 70, true, true},
        {type::pellet, 30, 30, true, true},
        {type::bomb, 20000, 0, false, false},
        {type::wreck, 20000, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeWord);
        SetUp();
        // Still, 100 pixels above the planet's centre: inside its 136-pixel reach.
        const int id = behaviour::SpawnEnemy(100, 620, 0, 0, c.typeWord);
        entity::Set(attr::hp, id, c.hp);
        entity::SetFlags(flag::noMotion, id);
        Frame();
        EXPECT_EQ(entity::Get(attr::hp, game), 6400 - c.cost);
        EXPECT_EQ(entity::Get(attr::type, id) == 0, c.killed);
        EXPECT_EQ(entity::Get(attr::planetHitTimer, game), c.shakes ? 30 : 0);
    }
}

TEST_F(EnemyTest, ThePlanetsReachIsAStrictCircleOf136Pixels) {
    // The planet's centre is at 720: from 584 the distance is exactly 136 and does not count, from
    // 585 it is 135 and costs the drone's full 120.
    for (int32_t y : {584, 585}) {
        SCOPED_TRACE(y);
        SetUp();
        const int drone = behaviour::SpawnEnemy(100, y, 0, 0, type::drone);
        // Without this the drone could move before the check and blur the one-pixel boundary.
        entity::SetFlags(flag::noMotion, drone);
        Frame();
        EXPECT_EQ(entity::Get(attr::hp, game), y == 584 ? 6400 : 6400 - 120);
    }
}

TEST_F(EnemyTest, ABouncingMothershipCostsThePlanetOncePerSixtyFrames) {
    // Held in contact; the game over keeps it idle so only the bounces cost anything.
    settings::VarSet(slot::gameState, settings::StateGameOver);
    const int ship = SettledMothership(type::mothership1);
    entity::SetPos(100, 620, ship);
    entity::SetFlags(flag::noMotion, ship);
    std::vector<int> bounces;
    for (int frame = 1; frame <= 150; ++frame) {
        const int32_t before = entity::Get(attr::hp, game);
        Frame();
        if (entity::Get(attr::hp, game) != before) {
            // Frame numbers are collected so that the interval between bounces can be checked, not
            // just how many there were.
            bounces.push_back(frame);
            EXPECT_EQ(before - entity::Get(attr::hp, game), 1200);  // a tenth of its life
            // A bounce knocks the planet 48 pixels down and turns the ship upward at 2048 / 256 =
            // 8 pixels a frame; noMotion keeps that speed from carrying it away.
            EXPECT_EQ(entity::Get(attr::y, game), 720 + 48);
            EXPECT_EQ(entity::Get(attr::vy, ship), -2048);
            EXPECT_EQ(entity::Get(attr::planetHitTimer, game), 30);
        }
        // Left at 768 the planet would be 148 pixels from the ship, beyond its 136-pixel reach,
        // and the later bounces would not come.
        entity::Set(attr::y, game, 720);  // the wave schedule's cap
    }
    // Contact lasts through all 150 frames, yet only frames 1, 61 and 121 cost anything, a total
    // of 3600.
    EXPECT_EQ(bounces, (std::vector<int>{1, 61, 121}));
    EXPECT_EQ(entity::Get(attr::type, ship), type::mothership1);
}

TEST_F(EnemyTest, AClawWithoutItsMothershipGoesInsteadOfGrabbing) {
    // In reach of the planet but linked to no ship: the missing mothership is noticed before any
    // grab.
    const int claw = behaviour::SpawnEnemy(100, 620, 0, 0, type::claw);
    Frame();
    EXPECT_EQ(entity::Get(attr::type, claw), 0);
    EXPECT_EQ(entity::Get(attr::hp, game), 6400);
}

TEST_F(EnemyTest, ClawsGoOnceTheGameOverHasRunASecond) {
    settings::VarSet(slot::gameState, settings::StateGameOver);
    const int ship = SettledMothership(type::mothership2);
    const int claw = behaviour::SpawnEnemy(100, 300, 0, 0, type::claw);
    // The link keeps the claw from being removed as an orphan, so only the game over can end it
    // here.
    entity::LinkChild(claw, ship, role::claw);
    // The state timer as this frame's walk sees it, the game entity having gone first.
    for (int32_t t : {60, 61}) {
        // The update adds one to the age, so t - 1 is stored for the claw to see t. It stays at 60
        // and goes at 61, which is why 60 has to be tried first on the same claw.
        entity::Set(attr::age, game, t - 1);
        Frame();
        EXPECT_EQ(entity::Get(attr::type, claw) == 0, t == 61) << t;
    }
}

TEST_F(EnemyTest, AnythingFallingBelow800Goes) {
    for (int32_t y : {800, 801}) {
        SCOPED_TRACE(y);
        SetUp();
        entity::SetPos(100, 100, game);  // out of the way
        // Speed 0, so the bomb is judged at the height it was given: 800 is still allowed, 801 is
        // not.
        const int bomb = behaviour::SpawnEnemy(100, y, 0, 0, type::bomb);
        Frame();
        EXPECT_EQ(entity::Get(attr::type, bomb) == 0, y == 801);
    }
}

// ---- the small enemies

TEST_F(EnemyTest, DronesBounceOffTheSidesAndFallFasterUpToTheirLevelsLimit) {
    struct Case {
        int32_t x, vx;
        int32_t vxAfter;
    };
    // The bounce sets the direction instead of flipping it: at x = 15 both -300 and 300 become
    // 300, so a drone already on its way back in is not turned round again. 16 and 184 still count
    // as inside.
    const Case walls[] = {{15, -300, 300},  {15, 300, 300},    {16, -300, -300},
                          {185, 300, -300}, {185, -300, -300}, {184, 300, 300}};
    for (const Case& c : walls) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.vx);
        SetUp();
        const int drone = behaviour::SpawnEnemy(c.x, 100, 0, 0, type::drone);
        entity::Set(attr::vx, drone, c.vx);
        entity::SetFlags(flag::noMotion, drone);
        Frame();
        EXPECT_EQ(entity::Get(attr::vx, drone), c.vxAfter);
    }
    // Speeds are in 1/256 pixel a frame. The rows fit 6 + level / 3 pixels a frame, held at 16:
    // level 9 gives 9, and level 60 is capped.
    const struct {
        int32_t level;
        int32_t topSpeed;
    } falls[] = {{0, 6 * 256}, {9, 9 * 256}, {30, 16 * 256}, {60, 16 * 256}};
    for (const auto& f : falls) {
        SCOPED_TRACE(f.level);
        SetUp();
        SetLevel(f.level);
        const int drone = behaviour::SpawnEnemy(100, 100, 54000, 0, type::drone);
        entity::SetFlags(flag::noMotion, drone);
        int32_t vy = 0;
        // A hundred frames are enough for the highest limit: 4096 / 64 = 64 steps.
        for (int i = 0; i < 100; ++i) {
            Frame();
            const int32_t now = entity::Get(attr::vy, drone);
            // The limit is compared with the speed before the frame, so a drone just under it
            // still gains a full 64.
            EXPECT_EQ(now - vy, vy < f.topSpeed ? 64 : 0);
            vy = now;
        }
        // Because the check comes before the gain, the final speed may pass the limit, but by less
        // than one step.
        EXPECT_GE(vy, f.topSpeed);
        EXPECT_LT(vy, f.topSpeed + 64);
    }
}

TEST_F(EnemyTest, PelletsAndBombsHitAPlayerUnitWithTheirLife) {
    struct Case {
        int32_t typeWord;
        int32_t unitType;
        int32_t unitHp;
        int32_t hpAfter;
    };
    // The hit takes the enemy's whole life off the unit: 900 - 30 = 870 for a pellet, while a
    // bomb's 20000 brings any of these units to 0, not below.
    const Case cases[] = {
        {type::pellet, type::gunner, 900, 870},
        {type::pellet, type::beamer, 10, 0},  // floored at 0
        {type::bomb, type::gunner, 900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeWord);
        SetUp();
        const int unit = Unit(c.unitType, 60, 300, c.unitType == type::gunner ? 1 : 2);
        entity::Set(attr::hp, unit, c.unitHp);
        const int enemy = behaviour::SpawnEnemy(60, 310, 0, 0, c.typeWord);
        Frame();
        EXPECT_EQ(entity::Get(attr::hp, unit), c.hpAfter);
        EXPECT_EQ(entity::Get(attr::flash, unit), 30);
        EXPECT_EQ(entity::Get(attr::x, unit), 60);  // no push
        // The enemy is used up by the hit.
        EXPECT_EQ(entity::Get(attr::type, enemy), 0);
    }
}

TEST_F(EnemyTest, AUnitThatIsReloadingLetsPelletsThrough) {
    const int unit = Unit(type::gunner, 60, 300, role::gunner);
    // Keeps playerUnit but drops both hit-class flags that Unit sets, which is how a reloading
    // unit escapes the hit test.
    entity::Set(attr::flags, unit, flag::playerUnit);
    const int pellet = behaviour::SpawnEnemy(60, 300, 0, 0, type::pellet);
    Frame();
    EXPECT_EQ(entity::Get(attr::hp, unit), 900);
    EXPECT_EQ(entity::Get(attr::type, pellet), type::pellet);
}

TEST_F(EnemyTest, AWreckShuddersSinksAndBlowsUpAfterSixtyFrames) {
    // Below the 6400 cap on purpose: at full life the four points a kill gives would be cut off
    // and could not be noticed.
    entity::Set(attr::hp, game, 5000);
    const int wreck = behaviour::SpawnEnemy(100, 300, 0, 0, type::wreck);
    int frames = 0;
    // The bound of 100 ends the loop even if the wreck never goes; the count below would then
    // fail.
    while (entity::Get(attr::type, wreck) == type::wreck && frames < 100) {
        Frame();
        ++frames;
        if (entity::Get(attr::type, wreck) != 0) {
            // The shudder moves it at most two pixels sideways a frame, so the drift can add up
            // over its life.
            EXPECT_LE(std::abs(entity::Get(attr::x, wreck) - 100), 2 * frames);
        }
    }
    EXPECT_EQ(frames, 61);  // ages 0..60
    EXPECT_EQ(entity::Get(attr::planetHitTimer, game), 30);
    EXPECT_EQ(entity::Get(attr::hp, game), 5000);  // it blows up; it is not killed
}

// ---- drawing

TEST_F(EnemyTest, AMothershipIsDrawnAsItsBobbingTopOverItsTintedBodyWithALifeBarWhenHit) {
    const int ship = SettledMothership(type::mothership1);
    // The draw routine takes no argument and works on the current entity, so it can be called
    // without running a frame.
    entity::SetCurrent(ship);
    // The top sits 36 pixels above the ship's centre at ages 0 and 5, 4 pixels lower from 6 to 20,
    // and is back up at 21.
    const struct {
        int32_t age;
        int32_t topY;
    } bobs[] = {{0, 80 - 36}, {5, 80 - 36}, {6, 80 - 32}, {20, 80 - 32}, {21, 80 - 36}};
    for (const auto& b : bobs) {
        gfx::ResetDrawQueue();
        entity::Set(attr::age, ship, b.age);
        behaviour::DrawMothership();
        // Pushed first, so drawn over the body: second in its sub-list.
        const gfx::DrawCommand& top = gfx::drawQueue[gfx::drawQueue[gfx::drawQueue[24].next].next];
        EXPECT_EQ(top.y, b.topY) << b.age;
        EXPECT_EQ(top.imageWord, gfx::kImageDrone);
    }
    // Sub-list 24 is layer 12, where enemies are drawn: it holds just the top and the body, since
    // the queue was cleared before the last draw.
    EXPECT_EQ(scene::CountInSubList(24), 2);
    EXPECT_EQ(scene::CountInSubList(40), 0);  // no bar unless hit

    gfx::ResetDrawQueue();
    // The bar needs both a running flash and an hpMax. 3000 of 12000 then fills 25 of the bar's
    // 100 pixels.
    entity::Set(attr::flash, ship, 5);
    entity::Set(attr::hp, ship, 3000);
    behaviour::DrawMothership();
    const gfx::DrawCommand& body = gfx::drawQueue[gfx::drawQueue[24].next];
    EXPECT_EQ(body.imageWord, gfx::kImageMothershipBody);
    EXPECT_EQ(static_cast<uint32_t>(body.colourWord), 0xFF7F7FFFu);
    ASSERT_EQ(scene::CountInSubList(40), 2);
    const gfx::DrawCommand& bar = gfx::drawQueue[gfx::drawQueue[gfx::drawQueue[40].next].next];
    EXPECT_EQ(bar.x, 50);
    EXPECT_EQ(bar.x2, 75);  // a quarter of its life
    EXPECT_EQ(bar.y, 16);
    EXPECT_EQ(bar.y2, 20);

    // A wreck has no hpMax and never shows the bar.
    const int wreck = behaviour::SpawnEnemy(100, 300, 0, 0, type::wreck);
    entity::SetCurrent(wreck);
    // The wreck flashes too, so its missing hpMax is the only thing left that can keep the bar
    // away.
    entity::Set(attr::flash, wreck, 5);
    gfx::ResetDrawQueue();
    behaviour::DrawMothership();
    EXPECT_EQ(scene::CountInSubList(40), 0);
}

}  // namespace
