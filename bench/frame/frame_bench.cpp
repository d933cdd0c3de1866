// SPDX-License-Identifier: MIT
// What one frame of the program costs: the frame loop run for real (input, update pass, actions,
// pacing, sound update, the render pass walking the queue), with the platform's drawing switched
// off so that the loop's own cost shows. One
// benchmark iteration is one frame; the run's set-up and first frame are outside the timing.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/frame_tap.h"
#include "app/registry.h"
#include "app/startup.h"
#include "behaviour/attributes.h"
#include "behaviour/spawn.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "gfx/draw_queue.h"
#include "platform/headless.h"
#include "settings/varstore.h"

namespace {

benchmark::State* timing = nullptr;
int sparksPerFrame = 0;
bool lateWave = false;
int sceneFrame = 0;
long drawCommands = 0;
int settling = 0;

bool StartProgram() {
    static bool started = [] {
        app::RegisterRoutines();
        plat::headless::SetGameFileRoot(SKYVORDEN_BUILD_DIR);
        if (app::StartUp() != 0) return false;
        app::LoadAll();
        // Paced by the vertical blank, which the headless clock passes at once: the clock
        // pacing's waits would only add the cost of pumping messages while waiting.
        settings::VarSet(slot::timerPacing, 0);
        return true;
    }();
    return started;
}

// The busiest scene the game draws, built from what a late wave puts up: a mothership and its
// drones turning above, the beam's spinning shots going up, a fan's bullets coming down, and a
// burst of sparks every frame where shots hit. Three bullets a frame is what a late volley
// fires over its cycle (two rings of 216 and seven fans of 13 in 180 frames). The bullets take
// some 130 frames to cross the screen, and the beam's shots and the sparks less, so the scene
// fills up over the first few seconds; it is timed once it is full.
constexpr int kLateWaveSettling = 300;
void LateWave() {
    constexpr int32_t kAdditive = 0x2000000;
    if (++sceneFrame == 1) {
        entity::CreateEntity(100, 120, 8, 2054, type::drone);  // the mothership, 64 x 64
        for (int i = 0; i < 40; ++i) {
            const int id = entity::CreateEntity(20 + (i % 8) * 22, 200 + (i / 8) * 50, 9,
                                                2048 + i % 4, type::drone);
            entity::Set(attr::spin, id, 900 + 150 * (i % 5));
        }
    }
    // The beam: a shot a frame from the muzzle of a beamer on the rim, which stands still while
    // it fires, at the beamer's speed of 25 pixels a frame.
    behaviour::SpawnShot(100, 664, 162000, 6400, 2);
    // A fan's bullets (shot type 36), spinning as a mothership fires them.
    for (int i = 0; i < 3; ++i) {
        const int shot = behaviour::SpawnShot((sceneFrame * 37 + i * 61) % 200, 140,
                                              54000 - 6000 + 6000 * i, 1200, 36);
        if (shot >= 1) entity::Set(attr::spin, shot, 3000 * (2 * i - 1));
    }
    entity::SpawnSparkBurst(60 + sceneFrame % 80, 300, 24, kAdditive | 0x380, 24, 800);
}

void BeforeInput() {
    if (lateWave) {
        LateWave();
        return;
    }
    // A steady crowd of sparks: each lives 16 frames, so 16 x this many are about at once.
    if (sparksPerFrame > 0) {
        entity::SpawnSparkBurst(100, 400, 24, 0x2000380, sparksPerFrame, 800);
    }
}

bool AfterFrame() {
    // Untimed frames first, until the scene is as full as it gets.
    if (settling > 0) {
        --settling;
        return false;
    }
    drawCommands += gfx::DrawCommandCount();
    return !timing->KeepRunning();
}

void Frames(benchmark::State& state, int sparks, bool draw, bool busiest = false) {
    if (!StartProgram()) {
        state.SkipWithError("the program did not start");
        return;
    }
    plat::headless::SetNoRender(!draw);
    timing = &state;
    sparksPerFrame = sparks;
    lateWave = busiest;
    sceneFrame = 0;
    drawCommands = 0;
    settling = busiest ? kLateWaveSettling : 0;
    app::SetFrameTap({BeforeInput, AfterFrame});
    app::PlayRun();
    app::SetFrameTap({nullptr, nullptr});
    state.SetItemsProcessed(state.iterations());
    state.counters["commands/frame"] =
        benchmark::Counter(static_cast<double>(drawCommands) / (state.iterations() + 1.0));
}

// The title screen: the backdrop, the planet and the frame-rate overlay.
void BM_FrameTitle(benchmark::State& state) {
    Frames(state, 0, false);
}
// About 380 sparks: moving, fading, drawn through the queue each frame.
void BM_FrameBusy(benchmark::State& state) {
    Frames(state, 24, false);
}
// The title screen and the busy frame drawn on the software renderer, for comparison.
void BM_FrameTitleDrawn(benchmark::State& state) {
    Frames(state, 0, true);
}
void BM_FrameBusyDrawn(benchmark::State& state) {
    Frames(state, 24, true);
}

// The busiest scene: its logic alone, and drawn through the real render pass.
void BM_FrameLateWave(benchmark::State& state) {
    Frames(state, 0, false, true);
}
void BM_FrameLateWaveDrawn(benchmark::State& state) {
    Frames(state, 0, true, true);
}

BENCHMARK(BM_FrameLateWave);
BENCHMARK(BM_FrameLateWaveDrawn);
BENCHMARK(BM_FrameTitle);
BENCHMARK(BM_FrameBusy);
BENCHMARK(BM_FrameTitleDrawn);
BENCHMARK(BM_FrameBusyDrawn);

}  // namespace
