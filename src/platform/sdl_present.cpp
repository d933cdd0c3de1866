// SPDX-License-Identifier: MIT
// The window side of a flip: the window only receives the frame drawn on the CPU (sdl_video.cpp).
// Without a GPU the picture is scaled (frame_scale.h) and put to the X server as it is
// (sdl_x11_present.h), or elsewhere into SDL's framebuffer for the window; with one it is
// uploaded into a texture and drawn scaled in one copy. Drawing the
// images themselves on the GPU lost: llvmpipe took 24-31 ms for the busiest scene that the
// blitter draws in 3.6 ms (docs/performance.md).
#include <SDL.h>

#include "platform/frame_scale.h"
#include "platform/sdl_state.h"
#include "platform/sdl_x11_present.h"

namespace plat::detail {

using detail::backend;

namespace {

SDL_Renderer* gpu = nullptr;
SDL_Texture* upload = nullptr;  // the frame, streamed to the GPU at every present

bool onX11 = false;
// The GPU path's idea of the window's real size, asked again after each change.
bool gpuSizeKnown = false;
int gpuRealW = 0, gpuRealH = 0;
bool surfaceBarsDone = false;  // the window surface's bars, filled once for each size

void PresentOnGpu(const SDL_Surface* shown) {
    SDL_UpdateTexture(upload, nullptr, shown->pixels, shown->pitch);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(gpu, &ow, &oh);
    if (!gpuSizeKnown) {
        gpuSizeKnown = true;
        if (!X11WindowSizeOf(backend.window, &gpuRealW, &gpuRealH)) gpuRealW = gpuRealH = 0;
    }
    SDL_Rect dst = FitPicture(ow, oh);
    if (gpuRealW > 0 && (gpuRealW != ow || gpuRealH != oh)) {
        // SDL believes a size the X window does not have (full screen that no window manager
        // granted). GL's drawable is the window's real size and holds the bottom-left corner of
        // the viewport SDL sets, so the picture goes there.
        dst = FitPicture(gpuRealW, gpuRealH);
        dst.y += oh - gpuRealH;
    }
    SDL_SetRenderDrawColor(gpu, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(gpu, SDL_BLENDMODE_NONE);
    SDL_RenderClear(gpu);
    // Whole-number scales keep every pixel a sharp block; only a fraction is smoothed.
    const bool whole = dst.w % backend.screenW == 0 && dst.h % backend.screenH == 0;
    SDL_SetTextureScaleMode(upload, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(gpu, upload, nullptr, &dst);
    SDL_RenderPresent(gpu);
}

// Elsewhere than on X11: SDL's framebuffer for the window.
void PresentOnSurface(const SDL_Surface* shown) {
    SDL_Surface* window = SDL_GetWindowSurface(backend.window);
    if (window == nullptr || window->format->format != shown->format->format) return;
    const SDL_Rect dst = FitPicture(window->w, window->h);
    if (!surfaceBarsDone) {
        SDL_Rect bars[4];
        const int n = Letterbox(window->w, window->h, dst, bars);
        if (n > 0) SDL_FillRects(window, bars, n, SDL_MapRGB(window->format, 0, 0, 0));
        surfaceBarsDone = true;
    }
    auto* to = static_cast<uint32_t*>(window->pixels) +
               static_cast<std::ptrdiff_t>(dst.y) * (window->pitch / 4) + dst.x;
    frame::Scale(static_cast<const uint32_t*>(shown->pixels), shown->pitch / 4, shown->w, shown->h,
                 to, window->pitch / 4, dst.w, dst.h);
    SDL_UpdateWindowSurface(backend.window);
}

}  // namespace

bool StartPresenter(bool onGpu) {
    if (onGpu) {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (backend.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        gpu = SDL_CreateRenderer(backend.window, -1, flags);
        if (gpu != nullptr)
            upload = SDL_CreateTexture(gpu, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                       backend.screenW, backend.screenH);
        if (upload != nullptr) return true;
        // No GPU renderer to be had after all: the window's framebuffer.
        if (gpu != nullptr) SDL_DestroyRenderer(gpu);
        gpu = nullptr;
    }
    onX11 = StartX11Presenter(backend.window);
    if (onX11) return true;
    // Left to itself SDL backs the framebuffer with a GL texture, which loads the whole GL
    // driver for one copy a frame. The player's environment may ask for it
    // (SDL_FRAMEBUFFER_ACCELERATION=1), to no gain here.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    surfaceBarsDone = false;
    return SDL_GetWindowSurface(backend.window) != nullptr;
}

void StopPresenter() {
    StopX11Presenter();
    onX11 = false;
    if (upload != nullptr) SDL_DestroyTexture(upload);
    if (gpu != nullptr) SDL_DestroyRenderer(gpu);
    upload = nullptr;
    gpu = nullptr;
}

bool PresentsOnGpu() {
    return gpu != nullptr;
}

void SetPresentVsync(bool wait) {
    if (gpu != nullptr) SDL_RenderSetVSync(gpu, wait ? 1 : 0);
}

void WindowExposed() {
    X11WindowExposed();
    surfaceBarsDone = false;
}

void WindowMayHaveChanged() {
    X11WindowMayHaveChanged();
    gpuSizeKnown = false;
    surfaceBarsDone = false;
}

void ShownWindowSize(int* w, int* h) {
    if (!onX11 || !X11WindowSize(w, h)) SDL_GetWindowSizeInPixels(backend.window, w, h);
}

void PresentToWindow() {
    SDL_Surface* shown = ShownFrame();
    if (backend.window == nullptr || shown == nullptr) return;
    if (gpu != nullptr)
        PresentOnGpu(shown);
    else if (onX11)
        PresentOverX11(shown);
    else
        PresentOnSurface(shown);
}

}  // namespace plat::detail
