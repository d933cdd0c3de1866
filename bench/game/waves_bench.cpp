// SPDX-License-Identifier: MIT
// What the enemies and the wave schedule cost in a frame: the last wave, three motherships at
// level 8 with their drones, rains and volleys, nobody shooting back. One iteration is one frame
// of the update pass, the actions and the draw routines; the scene starts again every 1800
// frames so the benchmark sees the wave's whole course.
#include <benchmark/benchmark.h>

#include "app/registry.h"
#include "behaviour/attributes.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/queries.h"
#include "entity/table.h"
#include "entity/update.h"
#include "game/run.h"
#include "game/wave_tables.h"
#include "game/waves.h"
#include "gfx/draw_queue.h"
#include "settings/game_state.h"
#include "settings/varstore.h"

namespace {

constexpr int kWave = 15;
constexpr int kFramesPerScene = 1800;

void StartScene() {
    app::RegisterRoutines();
    entity::ResetEntities();
    gfx::ResetDrawQueue();
    const int game = game::StartRun();
    settings::VarSet(slot::gameState, settings::StateWaves);
    entity::Set(attr::hp, game, 1000000);  // outlasts the wave
    entity::Set(attr::waveIndex, game, kWave);
    entity::Set(attr::waveLevel, game, game::kWaveLevelTable[kWave]);
    for (int32_t typeWord : {type::gunner, type::beamer}) {
        const int unit = entity::CreateEntity(100, 600, 8, 0, typeWord);
        entity::LinkChild(unit, game, typeWord == type::gunner ? role::gunner : role::beamer);
    }
}

void BM_WaveFrame(benchmark::State& state) {
    StartScene();
    int frame = 0;
    long enemies = 0;
    for (auto _ : state) {
        gfx::ResetDrawQueue();
        entity::UpdateEntities();
        entity::RunActions();
        enemies += entity::CountFlagged(flag::countsAsEnemy);
        if (++frame == kFramesPerScene) {
            state.PauseTiming();
            StartScene();
            frame = 0;
            state.ResumeTiming();
        }
    }
    state.counters["enemies"] =
        benchmark::Counter(static_cast<double>(enemies), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WaveFrame);

}  // namespace
