// SPDX-License-Identifier: MIT
// The busy frame drawn through the render pass and presented in a real window, the way a player's
// machine does it: the frame is drawn on the CPU either way, and SDL_RENDER_DRIVER=software shows
// it with a plain X put, opengl by a texture upload and one scaled copy on the GPU renderer
// (llvmpipe under Xvfb; LP_NUM_THREADS=1 keeps it to one thread). Times are the process's CPU per
// presented frame, the GL driver's threads included. Skipped without a display.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "gfx/images.h"
#include "gfx/render.h"
#include "platform/sdl_files.h"
#include "platform/system.h"
#include "platform/video.h"
#include "render/busy_queue.h"
#include "render/game_graphics.h"

namespace {

using namespace gfx;

bool StartWindow() {
    static bool started = [] {
        if (std::getenv("DISPLAY") == nullptr) return false;
        // Game files from the build; the window is a real one.
        plat::detail::SetGameFileRoot(SKYVORDEN_BUILD_DIR);
        plat::SetDrawMode(1);
        plat::SetWindowed(true);
        plat::SetGraphicsMode(200, 720, 32, 60);
        plat::SetVsyncWait(false);
        if (plat::Init() != 0) return false;
        return LoadGameGraphics();
    }();
    return started;
}

void Present(benchmark::State& state) {
    for (auto _ : state) {
        RenderDrawQueue();
        DrawFrameRate(6000);
        plat::Flip();
        plat::ProcessMessages();
    }
}

void BM_WindowBusyFrame(benchmark::State& state) {
    if (!StartWindow()) return state.SkipWithError("no display, or no window");
    QueueBusyFrame(100);
    RenderDrawQueue();
    Present(state);
}
BENCHMARK(BM_WindowBusyFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The title screen's idle frame: the backdrop and the overlay.
void BM_WindowIdleFrame(benchmark::State& state) {
    if (!StartWindow()) return state.SkipWithError("no display, or no window");
    ResetDrawQueue();
    SetColourWord(PushRect(0, 0, 200, 720, 0, 1), 0x000000FF);
    PushImage(0, -100, 0, kImageBackgroundTile);
    PushImage(0, 156, 0, kImageBackgroundTile);
    PushImage(0, 464, 1, kImageBackgroundPicture);
    RenderDrawQueue();
    Present(state);
}
BENCHMARK(BM_WindowIdleFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
