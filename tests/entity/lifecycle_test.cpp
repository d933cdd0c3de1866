// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "behaviour/spawn.h"
#include "mathx/angle.h"
#include "scene.h"

using namespace entity;
using scene::Entities;
using scene::ListOrder;

namespace {

// Checks how entities are created, linked and removed, and how the spawn helpers behave. The
// fixture base empties the table, the installed routines and the random seed before each test, so
// slot ids, serials and draws can be predicted. A typical test creates entities, acts on one, then
// reads attributes back with Get and the list with ListOrder or Entities. Timed effects are driven
// by scene::Frame, which updates the entities first and runs the booked actions second. Tests that
// predict random values compute them with Draws and then seed again, because the generator is
// shared.
class LifecycleTest : public scene::Table {};

// Node 1 is the head, 2 the tail, and 3 to 10 are markers that split the list into segments. The
// sentinels point to themselves on their outer side, so a step past either end stays put.
TEST_F(LifecycleTest, AResetListHoldsOnlyTheSentinelsAndMarkers) {
    EXPECT_EQ(ListOrder(), (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 2}));
    EXPECT_EQ(Get(attr::prev, headSentinel), headSentinel);
    EXPECT_EQ(Get(attr::next, tailSentinel), tailSentinel);
    for (int id = 1; id <= 10; ++id)
        EXPECT_EQ(Get(attr::type, id), type::marker) << id;
    EXPECT_EQ(CreateEffect(0, 0, 0, 0), firstGameSlot);
}

// Creation order is mixed on purpose. A new entity lands at the end of its own segment, just
// before the next marker: enemyB follows enemyA although a player and an effect were made around
// them.
TEST_F(LifecycleTest, TheListOrdersByKindThenByCreation) {
    const int enemyA = CreateEntity(0, 0, 0, 0, type::drone);
    const int player = CreateEntity(0, 0, 0, 0, type::gunner);
    const int effect = CreateEffect(0, 0, 0, 0);
    const int enemyB = CreateEntity(0, 0, 0, 0, type::pellet);
    const int shot = CreateEntity(0, 0, 0, 0, type::shot);
    const int game = CreateEntity(0, 0, 0, 0, type::game);
    EXPECT_EQ(ListOrder(), (std::vector<int>{1, 3, game, 4, player, 5, enemyA, enemyB, 6, shot, 7,
                                             8, effect, 9, 10, 2}));
    // The back links agree with the forward ones.
    const std::vector<int> order = ListOrder();
    // Starts at 1 because the head has no predecessor in the vector; its back link points to
    // itself.
    for (size_t i = 1; i < order.size(); ++i) {
        EXPECT_EQ(Get(attr::prev, order[i]), order[i - 1]) << "node " << order[i];
    }
}

TEST_F(LifecycleTest, CreationFillsInTheEntityAndLeavesTheRestZero) {
    const int id = CreateEntity(-3, 7, 12, 2600, type::bomb);
    EXPECT_EQ(Get(attr::type, id), type::bomb);
    EXPECT_EQ(Get(attr::x, id), -3);
    EXPECT_EQ(Get(attr::y, id), 7);
    // The fine position holds 256 units to the pixel, sign included: -3 * 256 = -768 and 7 * 256 =
    // 1792.
    EXPECT_EQ(Get(attr::fx, id), -768);
    EXPECT_EQ(Get(attr::fy, id), 1792);
    EXPECT_EQ(Get(attr::layer, id), 12);
    EXPECT_EQ(Get(attr::image, id), 2600);
    EXPECT_EQ(Get(attr::colour, id), -1);
    EXPECT_EQ(Get(attr::scale, id), 1000);
    // Attributes that creation writes itself. An attribute creation starts to fill in must be
    // added here, or the loop below reports it as not zero.
    const int given[] = {attr::type,  attr::prev,   attr::next,  attr::x,
                         attr::y,     attr::fx,     attr::fy,    attr::layer,
                         attr::image, attr::colour, attr::scale, attr::serial};
    for (int a = 0; a < attr::count; ++a) {
        bool isGiven = false;
        for (int g : given)
            isGiven |= g == a;
        if (!isGiven) {
            EXPECT_EQ(Get(a, id), 0) << "attribute " << a;
        }
    }
}

// A full turn is 216000 units, so 54000 is a quarter turn, which points down the screen as y
// grows. Speed 100 gives a vy of 99 and not 100 because the integer arithmetic loses the last
// unit. The angle starts equal to the heading.
TEST_F(LifecycleTest, AMovingEntityTakesItsVelocityFromHeadingAndSpeed) {
    const int id = CreateMovingEffect(10, 20, 3, 300, 54000, 100);
    EXPECT_EQ(Get(attr::vx, id), 0);
    EXPECT_EQ(Get(attr::vy, id), 99);
    EXPECT_EQ(Get(attr::heading, id), 54000);
    EXPECT_EQ(Get(attr::angle, id), 54000);
    EXPECT_EQ(Get(attr::speed, id), 100);
    EXPECT_EQ(Get(attr::fx, id), 2560);
    EXPECT_EQ(Get(attr::type, id), type::effect);
}

// Behaviours create entities while the walk relies on Current, so the creating functions must
// leave it alone, also when they fail.
TEST_F(LifecycleTest, CreationLeavesTheCurrentEntityAsItWas) {
    const int mine = CreateEntity(0, 0, 0, 0, type::gunner);
    SetCurrent(mine);
    CreateEffect(0, 0, 0, 0);
    EXPECT_EQ(Current(), mine);
    behaviour::SpawnShot(0, 0, 0, 100, 2);
    SpawnSparkBurst(0, 0, 0, 0, 3, 100);
    EXPECT_EQ(Current(), mine);
    // Marks the remaining free slots as used without linking them into the list, so the next
    // creation has to return -1.
    scene::FillTableExcept(0);
    EXPECT_EQ(CreateMovingEffect(0, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(Current(), mine);
}

TEST_F(LifecycleTest, RemovingAnEntityClosesTheGapAndFreesTheSlot) {
    const int a = CreateEffect(0, 0, 0, 0);
    const int b = CreateEffect(0, 0, 0, 0);
    const int c = CreateEffect(0, 0, 0, 0);
    // Gives the slot a value that creation would not have left there, so the zero check below
    // proves that removal clears it.
    Set(attr::hp, b, 50);
    RemoveEntity(b);
    // The middle one of three is removed, so both neighbours' links have to be joined.
    EXPECT_EQ(Entities(), (std::vector<int>{a, c}));
    for (int attrIndex = 0; attrIndex < attr::count; ++attrIndex) {
        EXPECT_EQ(Get(attrIndex, b), 0) << "attribute " << attrIndex;
    }
}

TEST_F(LifecycleTest, RemovingAFreeSlotLeavesTheListAlone) {
    const int a = CreateEffect(0, 0, 0, 0);
    const std::vector<int> before = ListOrder();
    // Both ids lie above the only slot in use, so neither is in the list and there is nothing to
    // unlink.
    RemoveEntity(a + 1);
    RemoveEntity(a + 500);
    EXPECT_EQ(ListOrder(), before);
}

TEST_F(LifecycleTest, ClearPlayfieldKeepsKindOneMarkersAndPersistentEntities) {
    const int game = CreateEntity(100, 720, 0, 7, type::game);
    const int backdrop = CreateEntity(0, 0, 0, 7, type::backdrop);
    CreateEntity(0, 0, 0, 8, type::gunner);
    CreateEntity(0, 0, 0, 9, type::mothership1);
    const int kept = CreateEntity(0, 0, 0, 9, type::wreck);
    // The flag alone saves this wreck; the mothership without it is removed.
    Set(attr::flags, kept, flag::persistent);
    CreateEntity(0, 0, 0, 0, 0x50000000);
    const int shot = behaviour::SpawnShot(0, 0, 0, 0, 0);
    const int fade = CreateEffect(0, 0, 0, 300);
    // Books actions on an entity that survives the clear, so the count of 0 below shows that
    // bookings are dropped for survivors too.
    FadeOutAndKill(game, 5, 10);
    // A failed creation gives -1, which must not be used as an id in the checks below.
    ASSERT_GT(shot, 0);
    ASSERT_GT(fade, 0);

    ClearPlayfield();
    EXPECT_EQ(Entities(), (std::vector<int>{game, backdrop, kept}));
    // Ten sentinels and markers plus the three survivors.
    EXPECT_EQ(ListOrder().size(), 10u + 3u);
    EXPECT_EQ(BookedActionCount(), 0);
    EXPECT_EQ(Get(attr::type, shot), 0);
}

// Two neighbouring drones make the clear continue past an entity it has just removed, while the
// player before them and the shot after them show that it stops at the segment's ends.
TEST_F(LifecycleTest, ClearKindTouchesOnlyItsOwnSegment) {
    const int player = CreateEntity(0, 0, 0, 0, type::beamer);
    CreateEntity(0, 0, 0, 0, type::drone);
    CreateEntity(0, 0, 0, 0, type::drone);
    const int shot = CreateEntity(0, 0, 0, 0, type::shot);
    ClearKind(kind::enemy);
    EXPECT_EQ(Entities(), (std::vector<int>{player, shot}));
}

TEST_F(LifecycleTest, ChildLinksReadBackUntilEitherSideGoes) {
    const int parent = CreateEntity(0, 0, 0, 9, type::mothership2);
    const int child = CreateEntity(0, 0, 0, 0, type::claw);
    EXPECT_EQ(LinkChild(child, parent, 0), 0);
    EXPECT_EQ(GetChild(parent, 0), child);
    EXPECT_EQ(GetParent(child), parent);
    // A role that was never linked reads 0, which serves as "no entity".
    EXPECT_EQ(GetChild(parent, 1), 0);

    // The claw grabs the planet and changes its type word: the role no longer names it.
    Set(attr::type, child, type::clawGrabbed);
    EXPECT_EQ(GetChild(parent, 0), 0);
    // Linking again under the same role makes the child readable with its new type word, so code
    // that changes a linked child's type has to repeat the link.
    LinkChild(child, parent, 0);
    EXPECT_EQ(GetChild(parent, 0), child);

    RemoveEntity(child);
    EXPECT_EQ(GetChild(parent, 0), 0);
}

// The new mothership has the same id and the same type as the old one, so only the serial tells
// them apart. Without that comparison the claw would adopt a stranger as its parent.
TEST_F(LifecycleTest, AParentWhoseSlotWasReusedIsGone) {
    const int parent = CreateEntity(0, 0, 0, 0, type::mothership1);
    const int child = CreateEntity(0, 0, 0, 0, type::claw);
    LinkChild(child, parent, 0);
    RemoveEntity(parent);
    // Points the allocator at the freed slot so that the next creation takes it; the assertion
    // after it confirms the reuse.
    SetAllocationCursor(parent);
    ASSERT_EQ(CreateEntity(0, 0, 0, 0, type::mothership1), parent);
    EXPECT_EQ(GetParent(child), 0);
    EXPECT_EQ(GetParent(parent), 0);  // never linked
}

// The mirror case: id and type word both match what the parent linked, so GetChild must also
// notice that the entity is a newer one.
TEST_F(LifecycleTest, AChildWhoseSlotWasReusedIsGone) {
    const int parent = CreateEntity(0, 0, 0, 0, type::mothership1);
    const int child = CreateEntity(0, 0, 0, 0, type::claw);
    LinkChild(child, parent, 0);
    RemoveEntity(child);
    SetAllocationCursor(child);
    ASSERT_EQ(CreateEntity(0, 0, 0, 0, type::claw), child);
    EXPECT_EQ(GetChild(parent, 0), 0);
}

// Unlinking clears the parent's role and the child's parent and serial, but touches the child only
// while the link still holds. In the second half, role 2 of the game entity names a slot that now
// holds a claw linked to another parent, and that link must survive.
TEST_F(LifecycleTest, UnlinkChildClearsBothSidesOfAValidLinkOnly) {
    const int game = CreateEntity(0, 0, 0, 0, type::game);
    const int gunner = CreateEntity(0, 0, 0, 8, type::gunner);
    LinkChild(gunner, game, 1);
    UnlinkChild(game, 1);
    EXPECT_EQ(GetChild(game, 1), 0);
    EXPECT_EQ(Get(attr::child1, game), 0);
    EXPECT_EQ(Get(attr::parent, gunner), 0);
    EXPECT_EQ(Get(attr::parentSerial, gunner), 0);

    // A stale role: the entity now in the slot belongs to another parent and keeps it.
    const int other = CreateEntity(0, 0, 0, 0, type::mothership3);
    LinkChild(gunner, game, 2);
    RemoveEntity(gunner);
    SetAllocationCursor(gunner);
    ASSERT_EQ(CreateEntity(0, 0, 0, 0, type::claw), gunner);
    LinkChild(gunner, other, 0);
    UnlinkChild(game, 2);
    EXPECT_EQ(GetParent(gunner), other);
    EXPECT_EQ(GetChild(other, 0), gunner);
}

// The random numbers a seed gives, drawn again for comparison.
std::vector<int32_t> Draws(uint32_t seed, const std::vector<int32_t>& maxima) {
    // Leaves the shared generator advanced by one draw per maximum, so callers seed again before
    // running the code they compare with.
    mathx::SeedRandom(seed);
    std::vector<int32_t> out;
    for (int32_t m : maxima)
        out.push_back(mathx::Random(m));
    return out;
}

// One draw sets the start heading, then each spark draws its own angle: four draws for three
// sparks. Headings lie 216000 / 3 = 72000 apart and are not wrapped; a start of 200000 would give
// the third spark 344000.
TEST_F(LifecycleTest, ARingSpreadsItsSparksEvenlyFromARandomStart) {
    const std::vector<int32_t> expected = Draws(7, {216000, 216000, 216000, 216000});
    mathx::SeedRandom(7);
    SpawnSparkRing(50, 60, 20, 0x2000380, 3, 500);
    const std::vector<int> sparks = Entities();
    ASSERT_EQ(sparks.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Get(attr::heading, sparks[i]), expected[0] + 72000 * i);
        EXPECT_EQ(Get(attr::angle, sparks[i]), expected[1 + i]);  // drawn after the heading
        EXPECT_EQ(Get(attr::speed, sparks[i]), 500);
        EXPECT_EQ(Get(attr::scale, sparks[i]), 1000);
    }
}

// Neither a count of 0 nor a negative one may draw even the start heading, since an extra draw
// would shift the later random values of a seeded run.
TEST_F(LifecycleTest, AnEmptyRingDrawsNoRandomNumber) {
    const int32_t first = Draws(7, {216000})[0];
    mathx::SeedRandom(7);
    SpawnSparkRing(0, 0, 0, 0, 0, 500);
    SpawnSparkRing(0, 0, 0, 0, -2, 500);
    EXPECT_EQ(mathx::Random(216000), first);
    EXPECT_TRUE(Entities().empty());
}

// Each spark uses four draws in a fixed order: scale, speed, heading, then the angle drawn once it
// is made. The second spark therefore begins at d[4]. Scale runs upward from 1000 and speed upward
// from the given 400.
TEST_F(LifecycleTest, ABurstDrawsScaleSpeedAndHeadingForEachSpark) {
    const std::vector<int32_t> d = Draws(3, {1000, 400, 216000, 216000, 1000, 400, 216000});
    mathx::SeedRandom(3);
    SpawnSparkBurst(0, 0, 0, 0, 2, 400);
    const std::vector<int> sparks = Entities();
    ASSERT_EQ(sparks.size(), 2u);
    EXPECT_EQ(Get(attr::scale, sparks[0]), 1000 + d[0]);
    EXPECT_EQ(Get(attr::speed, sparks[0]), 400 + d[1]);
    EXPECT_EQ(Get(attr::heading, sparks[0]), d[2]);
    EXPECT_EQ(Get(attr::angle, sparks[0]), d[3]);
    EXPECT_EQ(Get(attr::scale, sparks[1]), 1000 + d[4]);
    EXPECT_EQ(Get(attr::heading, sparks[1]), d[6]);
}

// The burst draws scale, speed and heading before it tries to create, so two failed sparks still
// use 2 * 3 = 6 numbers and the next draw is d[6]. The angle is skipped because it is drawn only
// for a spark that exists.
TEST_F(LifecycleTest, ABurstIntoAFullTableStillDrawsItsNumbers) {
    const std::vector<int32_t> d = Draws(3, {1000, 400, 216000, 1000, 400, 216000, 99});
    scene::FillTableExcept(0);
    mathx::SeedRandom(3);
    SpawnSparkBurst(0, 0, 0, 0, 2, 400);
    EXPECT_EQ(mathx::Random(99), d[6]);
    // A spark or shot that was not made draws nothing.
    mathx::SeedRandom(3);
    EXPECT_EQ(SpawnSpark(0, 0, 0, 0, 0, 100, 1000), -1);
    EXPECT_EQ(behaviour::SpawnShot(0, 0, 0, 100, 2), -1);
    EXPECT_EQ(mathx::Random(1000), d[0]);
    EXPECT_EQ(BookedActionCount(), 0);
}

// Two actions are booked, one for the fade and one for the kill. Alpha is 255 after seven frames
// and 223 after the eighth; the spark still exists after 7 + 1 + 7 = 15 frames and is gone after
// the sixteenth, with no booking left.
TEST_F(LifecycleTest, ASparkAnimatesFadesFromItsEighthFrameAndDiesAtItsSixteenth) {
    const int spark = SpawnSpark(100, 100, 24, 0x2000380, 0, 0, 1500);
    EXPECT_EQ(Get(attr::flags, spark), flag::offscreenKill | flag::animated);
    EXPECT_EQ(Get(attr::scale, spark), 1500);
    EXPECT_EQ(BookedActionCount(), 2);
    scene::Frames(7);
    EXPECT_EQ(scene::Alpha(spark), 255);
    scene::Frame();
    EXPECT_EQ(scene::Alpha(spark), 255 - 32);
    scene::Frames(7);
    EXPECT_EQ(Get(attr::type, spark), type::effect);
    scene::Frame();
    EXPECT_EQ(Get(attr::type, spark), 0);
    EXPECT_EQ(BookedActionCount(), 0);
}

TEST_F(LifecycleTest, ShotTypesSetTheirDamageClassesAndLayer) {
    const struct {
        // The colour -128 is 0xFFFFFF80, whose low byte, the one scene::Alpha reads, is 128; -1
        // gives 255.
        int32_t shotType, layer, hp, flags, colour, spin;
    } cases[] = {
        {0, 7, 80, flag::offscreenKill | flag::hitByClassB, -128, 0},
        {1, 7, 0, flag::offscreenKill | flag::hitByClassB, -1, 0},
        {2, 7, 30, flag::offscreenKill | flag::hitByClassA | flag::hitByClassB, -1, 12000},
        {36, 28, 30, flag::offscreenKill | flag::hitByClassA, -1, 0},
        {40, 28, 30, flag::offscreenKill | flag::hitByClassA, -1, 0},
    };
    for (const auto& c : cases) {
        const int id = behaviour::SpawnShot(100, 600, 162000, 8000, c.shotType);
        ASSERT_GT(id, 0);
        EXPECT_EQ(Get(attr::type, id), type::shot) << c.shotType;
        EXPECT_EQ(Get(attr::layer, id), c.layer) << c.shotType;
        EXPECT_EQ(Get(attr::hp, id), c.hp) << c.shotType;
        EXPECT_EQ(Get(attr::radius, id), 16) << c.shotType;
        EXPECT_EQ(Get(attr::flags, id), c.flags) << c.shotType;
        EXPECT_EQ(Get(attr::colour, id), c.colour) << c.shotType;
        EXPECT_EQ(Get(attr::spin, id), c.spin) << c.shotType;
        EXPECT_EQ(Get(attr::value, id), c.shotType);
        // The shot type picks the image: type 36 gives 2560 + 36 = 2596, combined with the high
        // bit.
        EXPECT_EQ(Get(attr::image, id), (2560 + c.shotType) | 0x2000000) << c.shotType;
        EXPECT_EQ(Get(attr::vy, id), mathx::PolarToXY(162000, 8000).y) << c.shotType;
    }
}

// The drawn number goes to the angle only; the heading stays as given, so the random look does not
// change the flight path.
TEST_F(LifecycleTest, TheBeamsAngleIsDrawnAfterItIsMade) {
    const int32_t first = Draws(11, {216000})[0];
    mathx::SeedRandom(11);
    const int beam = behaviour::SpawnShot(100, 600, 162000, 6400, 2);
    EXPECT_EQ(Get(attr::angle, beam), first);
    EXPECT_EQ(Get(attr::heading, beam), 162000);
}

// Alpha starts at 255 and loses 8 a frame: 247 after one frame and 255 - 31 * 8 = 7 after 31. The
// next step stops at 0 instead of wrapping to a bright value, and the entity lasts one more frame
// before the kill.
TEST_F(LifecycleTest, TheScreenFadeFallsByEightAFrameAndGoesInTheThirtyThirdFrame) {
    behaviour::SpawnScreenFade();
    const std::vector<int> made = Entities();
    ASSERT_EQ(made.size(), 1u);
    const int fade = made[0];
    EXPECT_EQ(Get(attr::x, fade), 512);
    EXPECT_EQ(Get(attr::y, fade), 384);
    EXPECT_EQ(Get(attr::layer, fade), 31);
    EXPECT_EQ(Get(attr::image, fade), 8191);
    EXPECT_EQ(BookedActionCount(), 2);
    scene::Frame();
    EXPECT_EQ(scene::Alpha(fade), 247);
    scene::Frames(30);
    EXPECT_EQ(scene::Alpha(fade), 7);
    scene::Frame();
    EXPECT_EQ(scene::Alpha(fade), 0);
    EXPECT_EQ(Get(attr::type, fade), type::effect);
    scene::Frame();
    EXPECT_EQ(Get(attr::type, fade), 0);
    EXPECT_EQ(BookedActionCount(), 0);
}

}  // namespace
