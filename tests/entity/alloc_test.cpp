// SPDX-License-Identifier: MIT
// Frames of a busy playfield must not touch the heap: every allocation in this program is
// counted while the frames run.
#include <gtest/gtest.h>

#include "behaviour/attributes.h"
#include "behaviour/spawn.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/queries.h"
#include "entity/table.h"
#include "entity/update.h"
#include "mathx/random.h"
#include "support/alloc_counter.h"

namespace {

using namespace entity;

int drawCalls = 0;

// The gunner fires a pair every few frames and the enemies drift and burst; shots look for
// targets; the state machine books fades and sparks.
void Gunner() {
    if (GetCur(attr::age) % 3 == 0) {
        behaviour::SpawnShot(GetCur(attr::x) - 8, GetCur(attr::y), 162000 - 3000, 8000, 0);
        behaviour::SpawnShot(GetCur(attr::x) + 8, GetCur(attr::y), 162000 + 3000, 8000, 0);
    }
}

void Enemy() {
    if (GetCur(attr::hp) <= 0) {
        SpawnSparkBurst(GetCur(attr::x), GetCur(attr::y), 24, 0x2000380, 6, 300);
        SetFlagsCur(flag::kill);
    }
}

void Shot() {
    const int target =
        HitTest(GetCur(attr::x), GetCur(attr::y), GetCur(attr::radius), flag::hitByClassB, 3);
    if (target > 0) {
        Set(attr::hp, target, Get(attr::hp, target) - GetCur(attr::hp));
        SetFlagsCur(flag::kill);
    }
}

void GameState() {
    const int32_t t = GetGame(attr::age);
    if (t % 20 == 0) {
        const int e = CreateEntity(20 + mathx::Random(160), 40, 9, 0x900, type::drone);
        if (e > 0) {
            Set(attr::hp, e, 160);
            Set(attr::radius, e, 16);
            Set(attr::flags, e, flag::hitByClassB | flag::countsAsEnemy);
            ScheduleAction(e, ActSetVelocity, 0, 30, mathx::Random(200) - 100, 64);
            ScheduleAction(e, ActStepAttribute, 0, 600, attr::angle, 3);
        }
    }
    if (t % 45 == 0) {
        const int banner = CreateEffect(100, 300, 30, 3);
        FadeIn(banner, 0, 16);
        FadeOutAndKill(banner, 40, 16);
        SpawnSparkRing(100, 360, 24, 0x2000380, 24, 400);
    }
    if (CountFlagged(flag::countsAsEnemy) > 40) SetGame(attr::waveIndex, 1);
}

void Draw() {
    ++drawCalls;
}

int32_t Animate(int32_t word, int32_t age) {
    return age % 4 == 3 ? word + 1 : word;
}

TEST(FrameAllocations, ABusyPlayfieldRunsThousandsOfFramesWithoutTheHeap) {
    ResetEntities();
    SetBehaviour(kind::player, Gunner);
    SetBehaviour(kind::enemy, Enemy);
    SetBehaviour(kind::shot, Shot);
    SetGameStateRoutine(GameState);
    SetDefaultDrawRoutine(Draw);
    SetDrawRoutine(3, Draw);
    SetAnimationStep(Animate);
    mathx::SeedRandom(0);
    SetGameEntityId(CreateEntity(100, 720, 0, 7, type::game));
    CreateEntity(100, 600, 0, 8, type::gunner);
    behaviour::SpawnScreenFade();

    testsupport::StartCountingAllocations();
    int peak = 0;
    for (int frame = 0; frame < 5000; ++frame) {
        UpdateEntities();
        RunActions();
        const int live = CountFlagged(-1);  // shots, sparks and enemies
        if (live > peak) peak = live;
    }
    EXPECT_EQ(testsupport::StopCountingAllocations(), 0);
    // The scene really was busy.
    EXPECT_GT(drawCalls, 100000);
    EXPECT_GT(peak, 50);
    // The counter itself works, so the 0 above means something.
    EXPECT_TRUE(testsupport::CounterSeesAllocations());
}

}  // namespace
