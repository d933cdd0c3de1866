// The window side of a flip: the window only receives the frame drawn on the CPU (sdl_video.cpp).
// Without a GPU the picture is scaled into the window's own framebuffer and put to the X server
// as it is; with one it is uploaded into a texture and drawn scaled in one copy. Drawing the
// images themselves on the GPU lost: llvmpipe took 24-31 ms for the busiest scene that the
// blitter draws in 3.6 ms (docs/performance.md).
#include <SDL.h>

#include "platform/sdl_state.h"
#include "platform/sdl_x11_present.h"

namespace plat::detail {

using detail::backend;

namespace {

SDL_Renderer* gpu = nullptr;
SDL_Texture* upload = nullptr;  // the frame, streamed to the GPU at every present

void PresentOnGpu(const SDL_Surface* shown) {
    SDL_UpdateTexture(upload, nullptr, shown->pixels, shown->pitch);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(gpu, &ow, &oh);
    const SDL_Rect dst = FitPicture(ow, oh);
    SDL_Rect bars[4];
    const int n = Letterbox(ow, oh, dst, bars);
    SDL_SetRenderDrawColor(gpu, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(gpu, SDL_BLENDMODE_NONE);
    if (n > 0) SDL_RenderFillRects(gpu, bars, n);
    // At its own size the picture is copied texel for pixel: filtering would give the same
    // pixels, at the cost of four samples each.
    const bool ownSize = dst.w == backend.screenW && dst.h == backend.screenH;
    SDL_SetTextureScaleMode(upload, ownSize ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(gpu, upload, nullptr, &dst);
    SDL_RenderPresent(gpu);
}

void PresentInSoftware(SDL_Surface* shown) {
    SDL_Surface* window = SDL_GetWindowSurface(backend.window);
    if (window == nullptr) return;
    SDL_Rect dst = FitPicture(window->w, window->h);
    // Only the bars beside the picture are cleared: the picture covers the rest.
    SDL_Rect bars[4];
    const int n = Letterbox(window->w, window->h, dst, bars);
    if (n > 0) SDL_FillRects(window, bars, n, SDL_MapRGB(window->format, 0, 0, 0));
    const bool sameFormat = shown->format->format == window->format->format;
    if (sameFormat && dst.w == shown->w && dst.h == shown->h) {
        // At its own size the picture is copied row for row; a stretch at 1:1 still weighs
        // every pixel.
        SDL_BlitSurface(shown, nullptr, window, &dst);
    } else if (!sameFormat || SDL_SoftStretchLinear(shown, nullptr, window, &dst) != 0) {
        // Stretched in one go when the formats agree; SDL's general blit converts otherwise.
        SDL_BlitScaled(shown, nullptr, window, &dst);
    }
    if (!PresentOverX11(backend.window, window)) SDL_UpdateWindowSurface(backend.window);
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
    // Left to itself SDL backs the framebuffer with a GL texture, which loads the whole GL
    // driver for one copy a frame.
    // The player's environment may ask for it (SDL_FRAMEBUFFER_ACCELERATION=1), to no gain here.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    return SDL_GetWindowSurface(backend.window) != nullptr;
}

void StopPresenter() {
    StopX11Presenter();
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

void PresentToWindow() {
    SDL_Surface* shown = ShownFrame();
    if (backend.window == nullptr || shown == nullptr) return;
    if (gpu != nullptr)
        PresentOnGpu(shown);
    else
        PresentInSoftware(shown);
}

}  // namespace plat::detail
