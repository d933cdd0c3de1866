// SPDX-License-Identifier: MIT
// The web backend: the game in a browser page, built with emscripten on SDL2 for the page's
// canvas, keyboard, gamepads and Web Audio. The game's own loop runs unchanged: each flip hands
// the page back to the browser until the animation frame due for it (the build's asyncify lets
// a C++ call wait for the browser), which paces the frames; other sleeps wait on a timer.
#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>

#include "platform/audio_backend.h"
#include "platform/sdl_state.h"
#include "platform/system.h"
#include "platform/video.h"

namespace plat {

using detail::backend;

namespace {

// Waits for the page's animation frame that shows the next game frame: one each 1/60 s of the
// display's time whatever its rate (a 120 Hz display's every other frame). The due time follows
// the display's own frame times, never the moment the flip was asked for, which falls anywhere in
// a frame; after a stall of more than a few frames the next frame is taken as it comes rather
// than catching up in a burst. The page counts the flips and notes the first one's time, for the
// tests and the figures.
// clang-format off
EM_ASYNC_JS(void, WaitForGameFrame, (), {
    const period = 1000 / 60;
    const now = performance.now();
    if (!Module.flips) Module.firstFrameAt = now;
    Module.flips = (Module.flips || 0) + 1;
    if (Module.frameDue === undefined || now - Module.frameDue > 4 * period) Module.frameDue = now;
    for (;;) {
        const shown = await new Promise(function(resolve) { requestAnimationFrame(resolve); });
        // A quarter of a frame early still counts: the display's frames jitter about the due.
        if (shown >= Module.frameDue - period / 4) {
            Module.frameDue += period;
            break;
        }
    }
});

// Whether a flip waits for a game frame due later than ms from now: the one after the next
// counts too, since the display may run a little behind the game's time.
EM_JS(int, FrameDueAfter, (int ms), {
    return Module.frameDue !== undefined && Module.frameDue + 1000 / 60 > performance.now() + ms;
});

// The page's clock, counted from a time before the page: it only moves on, and a reload does not
// start it again, so the save file's seed differs from one load to the next.
EM_JS(double, PageClockMs, (), {
    return performance.timeOrigin + performance.now();
});
// clang-format on

// emscripten's C library starts with a umask of 0777, so the files the game makes (a trace, the
// save) would carry no permissions and the page could not read them back; a desktop's usual one,
// before main opens any.
[[maybe_unused]] const mode_t kLibraryUmask = umask(022);

}  // namespace

// The browser shows frames at its own rate; nothing to switch.
void SetVsyncWait(bool wait) {
    backend.vsync = wait;
}

// A page has no window mode: the canvas is always the page's.
void SetWindowed(bool windowed) {
    backend.windowed = windowed;
}

int Init() {
    if (backend.started) return 0;
    detail::FindGameFileRoot();
    // Keys are the game's, not the page's: SDL leaves the browser its own shortcuts otherwise.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) !=
        0) {
        std::fprintf(stderr, "skyvorden: the page's canvas cannot be had (%s)\n", SDL_GetError());
        return -1;
    }
    backend.window = SDL_CreateWindow(backend.title, SDL_WINDOWPOS_UNDEFINED,
                                      SDL_WINDOWPOS_UNDEFINED, backend.screenW, backend.screenH, 0);
    if (backend.window == nullptr || !detail::StartPresenter(false)) {
        std::fprintf(stderr, "skyvorden: the page's canvas cannot be had (%s)\n", SDL_GetError());
        if (backend.window != nullptr) SDL_DestroyWindow(backend.window);
        backend.window = nullptr;
        SDL_Quit();
        return -1;
    }
    backend.started = true;
    backend.closed = false;
    backend.fullscreen = false;
    if (!detail::StartVideo()) {
        End();
        return -1;
    }
    detail::StartInput();
    detail::StartAudio(false);
    return 0;
}

void End() {
    if (!backend.started) return;
    detail::StopEverythingButTheWindow();
    detail::StopPresenter();
    SDL_DestroyWindow(backend.window);
    backend.window = nullptr;
    backend.started = false;
    SDL_Quit();
}

// The page's cursor is the page's.
void SetMouseVisible(bool) {}

// A page in a hidden tab gets no animation frames, so the game waits there; nothing to switch.
void SetAlwaysRun(bool) {}

int ProcessMessages() {
    if (!backend.started) return backend.closed ? -1 : 0;
    detail::BeginInputEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) backend.closed = true;
        detail::HandleInputEvent(e);
    }
    return backend.closed ? -1 : 0;
}

uint32_t TimeMs() {
    return static_cast<uint32_t>(static_cast<uint64_t>(PageClockMs()));
}

void SleepMs(int ms) {
    if (ms <= 0) return;
    // The pacing's wait for its period: the browser's timers wake late enough to miss the
    // animation frame after it, and the flip that comes next waits for the frame's time itself.
    if (FrameDueAfter(ms)) return;
    emscripten_sleep(static_cast<unsigned>(ms));
}

void ShowErrorBox(const char* utf8Caption, const char* utf8Text) {
    std::fprintf(stderr, "%s: %s\n", utf8Caption != nullptr ? utf8Caption : "",
                 utf8Text != nullptr ? utf8Text : "");
}

void Flip() {
    if (!backend.started) return;
    if (!backend.noRender) {
        detail::CopyBackToFront();
        detail::PresentToWindow();
    }
    detail::FeedAudioHere();
    WaitForGameFrame();
}

void WaitVblank(int count) {
    for (int i = 0; backend.started && i < count; ++i)
        WaitForGameFrame();
}

}  // namespace plat
