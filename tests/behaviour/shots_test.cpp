// SPDX-License-Identifier: MIT
// What a shot does when it touches something: which target it picks, what it costs the target,
// how far it pushes it, and what it leaves behind.
#include <gtest/gtest.h>

#include "mathx/angle.h"
#include "unit_scene.h"

namespace {

using units::Scene;

constexpr int32_t kUp = mathx::up;
constexpr int32_t kDown = mathx::down;
// Heading 0 points along growing x. y grows downwards, so kUp lowers it.
constexpr int32_t kRightward = 0;

class ShotsTest : public Scene {
  protected:
    // A shot that stays where it is made, so the scene decides what it touches.
    static int StillShot(int32_t x, int32_t y, int32_t heading, int32_t shotType) {
        // Speed is 0, but the heading still matters, because a hit pushes the target along it.
        int id = behaviour::SpawnShot(x, y, heading, 0, shotType);
        EXPECT_GT(id, 0);
        return id;
    }
};

TEST_F(ShotsTest, OfTwoOverlappingTargetsTheLaterOneIsHit) {
    // The shot sits exactly on the older target and 4 pixels off the newer one, so the result
    // shows that creation order decides, not distance.
    int older = Target(100, 100, 500);
    int newer = Target(104, 100, 500);
    int shot = StillShot(100, 100, kUp, shot::gunner);
    Frame();
    EXPECT_EQ(entity::Get(attr::hp, older), 500);
    EXPECT_EQ(entity::Get(attr::flash, older), 0);
    EXPECT_EQ(entity::Get(attr::hp, newer), 420);
    EXPECT_EQ(entity::Get(attr::flash, newer), 30);
    // A spent shot is removed at once, leaving type 0, so it cannot hit again in a later frame.
    EXPECT_EQ(entity::Get(attr::type, shot), 0) << "spent in the frame it hit";
    EXPECT_EQ(CountKind(kind::effect), 8) << "a burst of 8 sparks";
}

TEST_F(ShotsTest, WhoEachShotTypeCanHit) {
    struct Case {
        const char* what;
        int32_t shotType;
        bool gunnerThere, targetThere;
        int32_t gunnerHp, targetHp;  // after one frame
    };
    // The beam and the enemy bullets cost 30, a gunner shot 80 and the harmless type 0. The gunner
    // is made before the target, yet the beam picks it: player units come ahead of enemies,
    // whichever is newer.
    const Case cases[] = {
        {"the beam hits the gunner before an enemy", shot::beam, true, true, 870, 500},
        {"the beam hits an enemy when no unit is in its way", shot::beam, false, true, 900, 470},
        {"a gunner shot passes the gunner and hits the enemy", shot::gunner, true, true, 900, 420},
        {"a gunner shot never hurts the gunner", shot::gunner, true, false, 900, 500},
        {"an enemy bullet hits the gunner", shot::aimedFan, true, true, 870, 500},
        {"an enemy bullet passes enemies", shot::ring, false, true, 900, 500},
        {"type 1 hits enemies for nothing", shot::harmless, false, true, 900, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        int gunner = c.gunnerThere ? Gunner(100, 300) : 0;
        int target = c.targetThere ? Target(100, 300, 500) : 0;
        StillShot(100, 300, kUp, c.shotType);
        Frame();
        // An id of 0 means this row did not place the unit.
        if (gunner) {
            EXPECT_EQ(entity::Get(attr::hp, gunner), c.gunnerHp);
        }
        if (target) {
            EXPECT_EQ(entity::Get(attr::hp, target), c.targetHp);
        }
    }
}

TEST_F(ShotsTest, AReloadingUnitLetsEveryShotPass) {
    int gunner = Gunner(100, 300);
    entity::Set(attr::hp, gunner, -100);
    // Without the target flags, shots find no unit here. The beam can then take the enemy at the
    // same spot, while the bullet, which cannot hit enemies, has nothing left to hit.
    entity::Set(attr::flags, gunner, flag::playerUnit);
    int target = Target(100, 300, 500);
    int bullet = StillShot(100, 300, kDown, shot::aimedFan);
    StillShot(100, 300, kUp, shot::beam);
    Frame();
    EXPECT_EQ(entity::Get(attr::hp, gunner), -99) << "only its own count";
    EXPECT_EQ(entity::Get(attr::hp, target), 470) << "the beam went on to the enemy";
    EXPECT_NE(entity::Get(attr::type, bullet), 0) << "the bullet flies on";
}

TEST_F(ShotsTest, DamageStopsAtZero) {
    struct Case {
        int32_t hp;
        int32_t want;
    };
    // A gunner shot takes 80: 81 leaves 1, and 50 stops at 0 instead of -30. The floor matters for
    // player units, where 0 starts the reload and a negative hp is read as a reload already under
    // way.
    const Case cases[] = {{500, 420}, {81, 1}, {80, 0}, {50, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        SetUp();
        int target = Target(100, 100, c.hp);
        StillShot(100, 100, kUp, shot::gunner);
        Frame();
        EXPECT_EQ(entity::Get(attr::hp, target), c.want);
    }
}

TEST_F(ShotsTest, ATargetAtZeroStaysHittableUntilItsOwnUpdate) {
    // Two shots in one frame on a bare target: both are spent on it.
    int target = Target(100, 100, 100);
    // Both shots overlap the target at the same point: 100 - 80 = 20, then 20 - 80 stops at 0.
    int first = StillShot(100, 100, kUp, shot::gunner);
    int second = StillShot(100, 100, kUp, shot::gunner);
    Frame();
    EXPECT_EQ(entity::Get(attr::hp, target), 0);
    EXPECT_EQ(entity::Get(attr::type, first), 0);
    EXPECT_EQ(entity::Get(attr::type, second), 0);
}

TEST_F(ShotsTest, HitsPushAlongTheShotsHeadingUnlessTheTargetWillNotMove) {
    struct Case {
        const char* what;
        int32_t heading;
        int32_t shotType;
        bool gunner;
        // Used for enemy targets; the gunner rows leave it at 0 because Gunner sets its own flags.
        int32_t flags;
        int32_t dx, dy;
    };
    const int32_t enemy = flag::countsAsEnemy | flag::hitByClassB;
    // A push is 4 pixels. Straight up or down, the computed component falls just short of 4 and
    // loses its fraction, leaving 3; rightward it is exactly 4.
    const Case cases[] = {
        {"straight up loses a pixel to truncation", kUp, shot::gunner, false, enemy, 0, -3},
        {"an enemy bullet pushes the gunner down", kDown, shot::aimedFan, true, 0, 0, 3},
        {"rightward", kRightward, 0, false, enemy, 4, 0},
        {"the beam pushes the gunner up", kUp, shot::beam, true, 0, 0, -3},
        {"noKnockback: damaged, not moved", kUp, shot::gunner, false, enemy | flag::noKnockback, 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        int target = c.gunner ? Gunner(100, 300) : Target(100, 300, 500, 16, c.flags);
        int32_t hpBefore = entity::Get(attr::hp, target);
        StillShot(100, 300, c.heading, c.shotType);
        Frame();
        // The gunner rows use shots that cost 30, so the loss can be checked exactly. For enemies
        // it is enough that some hp went.
        if (c.gunner) {
            // The gunner ran before the shot; undo nothing, it stood still.
            EXPECT_EQ(entity::Get(attr::hp, target), hpBefore - 30);
        } else {
            EXPECT_LT(entity::Get(attr::hp, target), hpBefore);
        }
        EXPECT_EQ(entity::Get(attr::x, target), 100 + c.dx);
        EXPECT_EQ(entity::Get(attr::y, target), 300 + c.dy);
        // The fine position must land on the same whole pixel, such as 297 * 256 for a push up
        // from 300; otherwise the next move would start from the old place.
        EXPECT_EQ(entity::Get(attr::fx, target), (100 + c.dx) * 256);
        EXPECT_EQ(entity::Get(attr::fy, target), (300 + c.dy) * 256);
    }
}

TEST_F(ShotsTest, TouchingIsNotAHit) {
    struct Case {
        int32_t targetX;
        int32_t radius;
        bool hit;
    };
    // The shot's radius is 16 in every type.
    const Case cases[] = {{132, 16, false}, {131, 16, true}, {116, 0, false}, {115, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.targetX << " r " << c.radius);
        SetUp();
        int target = Target(c.targetX, 100, 500, c.radius);
        StillShot(100, 100, kUp, shot::gunner);
        Frame();
        EXPECT_EQ(entity::Get(attr::hp, target) < 500, c.hit);
    }
}

TEST_F(ShotsTest, BeamerHitByABullet) {
    // A single enemy bullet (30) destroys the beamer (10); it goes up in its next update.
    int beamer = Beamer(100, 680);
    // The bullet sits 10 pixels to the right, yet the push is straight down: it follows the
    // heading, not the line between the centres.
    StillShot(110, 680, kDown, shot::aimedFan);
    Frame();
    EXPECT_EQ(entity::Get(attr::hp, beamer), 0);
    EXPECT_EQ(entity::Get(attr::y, beamer), 683) << "pushed down the bullet's way";
    Frame();
    // The hit ended at 0 rather than 10 - 30 = -20, so this update starts a full reload of 180.
    // The climb back goes on during it.
    EXPECT_EQ(entity::Get(attr::hp, beamer), -180);
    EXPECT_EQ(entity::Get(attr::y, beamer), 682) << "and climbing back";
}

TEST_F(ShotsTest, AShotThatTouchesNothingFliesOn) {
    Target(100, 100, 500);
    // 300 pixels below the target, far more than one frame's flight, so nothing is in reach.
    int shot = behaviour::SpawnShot(100, 400, kUp, 8000, shot::gunner);
    Frame();
    EXPECT_NE(entity::Get(attr::type, shot), 0);
    // In 256ths, 400 * 256 - 7999 = 94401, which is 368 whole pixels once the fraction is dropped.
    EXPECT_EQ(entity::Get(attr::y, shot), 368) << "7999 / 256 pixels a frame";
    EXPECT_EQ(CountKind(kind::effect), 0);
}

}  // namespace
