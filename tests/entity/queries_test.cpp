// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "behaviour/spawn.h"
#include "entity/queries.h"
#include "scene.h"

using namespace entity;

namespace {

// Checks the read-only questions asked of the entity list: which entity a circle hits, how many
// carry given flags, and the angle from one entity to another. Targets are mostly made with Enemy,
// placed in a table the fixture has just reset, and then queried directly without running a frame.
// HitTest returns an id or -1, and its answer depends on list order as well as distance, so
// creation order matters in these tests.
class QueriesTest : public scene::Table {};

// The counting flag is added even when flags is 0, so such an enemy can be counted but has no
// class bit to be hit by.
int Enemy(int32_t x, int32_t y, int32_t radius, int32_t flags = flag::hitByClassB) {
    const int id = CreateEntity(x, y, 0, 0, type::drone);
    Set(attr::radius, id, radius);
    Set(attr::flags, id, flags | flag::countsAsEnemy);
    return id;
}

// The first enemy is the nearer one, at distance 0 against 4, yet the later one wins: the choice
// goes by list order among those in reach, not by distance.
TEST_F(QueriesTest, TheLatestOfTwoOverlappingEntitiesIsHit) {
    Enemy(100, 100, 16);
    const int later = Enemy(104, 100, 16);
    Enemy(300, 100, 16);  // later still, but out of reach
    EXPECT_EQ(HitTest(100, 100, 16, flag::hitByClassB, kind::enemy), later);
}

// The radii add up to 32, and a distance of exactly 32 is a miss. On the diagonal, 23² + 23² =
// 1058 exceeds 32² = 1024. Height is subtracted from y: y 141 with z 10 counts as 131, a hit at
// 31, while y 58 with z -10 counts as 68, a miss at 32.
TEST_F(QueriesTest, CirclesMustOverlapNotJustTouch) {
    const struct {
        int32_t x, y, z;
        bool hit;
    } cases[] = {
        {132, 100, 0, false}, {131, 100, 0, true},   {100, 132, 0, false},
        {68, 100, 0, false},  {69, 100, 0, true},    {122, 122, 0, true},   // 22² + 22² < 32²
        {123, 123, 0, false}, {100, 110, 10, true},  {100, 141, 10, true},  // height lifts it
        {100, 90, -10, true}, {100, 58, -10, false},
    };
    for (const auto& c : cases) {
        // Removes the previous target, which could otherwise answer for this case.
        ResetEntities();
        const int target = Enemy(c.x, c.y, 16);
        Set(attr::z, target, c.z);
        EXPECT_EQ(HitTest(100, 100, 16, flag::hitByClassB, kind::enemy), c.hit ? target : -1)
            << c.x << "," << c.y << " z " << c.z;
    }
}

// The radii add up to 82000, whose square, 6724000000, does not fit in 32 bits; cut to a signed
// 32-bit value it turns negative and the hit would be lost.
TEST_F(QueriesTest, AHugeRadiusReachesEverythingInsteadOfOverflowing) {
    const int target = Enemy(10, 700, 41000);
    EXPECT_EQ(HitTest(190, 10, 41000, flag::hitByClassB, kind::enemy), target);
}

TEST_F(QueriesTest, AnEntityWithHeightIsHitAtItsLiftedPoint) {
    const int target = Enemy(100, 110, 1);
    Set(attr::z, target, 10);
    EXPECT_EQ(HitTest(100, 100, 1, flag::hitByClassB, kind::enemy), target);
    // Distance 10 from the lifted point, against a reach of 1 + 1 = 2: the unlifted position does
    // not count.
    EXPECT_EQ(HitTest(100, 110, 1, flag::hitByClassB, kind::enemy), -1);
}

TEST_F(QueriesTest, OnlyTheAskedKindAndFlagsCount) {
    const int gunner = CreateEntity(100, 100, 0, 8, type::gunner);
    Set(attr::radius, gunner, 8);
    Set(attr::flags, gunner, flag::hitByClassA | flag::hitByClassB | flag::playerUnit);
    Enemy(100, 100, 16, 0);  // a wreck: no class bits
    EXPECT_EQ(HitTest(100, 100, 16, flag::hitByClassB, kind::enemy), -1);
    EXPECT_EQ(HitTest(100, 100, 16, flag::hitByClassA, kind::player), gunner);
    EXPECT_EQ(HitTest(100, 100, 16, flag::hitByClassA, kind::shot), -1);
    // The gunner is in reach and of the right kind, but lacks the one flag asked for.
    EXPECT_EQ(HitTest(100, 100, 16, flag::noKnockback, kind::player), -1);
    const int enemy = Enemy(100, 100, 16);
    EXPECT_EQ(HitTest(100, 100, 16, flag::hitByClassB, kind::enemy), enemy);
    // The walk ends at its kind's marker: the later enemy does not answer for the player kind.
    EXPECT_EQ(HitTest(100, 100, 16, flag::hitByClassB, kind::player), gunner);
}

TEST_F(QueriesTest, CountFlaggedCountsAcrossTheWholeList) {
    EXPECT_EQ(CountFlagged(flag::countsAsEnemy), 0);
    Enemy(0, 0, 16);
    const int wreck = CreateEntity(0, 0, 0, 9, type::wreck);
    Set(attr::flags, wreck, flag::countsAsEnemy);
    const int pellet = CreateEntity(0, 0, 0, 0, type::pellet);
    Set(attr::flags, pellet, flag::countsAsEnemy | flag::hitByClassA);
    const int effect = CreateEffect(0, 0, 0, 0);
    Set(attr::flags, effect, flag::countsAsEnemy);
    const int shot = behaviour::SpawnShot(0, 0, 0, 0, 36);
    // Enemy, wreck, pellet and effect: the count crosses segments.
    EXPECT_EQ(CountFlagged(flag::countsAsEnemy), 4);
    EXPECT_EQ(CountFlagged(flag::hitByClassA), 2);
    // One matching bit is enough, and an entity counts once. The pellet has only the class bit and
    // the shot has both, so asking for both bits at once would give 1, and adding per bit would
    // give 3.
    EXPECT_EQ(CountFlagged(flag::hitByClassA | flag::offscreenKill), 2);
    RemoveEntity(shot);
    EXPECT_EQ(CountFlagged(flag::hitByClassA), 1);
}

// Right is 0, down 54000, left 108000 and up 162000. Two entities on the same point give 54000, so
// callers get a defined angle there too. The diagonal is 26999, one below the exact 27000, from
// integer arithmetic.
TEST_F(QueriesTest, AngleBetweenLooksFromOneEntityToTheOther) {
    const struct {
        int32_t x, y, angle;
    } cases[] = {{100, 50, 162000}, {100, 150, 54000}, {50, 100, 108000},
                 {150, 100, 0},     {100, 100, 54000}, {110, 110, 26999}};
    const int from = CreateEntity(100, 100, 0, 9, type::mothership1);
    for (const auto& c : cases) {
        const int to = CreateEntity(c.x, c.y, 0, 8, type::gunner);
        EXPECT_EQ(AngleBetween(from, to), c.angle) << c.x << "," << c.y;
    }
}

}  // namespace
