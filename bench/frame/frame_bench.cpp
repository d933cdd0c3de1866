// What one frame of the program costs: the frame loop run for real (input, update pass, actions,
// pacing, sound update, the render pass walking the queue), with the platform's drawing switched
// off so that the loop's own cost shows. One
// benchmark iteration is one frame; the run's set-up and first frame are outside the timing.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/frame_tap.h"
#include "app/registry.h"
#include "app/startup.h"
#include "entity/lifecycle.h"
#include "gfx/draw_queue.h"
#include "platform/headless.h"
#include "settings/varstore.h"

namespace {

benchmark::State* timing = nullptr;
int sparksPerFrame = 0;
long drawCommands = 0;

bool StartProgram() {
    static bool started = [] {
        app::RegisterRoutines();
        plat::headless::Enable();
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

void BeforeInput() {
    // A steady crowd of sparks: each lives 16 frames, so 16 x this many are about at once.
    if (sparksPerFrame > 0) {
        entity::SpawnSparkBurst(100, 400, 24, 0x2000380, sparksPerFrame, 800);
    }
}

bool AfterFrame() {
    drawCommands += gfx::DrawCommandCount();
    return !timing->KeepRunning();
}

void Frames(benchmark::State& state, int sparks, bool draw) {
    if (!StartProgram()) {
        state.SkipWithError("the program did not start");
        return;
    }
    plat::headless::SetNoRender(!draw);
    timing = &state;
    sparksPerFrame = sparks;
    drawCommands = 0;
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

BENCHMARK(BM_FrameTitle);
BENCHMARK(BM_FrameBusy);
BENCHMARK(BM_FrameTitleDrawn);
BENCHMARK(BM_FrameBusyDrawn);

}  // namespace
