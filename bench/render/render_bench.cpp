// SPDX-License-Identifier: MIT
// Cost of the render pass on the real software renderer: a full queue, a busy frame of play,
// and the empty frame as the baseline. Each iteration ends with a flip, so the renderer cannot
// defer the drawing past the measurement.
#include <benchmark/benchmark.h>

#include "gfx/draw_queue.h"
#include "gfx/images.h"
#include "gfx/render.h"
#include "gfx/text.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "platform/video.h"
#include "render/busy_queue.h"
#include "render/game_graphics.h"

namespace {

using namespace gfx;

bool StartPlatform() {
    static bool started = [] {
        plat::headless::SetGameFileRoot(SKYVORDEN_BUILD_DIR);
        plat::SetDrawMode(1);
        plat::SetGraphicsMode(200, 720, 32, 60);
        if (plat::Init() != 0) return false;
        if (!LoadGameGraphics()) return false;
        CaptureScreen();
        return true;
    }();
    return started;
}

// Every command kind, both sub-lists, tints, translucency and depths, over all layers; or, with
// `only` 0..7, the full queue of that one case.
void QueueFullMix(int only = -1) {
    ResetDrawQueue();
    for (int i = 0; DrawCommandCount() < kMaxDrawCommands; ++i) {
        int kase = only >= 0 ? only : i % 8;
        int layer = i % 32;
        int x = (i * 37) % 200;
        int y = (i * 53) % 720;
        int c = -1;
        switch (kase) {
            case 0:
                c = PushImage(x, y, layer, 896 + i % 24);
                break;
            case 1:
                c = PushRotatedImage(x, y, layer, kImageMirrored | (2048 + i % 4), 1000, i * 600);
                break;
            case 2:
                c = PushRotatedImageDepth(x, y, layer, kImageAdditive | (2576 + i % 44), i % 50,
                                          800, 0);
                break;
            case 3:
                c = PushRect(x, y, x + 20, y + 12, layer, 1);
                break;
            case 4:
                c = PushRect(x, y, x + 20, y + 12, layer, 0);
                break;
            case 5:
                c = PushText(x, y, layer, kTextWaveNameFirst + i % 16);
                break;
            case 6:
                c = PushNumber(x, y, layer, i, 4, 0);
                break;
            case 7:
                c = PushRotatedImage(x, y, layer, 2054, 1500, i * 1000);
                break;
            default:
                c = PushImage(x, y, layer, 2054);
                break;
        }
        if (i % 3 == 0) SetColourWord(c, 0xFF8080C0);
    }
}

void Render(benchmark::State& state) {
    for (auto _ : state) {
        RenderDrawQueue();
        plat::Flip();
    }
    state.counters["commands"] = DrawCommandCount();
}

void BM_RenderFullQueue(benchmark::State& state) {
    if (!StartPlatform()) return state.SkipWithError("no platform or no sheet");
    QueueFullMix();
    RenderDrawQueue();  // the lazy images load on the first pass
    Render(state);
}
BENCHMARK(BM_RenderFullQueue)->Unit(benchmark::kMicrosecond);

// Where the time of the full queue goes: 0 image, 1 rotated mirrored, 2 additive with depth,
// 3 filled rect, 4 outline, 5 text, 6 number, 7 rotated and scaled 1.5, 8 the image of 7 at its
// own size, unturned.
void BM_RenderFullQueueOf(benchmark::State& state) {
    if (!StartPlatform()) return state.SkipWithError("no platform or no sheet");
    QueueFullMix(static_cast<int>(state.range(0)));
    RenderDrawQueue();
    Render(state);
}
BENCHMARK(BM_RenderFullQueueOf)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

void BM_RenderBusyFrame(benchmark::State& state) {
    if (!StartPlatform()) return state.SkipWithError("no platform or no sheet");
    QueueBusyFrame(100);
    RenderDrawQueue();
    Render(state);
}
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderEmptyFrame(benchmark::State& state) {
    if (!StartPlatform()) return state.SkipWithError("no platform or no sheet");
    ResetDrawQueue();
    Render(state);
}
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMicrosecond);

// Filling the queue alone, without the platform.
void BM_QueueBusyFrame(benchmark::State& state) {
    int frame = 0;
    for (auto _ : state) {
        QueueBusyFrame(++frame);
        benchmark::DoNotOptimize(drawQueue[kFirstCommand]);
    }
    state.counters["commands"] = DrawCommandCount();
}
BENCHMARK(BM_QueueBusyFrame)->Unit(benchmark::kMicrosecond);

void BM_QueueFullMix(benchmark::State& state) {
    for (auto _ : state) {
        QueueFullMix();
        benchmark::DoNotOptimize(drawQueue[kFirstCommand]);
    }
    state.counters["commands"] = DrawCommandCount();
}
BENCHMARK(BM_QueueFullMix)->Unit(benchmark::kMicrosecond);

}  // namespace
