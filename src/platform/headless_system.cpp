// SPDX-License-Identifier: MIT
// The headless backend, beside the window one: the real program with no window, no audio
// device, a virtual clock that sleeping advances at once, and scripted input (headless.h). It
// draws exactly as the window backend does (sdl_video.cpp); a flip only keeps the picture.
#include <SDL.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/audio_backend.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/image_decode.h"
#include "platform/sdl_files.h"
#include "platform/sdl_state.h"
#include "platform/system.h"
#include "platform/video.h"

namespace plat {

using detail::backend;

namespace {

// Headless time runs in thirds of a millisecond, so 1/60 s (50 thirds) adds up exactly.
uint64_t virtualThirds;
uint32_t virtualMs;
// The 1/60 s of headless time in which events were last pumped. The pacing's one-ms waits would
// pump sixteen times a frame for events that a headless run never gets; once a frame of
// headless time is enough.
uint64_t pumpedInFrame = ~uint64_t{0};

void AdvanceVirtual(uint64_t thirds) {
    virtualThirds += thirds;
    virtualMs = static_cast<uint32_t>(virtualThirds / 3);
    detail::AdvanceAudioClock(virtualMs);
}

}  // namespace

void SetVsyncWait(bool wait) {
    backend.vsync = wait;
}

void SetWindowed(bool windowed) {
    backend.windowed = windowed;
}

int Init() {
    if (backend.started) return 0;
    detail::FindGameFileRoot();
    // Only the event queue: a test may push a quit as a window would.
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return -1;
    backend.started = true;
    backend.closed = false;
    if (!detail::StartVideo()) {
        End();
        return -1;
    }
    detail::StartInput();
    detail::StartAudio(true);
    virtualThirds = 0;
    virtualMs = 0;
    pumpedInFrame = ~uint64_t{0};
    return 0;
}

void End() {
    if (!backend.started) return;
    detail::StopEverythingButTheWindow();
    backend.started = false;
    SDL_Quit();
}

// There is no pointer to hide, and no focus to lose.
void SetMouseVisible(bool) {}
void SetAlwaysRun(bool) {}

int ProcessMessages() {
    if (!backend.started) return backend.closed ? -1 : 0;
    const uint64_t frame = virtualThirds / 50;
    if (frame == pumpedInFrame) return backend.closed ? -1 : 0;
    pumpedInFrame = frame;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) backend.closed = true;
    return backend.closed ? -1 : 0;
}

uint32_t TimeMs() {
    return virtualMs;
}

void SleepMs(int ms) {
    if (ms > 0) AdvanceVirtual(uint64_t{static_cast<uint32_t>(ms)} * 3);
}

// Nobody is there to click a box away.
void ShowErrorBox(const char* utf8Caption, const char* utf8Text) {
    std::fprintf(stderr, "%s: %s\n", utf8Caption != nullptr ? utf8Caption : "",
                 utf8Text != nullptr ? utf8Text : "");
}

void Flip() {
    if (!backend.started) return;
    if (!backend.noRender) detail::CopyBackToFront();
    // A flip that waits for the vertical blank ends on the next 1/60 s.
    if (backend.vsync)
        AdvanceVirtual(50 - virtualThirds % 50);
    else
        detail::AdvanceAudioClock(virtualMs);
}

void WaitVblank(int count) {
    if (!backend.started || count <= 0) return;
    AdvanceVirtual(50 - virtualThirds % 50 + uint64_t{static_cast<uint32_t>(count - 1)} * 50);
}

namespace headless {

void SetNoRender(bool on) {
    backend.noRender = on;
}

void UseSdlBlits(bool on) {
    detail::UseSdlBlits(on);
}

void SetAudioCapture(const char* wavPath) {
    detail::SetAudioCapture(wavPath);
}

void KeepAudioCapture(bool keep) {
    detail::KeepAudioCapture(keep);
}

bool AudioCaptureOk() {
    return detail::AudioCaptureOk();
}

void HoldSound(bool on) {
    detail::HoldSound(on);
}

int SaveShownPicture(const char* path) {
    if (path == nullptr) return -1;
    image::Rgba shown;
    if (!detail::ReadShownPicture(&shown)) return -1;
    size_t len = std::strlen(path);
    if (len >= 4 && strcasecmp(path + len - 4, ".png") == 0) {
        std::vector<uint8_t> png;
        if (!image::EncodePng(shown, &png)) return -1;
        return WritePlainFileAtomic(path, png.data(), png.size()) == static_cast<long>(png.size())
                   ? 0
                   : -1;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(shown.pixels.data(), shown.width, shown.height, 32,
                                           shown.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return -1;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_BGR24, 0);
    SDL_FreeSurface(s);
    if (rgb == nullptr) return -1;
    int rc = detail::WriteBmp(rgb, path);
    SDL_FreeSurface(rgb);
    return rc;
}

void SetGameFileRoot(const char* dir) {
    detail::SetGameFileRoot(dir);
}

}  // namespace headless

}  // namespace plat
