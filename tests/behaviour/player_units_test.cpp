// SPDX-License-Identifier: MIT
// The gunner and the beamer, frame by frame: where they may go, how fast the gunner fires, how
// each is destroyed and comes back, the beam and what it costs the planet.
#include <gtest/gtest.h>

#include "gfx/text.h"
#include "unit_scene.h"

namespace {

using units::Scene;

// Adds nothing to Scene except a suite name of its own. The table tests lean on SetUp being
// callable again from a test body.
class UnitsTest : public Scene {};

TEST_F(UnitsTest, EachUnitStaysInsideItsArea) {
    struct Case {
        const char* what;
        bool beamer;
        int32_t x, y;
        uint32_t held;
        int frames;
        int32_t wantX, wantY;
    };
    // The gunner steps 5 pixels and is then clamped to x 8..192 and y 32..640: from x 10, one step
    // left gives 5, which becomes 8. The beamer slides 3, so from 12 it goes 9, then 6, which
    // becomes 8. The gunner's diagonal is not scaled down, so two frames take 10 pixels off both x
    // and y.
    const Case cases[] = {
        {"gunner stops at the left edge", false, 10, 300, units::kLeft, 3, 8, 300},
        {"gunner stops at the right edge", false, 190, 300, units::kRight, 3, 192, 300},
        {"gunner stops at the top of its area", false, 100, 35, units::kUp, 3, 100, 32},
        {"gunner stops at the bottom of its area", false, 100, 636, units::kDown, 3, 100, 640},
        {"a diagonal moves 5 on each axis", false, 100, 300, units::kUp | units::kLeft, 2, 90, 290},
        {"opposite keys cancel", false, 100, 300, units::kUp | units::kDown, 2, 100, 300},
        {"beamer stops at the left edge", true, 12, 680, units::kBeamerLeft, 3, 8, 680},
        {"beamer stops at the right edge", true, 188, 680, units::kBeamerRight, 3, 192, 680},
        {"beamer slides 3 a frame", true, 100, 680, units::kBeamerRight, 2, 106, 680},
        {"beamer pushed down climbs back a pixel a frame", true, 100, 685, units::kNone, 3, 100,
         682},
        {"the direction keys do not move the beamer", true, 100, 680, units::kLeft | units::kUp, 3,
         100, 680},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the scene for each row, so that a unit placed by one row cannot affect the
        // next.
        SetUp();
        int id = c.beamer ? Beamer(c.x, c.y) : Gunner(c.x, c.y);
        Frames(c.frames, c.held);
        EXPECT_EQ(entity::Get(attr::x, id), c.wantX);
        EXPECT_EQ(entity::Get(attr::y, id), c.wantY);
        // fx holds the position in 256ths of a pixel. It has to be clamped along with x, or the
        // next step would start from a point outside the area.
        EXPECT_EQ(entity::Get(attr::fx, id), c.wantX * 256) << "fine position follows";
    }
}

TEST_F(UnitsTest, HoldingShotFiresAPairEveryFiveFrames) {
    int gunner = Gunner(100, 400);
    std::vector<int> volleyFrames;
    for (int frame = 1; frame <= 16; ++frame) {
        Frame(units::kShot);
        // Fired this frame: moved once, so age 1.
        size_t made = 0;
        // Pairs from earlier volleys may still be in flight, so age picks out the new ones.
        for (int s : Shots(0))
            made += entity::Get(attr::age, s) == 1 ? 1 : 0;
        if (made > 0) {
            EXPECT_EQ(made, 2u) << "frame " << frame;
            volleyFrames.push_back(frame);
        }
    }
    EXPECT_EQ(volleyFrames, (std::vector<int>{1, 6, 11, 16}));
    // Firing sets the cooldown to 6, yet volleys come 5 frames apart: it counts down before the
    // check and the gun fires at 1. After frame 1 it reads 6, then 5, 4, 3, 2, and reaches 1 in
    // frame 6.
    EXPECT_EQ(entity::Get(attr::gunCooldown, gunner), 6);

    // The last pair: 32 pixels out, 10 degrees either side of straight up, flying straight up.
    std::vector<int> pair = Shots(0);
    // Must stop the test here, because size() - 2 on a shorter list would wrap round to a huge
    // index.
    ASSERT_GE(pair.size(), 2u);
    // Relies on Shots listing shots in the order they were made, and on the left one of a pair
    // being made first.
    int left = pair[pair.size() - 2];
    int right = pair[pair.size() - 1];
    // 32 * sin(10 degrees) is about 5.56. The offset loses its fraction towards zero on both
    // sides, which keeps the pair even: 100 - 5 and 100 + 5.
    EXPECT_EQ(entity::Get(attr::x, left), 95);
    EXPECT_EQ(entity::Get(attr::x, right), 105);
    for (int s : {left, right}) {
        // The 10 degrees shift where a shot starts, not where it flies, so the two stay parallel.
        EXPECT_EQ(entity::Get(attr::heading, s), 162000);
        EXPECT_EQ(entity::Get(attr::hp, s), 80);
        EXPECT_EQ(entity::Get(attr::age, s), 1) << "moved in the frame it was fired";
    }
}

TEST_F(UnitsTest, ReleasingShotLetsTheCooldownRunOut) {
    int gunner = Gunner(100, 400);
    Frame(units::kShot);
    Frames(3);
    // The cooldown runs down whether or not shot is held: 6 on firing, then 5, 4, 3.
    EXPECT_EQ(entity::Get(attr::gunCooldown, gunner), 3);
    // Pressed again with the cooldown at 2 after this frame's count: not yet; at 1 it fires.
    Frame(units::kShot);
    EXPECT_EQ(Shots(0).size(), 2u);
    Frame(units::kShot);
    // The first pair is still in flight, so the second volley brings the total to 4.
    EXPECT_EQ(Shots(0).size(), 4u);
}

TEST_F(UnitsTest, GunnerRepairsThirtyFramesAfterItsLastHit) {
    int gunner = Gunner(100, 400);
    entity::Set(attr::hp, gunner, 500);
    // 30 is the value a hit leaves in flash. It doubles as the repair delay, since repair waits
    // for it to reach 0.
    entity::Set(attr::flash, gunner, 30);
    struct Step {
        int frame;
        int32_t hp;
        int32_t flash;
    };
    // Repair adds 18 a frame, starting in the very frame flash reaches 0. Frame 51 is the 22nd
    // repair, 500 + 22 * 18 = 896; one more would make 914, so frame 52 is cut to 900.
    const Step steps[] = {{1, 500, 29}, {29, 500, 1}, {30, 518, 0},
                          {31, 536, 0}, {51, 896, 0}, {52, 900, 0}};
    int frame = 0;
    for (const Step& s : steps) {
        // Step frames are counted from the start of the test, so this runs just the difference.
        Frames(s.frame - frame);
        frame = s.frame;
        EXPECT_EQ(entity::Get(attr::hp, gunner), s.hp) << "frame " << s.frame;
        EXPECT_EQ(entity::Get(attr::flash, gunner), s.flash) << "frame " << s.frame;
    }
    Frames(5);
    EXPECT_EQ(entity::Get(attr::hp, gunner), 900) << "never above whole";
}

// Destroyed in frame 1 with shot held throughout: untouchable and silent for 180 frames, back
// whole where it fell in frame 181, firing again in frame 182.
TEST_F(UnitsTest, GunnerDestroyedReloadsFor180Frames) {
    // Below zero, hp is the reload counter: 0 turns into -180, then it rises by 1 a frame. In
    // frame n it reads n - 181, so frame 180 shows -1, and the next count ends the reload with
    // full hp.
    int gunner = Gunner(100, 400);
    entity::Set(attr::hp, gunner, 0);
    struct Step {
        int frame;
        int32_t hp;
        int32_t flags;
        size_t shots;  // gunner shots made so far
    };
    // While reloading, the unit keeps playerUnit but loses the target flags, which is what makes
    // it untouchable. Both must be back once it is whole.
    const int32_t whole = flag::playerUnit | behaviour::kUnitTargetFlags;
    const Step steps[] = {
        {1, -180, flag::playerUnit, 0}, {2, -179, flag::playerUnit, 0},
        {180, -1, flag::playerUnit, 0}, {181, 900, whole, 0},
        {182, 900, whole, 2},
    };
    int frame = 0;
    size_t made = 0;
    for (const Step& s : steps) {
        for (; frame < s.frame; ++frame) {
            // Growth in the number of live shots equals shots fired as long as none disappears
            // meanwhile. That holds here because the first pair comes in the last frame run.
            size_t before = Shots(0).size();
            Frame(units::kShot | units::kRight);
            made += Shots(0).size() - before;
            // frame has not been advanced yet, so 0 means the frame in which the gunner is
            // destroyed.
            if (frame == 0) {
                EXPECT_EQ(CountKind(kind::effect), 128) << "a burst and a ring of 64 sparks";
            }
        }
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(entity::Get(attr::hp, gunner), s.hp);
        EXPECT_EQ(entity::Get(attr::flags, gunner), s.flags);
        EXPECT_EQ(made, s.shots);
    }
    // It came back where it was destroyed, having moved only once whole.
    EXPECT_EQ(entity::Get(attr::x, gunner), 105);
}

TEST_F(UnitsTest, BeamFiresEveryFrameBothButtonsAreHeldAndCostsLifeWhileThereIsSome) {
    struct Case {
        uint32_t held;
        int32_t lifeBefore;
        int32_t lifeAfter;
        size_t beams;
    };
    // A beam costs 4, taken only when more than 4 is left: 5 drops to 1, while 4 and 0 stay as
    // they are. Firing therefore never brings the planet to zero, and the beam still works without
    // payment. One slide button alone fires nothing.
    const Case cases[] = {
        {units::kBeam, 6400, 6396, 1},
        {units::kBeam, 5, 1, 1},
        {units::kBeam, 4, 4, 1},
        {units::kBeam, 0, 0, 1},
        {units::kBeamerLeft, 6400, 6400, 0},
        {units::kBeamerRight, 6400, 6400, 0},
        {units::kShot, 6400, 6400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.held << ", life " << c.lifeBefore);
        SetUp();
        Beamer(100, 680);
        // The planet's life is the hp of the game entity, which GetGame reads back below.
        entity::Set(attr::hp, game, c.lifeBefore);
        Frame(c.held);
        EXPECT_EQ(entity::GetGame(attr::hp), c.lifeAfter);
        EXPECT_EQ(Shots(2).size(), c.beams);
    }
}

TEST_F(UnitsTest, BeamLeavesAboveTheBeamerStraightUp) {
    int beamer = Beamer(100, 680);
    Frames(3, units::kBeam);
    std::vector<int> beams = Shots(2);
    // beams.back() below needs a list that is not empty.
    ASSERT_EQ(beams.size(), 3u);
    EXPECT_EQ(entity::Get(attr::x, beamer), 100) << "both buttons: the slides cancel";
    for (int b : beams) {
        EXPECT_EQ(entity::Get(attr::x, b), 100);
        EXPECT_EQ(entity::Get(attr::heading, b), 162000);
        EXPECT_EQ(entity::Get(attr::speed, b), 6400);
    }
    // The newest has moved once from 16 above the beamer: 6400 / 256 = 25 pixels.
    EXPECT_EQ(entity::Get(attr::y, beams.back()), 680 - 16 - 25);
    // Three frames of beam at 4 each.
    EXPECT_EQ(entity::GetGame(attr::hp), units::kPlanetLife - 12);
    EXPECT_EQ(entity::Get(attr::hp, beamer), behaviour::kBeamerHp) << "its own beam passes it";
}

TEST_F(UnitsTest, BeamerAnimatesEveryFourFrames) {
    int beamer = Beamer(100, 680);
    std::vector<int32_t> images;
    // Images advance every 4 frames through 2056..2059: index i shows 2056 + (i / 4) % 4. Index 16
    // is the first after the wrap, so the loop has to run past it.
    for (int i = 0; i < 18; ++i) {
        Frame();
        images.push_back(entity::Get(attr::image, beamer));
    }
    EXPECT_EQ(images[0], 2056) << "its own image from the first frame";
    EXPECT_EQ(images[3], 2056);
    EXPECT_EQ(images[4], 2057);
    EXPECT_EQ(images[15], 2059);
    EXPECT_EQ(images[16], 2056);
}

// b = frames into the reload: the display starts the frame after the one it was destroyed in,
// so the 6 shows for 29 frames and the return frame shows 0.
TEST_F(UnitsTest, BeamerDestroyedReloadsWithACountdown) {
    int beamer = Beamer(100, 680);
    entity::Set(attr::hp, beamer, 0);
    struct Step {
        int frame;
        int32_t hp;
        int32_t flags;
        int digit;  // -1: no countdown shown
        size_t beams;
    };
    const int32_t whole = flag::playerUnit | behaviour::kUnitTargetFlags;
    // With b = frame - 1, the digit is 6 - b / 30 in whole numbers: frame 30 gives 6 - 29 / 30 =
    // 6, frame 31 gives 5, frame 181 gives 0. Unlike the gunner, the beamer already fires in the
    // frame it returns.
    const Step steps[] = {
        {1, -180, flag::playerUnit, -1, 0},
        {2, -179, flag::playerUnit, 6, 0},
        {30, -151, flag::playerUnit, 6, 0},
        {31, -150, flag::playerUnit, 5, 0},
        {151, -30, flag::playerUnit, 1, 0},
        {180, -1, flag::playerUnit, 1, 0},
        {181, 10, whole, 0, 1},
        {182, 10, whole, -1, 2},
    };
    int frame = 0;
    for (const Step& s : steps) {
        for (; frame < s.frame; ++frame)
            Frame(units::kBeam);
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(entity::Get(attr::hp, beamer), s.hp);
        EXPECT_EQ(entity::Get(attr::flags, beamer), s.flags);
        int digit = -1;
        // The countdown is recognised among the draw commands by its colour and zero angle, and
        // the digit is the image's distance from the image of 0. With no match, digit stays -1.
        for (const gfx::DrawCommand& c : Pushed()) {
            if (c.colourWord == static_cast<int32_t>(0xFF7F7FFF) && c.angle == 0)
                digit = c.imageWord - gfx::kImageDigit0;
        }
        EXPECT_EQ(digit, s.digit);
        EXPECT_EQ(Shots(2).size(), s.beams);
        EXPECT_EQ(entity::Get(attr::image, beamer) == 0, s.hp < 1) << "not drawn while away";
    }
    EXPECT_EQ(entity::Get(attr::x, beamer), 100) << "slid with the buttons while away";
}

TEST_F(UnitsTest, BeamerSlidesWhileReloading) {
    int beamer = Beamer(100, 680);
    // Puts the beamer in mid-reload by hand: a negative count, and no target flags.
    entity::Set(attr::hp, beamer, -50);
    entity::Set(attr::flags, beamer, flag::playerUnit);
    Frames(4, units::kBeamerLeft);
    // Four slides of 3 pixels. The gunner, by contrast, stays put while it reloads.
    EXPECT_EQ(entity::Get(attr::x, beamer), 88);
    EXPECT_EQ(entity::Get(attr::hp, beamer), -46);
}

TEST_F(UnitsTest, BothUnitsLeaveOnceTheGameOverHasRunSixtyFrames) {
    struct Case {
        int32_t state;
        int32_t stateTimer;  // before the frame; the pass adds 1 before the units run
        bool gone;
    };
    // The timer is the game entity's age. 59 becomes 60 and the units stay; 60 becomes 61 and they
    // go. The waves row shows that a high timer means nothing in another state.
    const Case cases[] = {
        {settings::StateGameOver, 59, false},
        {settings::StateGameOver, 60, true},
        {settings::StateWaves, 5000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stateTimer);
        SetUp();
        int gunner = Gunner(100, 400);
        int beamer = Beamer(100, 680);
        settings::VarSet(slot::gameState, c.state);
        entity::Set(attr::age, game, c.stateTimer);
        Frame();
        // A type of 0 marks an entity that no longer exists.
        EXPECT_EQ(entity::Get(attr::type, gunner) == 0, c.gone);
        EXPECT_EQ(entity::Get(attr::type, beamer) == 0, c.gone);
    }
}

TEST_F(UnitsTest, OtherSubKindsOfKindTwoDoNothing) {
    int other = entity::CreateEntity(50, 50, 8, 0, 0x20000003);
    // Zero hp would send a gunner or beamer into its reload at -180 with a burst of sparks; here
    // it has to stay 0.
    entity::Set(attr::hp, other, 0);
    Frame(units::kShot | units::kBeam | units::kLeft);
    EXPECT_EQ(entity::Get(attr::x, other), 50);
    EXPECT_EQ(entity::Get(attr::hp, other), 0);
    EXPECT_EQ(CountKind(kind::shot) + CountKind(kind::effect), 0);
}

}  // namespace
