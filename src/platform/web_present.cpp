// SPDX-License-Identifier: MIT
// The web backend's side of a flip: the frame drawn on the CPU goes to the canvas as it is, one
// canvas pixel for each of ours; the page scales the canvas by whole numbers with crisp pixels.
#include <SDL.h>

#include "platform/sdl_state.h"

namespace plat::detail {

using detail::backend;

bool StartPresenter(bool) {
    return SDL_GetWindowSurface(backend.window) != nullptr;
}

void StopPresenter() {}

bool PresentsOnGpu() {
    return false;
}

void SetPresentVsync(bool) {}

void WindowMayHaveChanged() {}

void ShownWindowSize(int* w, int* h) {
    SDL_GetWindowSizeInPixels(backend.window, w, h);
}

void PresentToWindow() {
    SDL_Surface* shown = ShownFrame();
    if (backend.window == nullptr || shown == nullptr) return;
    SDL_Surface* canvas = SDL_GetWindowSurface(backend.window);
    if (canvas == nullptr) return;
    // The canvas's surface is in the browser's byte order; SDL converts as it copies.
    SDL_BlitSurface(shown, nullptr, canvas, nullptr);
    SDL_UpdateWindowSurface(backend.window);
}

}  // namespace plat::detail
