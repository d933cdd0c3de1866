// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "behaviour/spawn.h"
#include "mathx/angle.h"
#include "scene.h"

using namespace entity;
using scene::Frame;

namespace {

// What the routines saw, in order.
std::vector<int> behaved;
std::vector<std::pair<int, int>> drawn;  // (routine, entity); routine 0 is the default
// The (image word, age) pairs that Step received, in call order.
std::vector<std::pair<int32_t, int32_t>> stepped;
int gameStateRuns = 0;
// The id KillTheTarget will flag; a test sets it before running the frame.
int killTarget = 0;
// The id of the latest spark made by the state machine routine.
int spawned = 0;

// Behaviours take no argument; the walk makes an entity current before calling its behaviour,
// which is how the id is known here.
void Record() {
    behaved.push_back(Current());
}
// A draw routine gets no argument either, so its number is built in at compile time and tells the
// installed routines apart in the record.
template <int routine>
void DrawWith() {
    drawn.emplace_back(routine, Current());
}

// The recorders above are globals shared by the tests in this process, so they are emptied before
// each one. The base SetUp has to be called explicitly, since this override replaces it and the
// table would otherwise keep the last test's entities.
class UpdateTest : public scene::Table {
  protected:
    void SetUp() override {
        scene::Table::SetUp();
        behaved.clear();
        drawn.clear();
        stepped.clear();
        gameStateRuns = 0;
        killTarget = 0;
        spawned = 0;
    }
};

// Velocity is added to the fine position, and x is that divided by 256, rounded toward zero: -384
// gives -1, where rounding down would give -2. The fraction is kept, so two steps of 384 make 768
// and x is 3, not 2.
TEST_F(UpdateTest, MotionRoundsTowardZeroAndLeavesRestingComponentsAlone) {
    const struct {
        int32_t vx, frames, fx, x;
    } cases[] = {{384, 1, 384, 1},    {384, 2, 768, 3},    {-384, 1, -384, -1},
                 {-384, 2, -768, -3}, {-300, 1, -300, -1}, {255, 1, 255, 0}};
    for (const auto& c : cases) {
        ResetEntities();
        const int id = CreateEffect(0, 100, 0, 0);
        Set(attr::vx, id, c.vx);
        scene::Frames(c.frames);
        EXPECT_EQ(Get(attr::fx, id), c.fx) << c.vx << " x" << c.frames;
        EXPECT_EQ(Get(attr::x, id), c.x) << c.vx << " x" << c.frames;
    }

    ResetEntities();
    const int still = CreateEffect(5, 100, 0, 0);
    // Deliberately disagrees with x, since 4000 / 256 would be 15. With no velocity the component
    // is not recomputed, so x stays 5.
    Set(attr::fx, still, 4000);
    Frame();
    EXPECT_EQ(Get(attr::x, still), 5);
    EXPECT_EQ(Get(attr::fx, still), 4000);
}

// After three frames: speed 64 + 3 * 2 = 70, heading 1000 - 3 * 10 = 970, angle 1000 + 3 * 12000 =
// 37000, and z = 3 * 512 / 256 = 6. The angle starts from the heading but then turns by spin
// alone.
TEST_F(UpdateTest, RatesAddToSpeedHeadingAndAngle) {
    const int id = CreateMovingEffect(50, 50, 0, 0, 1000, 64);
    Set(attr::accel, id, 2);
    Set(attr::turn, id, -10);
    Set(attr::spin, id, 12000);
    Set(attr::vz, id, 512);
    scene::Frames(3);
    EXPECT_EQ(Get(attr::speed, id), 70);
    EXPECT_EQ(Get(attr::heading, id), 970);
    EXPECT_EQ(Get(attr::angle, id), 1000 + 36000);
    EXPECT_EQ(Get(attr::z, id), 6);
}

// The flag stops movement and spin, but the age still counts, so whatever depends on age goes on.
TEST_F(UpdateTest, NoMotionHoldsEverythingStill) {
    const int id = CreateMovingEffect(50, 50, 0, 0, 0, 1000);
    Set(attr::spin, id, 5);
    Set(attr::flags, id, flag::noMotion);
    scene::Frames(4);
    EXPECT_EQ(Get(attr::x, id), 50);
    EXPECT_EQ(Get(attr::fx, id), 50 * 256);
    EXPECT_EQ(Get(attr::angle, id), 0);
    EXPECT_EQ(Get(attr::age, id), 4);
}

// Entities are created out of order to show that the list decides the sequence. The tail sentinel,
// 2, is absent from the record because the walk stops before it.
TEST_F(UpdateTest, BehavioursRunInKindOrderThenCreationOrder) {
    for (int k = 0; k < kind::count; ++k)
        SetBehaviour(k, Record);
    const int enemy = CreateEntity(0, 0, 0, 0, type::drone);
    const int effect = CreateEffect(0, 0, 0, 0);
    const int player = CreateEntity(0, 0, 0, 0, type::gunner);
    const int enemy2 = CreateEntity(0, 0, 0, 0, type::mothership1);
    const int shot = CreateEntity(0, 0, 0, 0, type::shot);
    const int game = CreateEntity(0, 0, 0, 0, type::game);
    Frame();
    // Sentinels and markers are walked as kind 7.
    EXPECT_EQ(behaved, (std::vector<int>{1, 3, game, 4, player, 5, enemy, enemy2, 6, shot, 7, 8,
                                         effect, 9, 10}));
    EXPECT_EQ(Current(), MarkerOf(kind::marker));
}

TEST_F(UpdateTest, OnlyTheEntitysKindBehaviourRuns) {
    SetBehaviour(kind::enemy, Record);
    CreateEntity(0, 0, 0, 0, type::gunner);
    const int enemy = CreateEntity(0, 0, 0, 0, type::bomb);
    CreateEffect(0, 0, 0, 0);
    Frame();
    EXPECT_EQ(behaved, std::vector<int>{enemy});
}

// A small image value selects an installed routine, and one without a routine, such as 100, draws
// nothing rather than using the default. The value 128 goes to the default routine. Zero and
// negative values draw nothing, and neither does an entity with the noDrawRoutine flag.
TEST_F(UpdateTest, ImageValuesPickTheDrawRoutine) {
    SetDrawRoutine(7, DrawWith<7>);
    SetDrawRoutine(9, DrawWith<9>);
    SetDefaultDrawRoutine(DrawWith<0>);
    const int backdrop = CreateEffect(0, 0, 0, 7);
    CreateEffect(0, 0, 0, 100);  // no routine there
    const int image = CreateEffect(0, 0, 0, 128);
    CreateEffect(0, 0, 0, 0);
    CreateEffect(0, 0, 0, -5);
    const int mothership = CreateEffect(0, 0, 0, 9);
    const int hidden = CreateEffect(0, 0, 0, 9);
    Set(attr::flags, hidden, flag::noDrawRoutine);
    Frame();
    EXPECT_EQ(drawn,
              (std::vector<std::pair<int, int>>{{7, backdrop}, {0, image}, {9, mothership}}));
}

// The bounds are inclusive: x may be -8 to 208 and y may reach 728, while one pixel further
// removes the entity. The removal comes before drawing, so the draw record stays empty in those
// cases.
TEST_F(UpdateTest, AnEntityThatStraysOffThePlayfieldGoesBeforeItIsDrawn) {
    SetDefaultDrawRoutine(DrawWith<0>);
    const struct {
        int32_t x, y;
        bool stays;
    } cases[] = {{-8, 100, true},  {-9, 100, false}, {208, 100, true}, {209, 100, false},
                 {100, -9, false}, {100, 728, true}, {100, 729, false}};
    for (const auto& c : cases) {
        ResetEntities();
        drawn.clear();
        const int id = CreateEffect(c.x, c.y, 0, 300);
        Set(attr::flags, id, flag::offscreenKill);
        Frame();
        EXPECT_EQ(Get(attr::type, id) != 0, c.stays) << c.x << "," << c.y;
        EXPECT_EQ(drawn.size(), c.stays ? 1u : 0u) << c.x << "," << c.y;
    }
    // Without the flag an entity may be anywhere.
    ResetEntities();
    const int far = CreateEffect(-500, 100, 0, 300);
    Frame();
    EXPECT_EQ(Get(attr::type, far), type::effect);
}

// Only sets the flag; the removal is left to the update that called this behaviour.
void KillSelf() {
    SetFlagsCur(flag::kill);
    behaved.push_back(Current());
}

TEST_F(UpdateTest, AnEntityThatKillsItselfIsGoneWithinItsOwnUpdate) {
    SetBehaviour(kind::enemy, KillSelf);
    SetDefaultDrawRoutine(DrawWith<0>);
    const int enemy = CreateEntity(0, 0, 0, 300, type::drone);
    const int after = CreateEffect(0, 0, 0, 300);
    // Gives the enemy a pending booking, so the count of 0 below shows that removal cancels it. A
    // booking left behind could act on the slot's next owner.
    ScheduleAction(enemy, ActAddScale, 5, 10, 1);
    Frame();
    EXPECT_EQ(Get(attr::type, enemy), 0);
    EXPECT_EQ(Get(attr::age, enemy), 0);
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{0, after}}));
    EXPECT_EQ(BookedActionCount(), 0);
    EXPECT_EQ(Get(attr::age, after), 1);  // the walk went on past the removed entity
}

// Unlike the flag, this action takes effect during the call, so the slot is already cleared when
// the behaviour returns to the update.
void KillSelfAtOnce() {
    behaved.push_back(Current());
    ScheduleAction(Current(), ActKill, -1);
}

TEST_F(UpdateTest, AnEntityKilledByAnImmediateActionLeavesAClearSlot) {
    SetBehaviour(kind::enemy, KillSelfAtOnce);
    SetDefaultDrawRoutine(DrawWith<0>);
    const int enemy = CreateEntity(0, 0, 0, 300, type::drone);
    const int after = CreateEffect(0, 0, 0, 300);
    Frame();
    // An update that went on with the removed entity, for instance by raising its age, would leave
    // a value in the free slot for the next owner.
    for (int a = 0; a < attr::count; ++a)
        EXPECT_EQ(Get(a, enemy), 0) << "attribute " << a;
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{0, after}}));
    EXPECT_EQ(scene::Entities(), std::vector<int>{after});
}

void KillTheTarget() {
    behaved.push_back(Current());
    SetFlags(flag::kill, killTarget);
}

// Players are walked before enemies, so the drone is flagged before its turn and removed at the
// start of it. The velocity, image and behaviour are there to give it something it must not do.
TEST_F(UpdateTest, AnEntityKilledLaterInTheListNeitherMovesNorActsNorDraws) {
    SetBehaviour(kind::player, KillTheTarget);
    SetBehaviour(kind::enemy, Record);
    SetDefaultDrawRoutine(DrawWith<0>);
    CreateEntity(0, 0, 0, 0, type::gunner);
    killTarget = CreateEntity(10, 10, 0, 300, type::drone);
    Set(attr::vx, killTarget, 256);
    Frame();
    EXPECT_EQ(Get(attr::type, killTarget), 0);
    EXPECT_EQ(behaved.size(), 1u);  // only the gunner acted
    EXPECT_TRUE(drawn.empty());
}

// The gunner's turn is over when the drone flags it, so it has completed this frame with an age of
// 1 and is removed at its turn in the next.
TEST_F(UpdateTest, AnEntityKilledEarlierInTheListGoesInTheNextFrame) {
    SetBehaviour(kind::enemy, KillTheTarget);
    killTarget = CreateEntity(10, 10, 0, 0, type::gunner);
    CreateEntity(0, 0, 0, 0, type::drone);
    Frame();
    EXPECT_EQ(Get(attr::type, killTarget), type::gunner);
    EXPECT_EQ(Get(attr::age, killTarget), 1);
    Frame();
    EXPECT_EQ(Get(attr::type, killTarget), 0);
}

// Returns a changed word so that the test can see the result being stored as the new image.
int32_t Step(int32_t word, int32_t age) {
    stepped.emplace_back(word, age);
    return word + 1;
}

// The first call gets age 0, and the second gets the word 1001 that the first returned. Entities
// without the animated flag never reach the step, and with no step installed the image stays as it
// is.
TEST_F(UpdateTest, AnimationStepsWithTheAgeBeforeTheFramesIncrement) {
    SetAnimationStep(Step);
    const int animated = CreateEffect(0, 0, 0, 1000);
    Set(attr::flags, animated, flag::animated);
    const int plain = CreateEffect(0, 0, 0, 2000);
    scene::Frames(2);
    EXPECT_EQ(stepped, (std::vector<std::pair<int32_t, int32_t>>{{1000, 0}, {1001, 1}}));
    EXPECT_EQ(Get(attr::image, animated), 1002);
    EXPECT_EQ(Get(attr::image, plain), 2000);

    SetAnimationStep(nullptr);
    Frame();
    EXPECT_EQ(Get(attr::image, animated), 1002);
}

void FireShot() {
    behaviour::SpawnShot(GetCur(attr::x), GetCur(attr::y), 162000, 8000, 0);
}
// Remembers the spark's id, since the routine has no other way to hand it to the test.
void SparkFromTheStateMachine() {
    ++gameStateRuns;
    spawned = SpawnSpark(100, 100, 0, 0, 0, 0, 1000);
}

// Shots come after players in the list, so the walk reaches the new shot in the same frame: it
// ages to 1 and moves once from y 600. The spark is made after the walk and keeps age 0 until the
// next frame.
TEST_F(UpdateTest, AShotFiredByAPlayerUnitMovesInTheFrameItIsFired) {
    SetBehaviour(kind::player, FireShot);
    SetGameStateRoutine(SparkFromTheStateMachine);
    SetGameEntityId(CreateEntity(100, 720, 0, 0, type::game));
    CreateEntity(100, 600, 0, 0, type::gunner);
    Frame();
    const std::vector<int> all = scene::Entities();
    ASSERT_EQ(all.size(), 4u);  // game, gunner, shot, spark
    const int shot = all[2];
    EXPECT_EQ(Get(attr::type, shot), type::shot);
    EXPECT_EQ(Get(attr::age, shot), 1);
    EXPECT_EQ(Get(attr::y, shot), (600 * 256 + mathx::PolarToXY(162000, 8000).y) / 256);
    EXPECT_EQ(Get(attr::age, spawned), 0);
}

// Writes -1, which is no entity's id, so a state run can be placed among the recorded behaviours.
void CountStateRuns() {
    ++gameStateRuns;
    behaved.push_back(-1);
}

TEST_F(UpdateTest, TheStateMachineRunsAfterTheWalkOnlyForALiveGameEntity) {
    SetGameStateRoutine(CountStateRuns);
    SetBehaviour(kind::effect, Record);
    const int game = CreateEntity(100, 720, 0, 0, type::game);
    const int backdrop = CreateEntity(0, 0, 0, 7, type::backdrop);
    CreateEffect(0, 0, 0, 0);

    Frame();  // no game entity yet
    EXPECT_EQ(gameStateRuns, 0);
    SetGameEntityId(game);
    Frame();
    EXPECT_EQ(gameStateRuns, 1);
    EXPECT_EQ(behaved.back(), -1);
    // A live entity of another type: the id alone is not enough, the type must be that of the game
    // entity.
    SetGameEntityId(backdrop);
    Frame();
    SetGameEntityId(-1);  // a failed creation
    Frame();
    EXPECT_EQ(gameStateRuns, 1);
}

void KillTheGameEntity() {
    SetFlags(flag::kill, GameEntityId());
}

// The flag does not stop the state run in the frame it is set, because the entity is still in its
// slot when the walk ends. In the second frame the walk removes it first, and the remembered id
// then leads to an empty slot, so the run count stays at 1.
TEST_F(UpdateTest, AGameEntityRemovedDuringTheWalkGetsNoStateRun) {
    SetGameStateRoutine(CountStateRuns);
    SetBehaviour(kind::player, KillTheGameEntity);
    const int game = CreateEntity(100, 720, 0, 0, type::game);
    SetGameEntityId(game);
    CreateEntity(0, 0, 0, 0, type::gunner);
    Frame();  // the game entity was walked before the gunner flagged it
    EXPECT_EQ(gameStateRuns, 1);
    Frame();  // removed at the start of this walk
    EXPECT_EQ(Get(attr::type, game), 0);
    EXPECT_EQ(gameStateRuns, 1);
}

}  // namespace
