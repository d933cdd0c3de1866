// SPDX-License-Identifier: MIT
// The window backend: start and end, the window, messages, clock and dialogs.
#include <SDL.h>
#include <X11/Xlib.h>
#include <dirent.h>
#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/audio_backend.h"
#include "platform/files.h"
#include "platform/image_decode.h"
#include "platform/sdl_state.h"
#include "platform/system.h"
#include "platform/video.h"

namespace plat {

using detail::backend;

namespace {

bool mouseVisible = true;

void ApplyIcon() {
    if (backend.iconPng == nullptr) return;
    image::Rgba icon;
    if (!image::Decode(backend.iconPng, backend.iconPngSize, &icon)) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height,
                                                        32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return;
    SDL_SetWindowIcon(backend.window, s);
    SDL_FreeSurface(s);
}

// Whether the machine has a GPU the kernel drives (a render node); without one SDL's GL
// renderer runs on llvmpipe, which only adds a copy of the frame and loads the whole GL driver
// besides.
bool HasGpu() {
    DIR* dri = opendir("/dev/dri");
    if (dri == nullptr) return false;
    bool found = false;
    while (dirent* e = readdir(dri))
        if (std::strncmp(e->d_name, "renderD", 7) == 0) found = true;
    closedir(dri);
    return found;
}

// Whether the window receives the frame through a GPU: SDL's own render-driver setting decides
// when it is given ("software" or a GPU renderer's name), else whether there is a GPU.
bool WantsGpu() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver != nullptr && driver[0] != '\0') return std::strcmp(driver, "software") != 0;
    return HasGpu();
}

// The window's framebuffer has no presentation that waits for the blank; its flips wait out the
// refresh on the clock.
uint64_t lastFlipNs;

void WaitForRefresh() {
    int hz = 60;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(backend.window), &mode) == 0 &&
        mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    const uint64_t period = 1000000000ull / static_cast<uint64_t>(hz);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t ns =
        static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
    const uint64_t due = lastFlipNs + period;
    if (lastFlipNs != 0 && ns < due) {
        SDL_Delay(static_cast<Uint32>((due - ns) / 1000000));
        ns = due;
    }
    lastFlipNs = ns;
}

// The window's own size, to go back to when it leaves full screen.
int windowedW, windowedH;

void ToggleFullscreen() {
    backend.fullscreen = !backend.fullscreen;
    if (backend.fullscreen) detail::ShownWindowSize(&windowedW, &windowedH);
    SDL_SetWindowFullscreen(backend.window, backend.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager that grants full screen SDL takes the window for the screen's
    // size while it stays as it was, and goes on believing so after leaving: the window is
    // given its own size back whatever SDL believes.
    if (!backend.fullscreen) SDL_SetWindowSize(backend.window, windowedW, windowedH);
    detail::WindowMayHaveChanged();
    detail::PresentToWindow();
}

}  // namespace

void SetVsyncWait(bool wait) {
    backend.vsync = wait;
    detail::SetPresentVsync(wait);
}

void SetWindowed(bool windowed) {
    backend.windowed = windowed;
    if (backend.window != nullptr && backend.fullscreen == windowed) ToggleFullscreen();
}

namespace {

// What SDL must be told before it starts.
void PrepareStart() {
    detail::FindGameFileRoot();
    // The game takes no text input, so Xlib's input method needs no compose table: parsing the
    // locale's (thousands of lines) is a quarter of the CPU the start takes up to the first
    // frame. One the player names stays.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    // Alt-tabbing away from full screen must not minimise the game: it keeps running.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}

// With no display SDL falls back to a driver whose window nobody sees, and the game would run on
// unseen and unclosable. Unless such a driver was asked for, that is a failed start.
bool OnAVisibleDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return (asked != nullptr && asked[0] != '\0') || driver == nullptr ||
           (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0);
}

// The window, and what shows the frame in it. False when either cannot be had.
bool OpenWindow() {
    backend.fullscreen = !backend.windowed;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (backend.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    backend.window = SDL_CreateWindow(backend.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      backend.screenW, backend.screenH, flags);
    if (backend.window == nullptr) return false;
    windowedW = backend.screenW;
    windowedH = backend.screenH;
    SDL_SetWindowMinimumSize(backend.window, backend.screenW / 4, backend.screenH / 4);
    if (!detail::StartPresenter(WantsGpu())) {
        detail::StopPresenter();
        SDL_DestroyWindow(backend.window);
        backend.window = nullptr;
        return false;
    }
    return true;
}

// The error box has only its code: the reason a player can act on goes to stderr beside it.
// SDL's own error is often one left over from a driver it merely tried, so an X display is asked
// directly whether it answers.
void SayWhyNoWindow() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX = x != nullptr && x[0] != '\0';
    const char* name = program_invocation_short_name;
    Display* answer = hasX ? XOpenDisplay(x) : nullptr;
    if (answer != nullptr) XCloseDisplay(answer);
    if (!hasX && (wayland == nullptr || wayland[0] == '\0'))
        std::fprintf(stderr, "%s: no display to open the window on (DISPLAY is not set)\n", name);
    else if (hasX && answer == nullptr)
        std::fprintf(stderr, "%s: the display %s cannot be reached or refused the connection\n",
                     name, x);
    else
        std::fprintf(stderr, "%s: the display refused the window (%s)\n", name, SDL_GetError());
}

}  // namespace

int Init() {
    if (backend.started) return 0;
    PrepareStart();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) !=
        0) {
        SayWhyNoWindow();
        return -1;
    }
    if (!OnAVisibleDisplay() || !OpenWindow()) {
        SayWhyNoWindow();
        SDL_Quit();
        return -1;
    }
    backend.started = true;
    backend.closed = false;
    lastFlipNs = 0;
    if (!detail::StartVideo()) {
        End();
        return -1;
    }
    ApplyIcon();
    SDL_ShowCursor(mouseVisible ? SDL_ENABLE : SDL_DISABLE);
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

void SetMouseVisible(bool visible) {
    mouseVisible = visible;
    // SDL hides the cursor only while it is over our window.
    if (backend.started) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// Frames never stop when the window loses focus (the game's own pause keeps its frames
// running), so there is nothing to switch.
void SetAlwaysRun(bool) {}

namespace {

// The Return or keypad Enter of an Alt+Return chord while it is held.
SDL_Scancode chordKey = SDL_SCANCODE_UNKNOWN;

}  // namespace

int ProcessMessages() {
    if (!backend.started) return backend.closed ? -1 : 0;
    detail::BeginInputEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                backend.closed = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) backend.closed = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN)
                    detail::WindowMayHaveChanged();
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) detail::WindowExposed();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN)
                    detail::PresentToWindow();
                detail::HandleInputEvent(e);
                break;
            case SDL_KEYDOWN:
                // The Return of Alt+Return is the chord's until it is let go: its key-repeats,
                // with Alt held or after, would otherwise confirm the quit box.
                if (e.key.keysym.scancode == chordKey) break;
                if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                    (e.key.keysym.mod & KMOD_ALT) != 0) {
                    chordKey = e.key.keysym.scancode;
                    if (e.key.repeat == 0) ToggleFullscreen();
                    break;
                }
                detail::HandleInputEvent(e);
                break;
            case SDL_KEYUP:
                if (e.key.keysym.scancode == chordKey) chordKey = SDL_SCANCODE_UNKNOWN;
                detail::HandleInputEvent(e);
                break;
            default:
                detail::HandleInputEvent(e);
                break;
        }
    }
    return backend.closed ? -1 : 0;
}

uint32_t TimeMs() {
    // Counted from boot, not from SDL's start: the save file's seed is read before the platform
    // starts, and a clock that restarted with every run would give every run the same seed.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                 static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

void SleepMs(int ms) {
    if (ms <= 0) return;
    SDL_Delay(static_cast<Uint32>(ms));
}

void ShowErrorBox(const char* utf8Caption, const char* utf8Text) {
    const char* caption = utf8Caption != nullptr ? utf8Caption : "";
    const char* text = utf8Text != nullptr ? utf8Text : "";
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, backend.window) != 0)
        std::fprintf(stderr, "%s: %s\n", caption, text);
}

void Flip() {
    if (!backend.started) return;
    if (!backend.noRender) {
        detail::CopyBackToFront();
        detail::PresentToWindow();
    }
    if (backend.vsync && !detail::PresentsOnGpu()) WaitForRefresh();
}

void WaitVblank(int count) {
    if (!backend.started || count <= 0) return;
    // SDL cannot wait for the blank without presenting; a refresh at 60 Hz is the same wait.
    SDL_DisplayMode mode;
    int hz = 60;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(backend.window), &mode) == 0 &&
        mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    SDL_Delay(static_cast<Uint32>(count * 1000 / hz));
}

}  // namespace plat
