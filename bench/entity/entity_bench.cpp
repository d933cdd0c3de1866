// SPDX-License-Identifier: MIT
// The frame's entity work at its worst: every slot in use, and the allocator on a nearly full
// table.
#include <benchmark/benchmark.h>

#include "behaviour/attributes.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "entity/update.h"
#include "mathx/random.h"

namespace {

using namespace entity;

int32_t drawn = 0;
void Draw() {
    ++drawn;
}
// Cheap stand-in for the image table: a four-frame loop.
int32_t Animate(int32_t word, int32_t age) {
    return (age & 3) == 3 ? word ^ 1 : word;
}
// Enemies and shots turn their sprites, as the real behaviours touch a few attributes.
void Behave() {
    AddCur(attr::angle, 60);
}

// 1987 entities in the kinds the game uses, all moving and animated, each with a long action
// that runs every frame. They circle about 30 pixels wide, so nobody strays off the playfield.
void FillPlayfield() {
    ClearRoutines();
    ResetEntities();
    SetDefaultDrawRoutine(Draw);
    SetAnimationStep(Animate);
    SetBehaviour(kind::enemy, Behave);
    SetBehaviour(kind::shot, Behave);
    mathx::SeedRandom(0);
    const int32_t kinds[] = {type::drone, type::shot, type::effect, type::effect};
    for (int i = 0;; ++i) {
        const int id = CreateMovingEntity(70 + mathx::Random(60), 70 + mathx::Random(580), 8,
                                          0x2000380, mathx::Random(216000), 128, kinds[i % 4]);
        if (id < 0) break;
        Set(attr::flags, id, flag::animated | flag::offscreenKill);
        ScheduleAction(id, ActAddHeading, 0, 1 << 30, 600);  // steers every frame
    }
}

void BM_UpdateAndActionsOnAFullTable(benchmark::State& state) {
    FillPlayfield();
    for (auto _ : state) {
        UpdateEntities();
        RunActions();
    }
    int live = 0;
    for (int id = firstGameSlot; id <= lastSlot; ++id)
        live += Get(attr::type, id) != 0;
    state.counters["entities"] = live;
    state.counters["actions"] = BookedActionCount();
    benchmark::DoNotOptimize(drawn);
}
BENCHMARK(BM_UpdateAndActionsOnAFullTable)->Repetitions(7)->ReportAggregatesOnly(true);

// One slot free, always just behind where the scan starts, so each call walks nearly all
// 1995 slots before it finds it.
void BM_AllocateSlotOnANearlyFullTable(benchmark::State& state) {
    ClearRoutines();
    ResetEntities();
    while (CreateEffect(0, 0, 0, 0) > 0) {
    }
    int freeSlot = lastSlot;
    RemoveEntity(freeSlot);
    SetAllocationCursor(firstGameSlot);
    for (auto _ : state) {
        const int id = AllocateSlot();
        benchmark::DoNotOptimize(id);
        Set(attr::type, id, type::effect);
        freeSlot = id - 2 < firstGameSlot ? id - 2 + (lastSlot - firstGameSlot + 1) : id - 2;
        Set(attr::type, freeSlot, 0);
    }
}
BENCHMARK(BM_AllocateSlotOnANearlyFullTable)->Repetitions(7)->ReportAggregatesOnly(true);

// The frame in which every spark burst dies at once: a table full of sparks, each with its fade
// and its kill booked as SpawnSpark books them, and all the other rows of the table in use by
// long bookings on other entities. One iteration kills every spark; the refill is not timed.
// range(0): 1 the whole KillEntity (rows dropped, then the 128 attributes of the slot cleared),
// 0 the dropping of the rows alone.
void BM_ManyRemovals(benchmark::State& state) {
    const bool whole = state.range(0) != 0;
    ClearRoutines();
    long removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetEntities();
        mathx::SeedRandom(0);
        int sparks[slotCount];
        int count = 0;
        for (;;) {
            const int id = SpawnSpark(100, 400, 24, 0x2000380, mathx::Random(216000), 800, 1000);
            if (id < 0) break;
            sparks[count++] = id;
        }
        // Fill the rest of the rows with bookings on the first spark, behind all the others.
        while (BookedActionCount() < 7996)
            ScheduleAction(sparks[0], ActAddAttribute, 1000, 1000, 100, 1);
        state.ResumeTiming();
        for (int i = count - 1; i >= 1; --i) {
            if (whole) {
                KillEntity(sparks[i]);
            } else {
                DropActions(sparks[i]);
            }
        }
        removed += count - 1;
    }
    state.counters["removals"] =
        benchmark::Counter(static_cast<double>(removed), benchmark::Counter::kAvgIterations);
    state.counters["per_removal_ns"] = benchmark::Counter(
        static_cast<double>(removed), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ManyRemovals)->Arg(1)->Arg(0)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
