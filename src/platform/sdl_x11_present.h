// SPDX-License-Identifier: MIT
// Internal to the window backend: the frame shown in its window over X11, without SDL's
// framebuffer. The picture is scaled (frame_scale.h) into a buffer of its own size, or taken
// straight from the frame at 1:1, and put with XPutImage, which needs no reply from the server
// (SDL's own update waits for one after every picture, XSync, and the reply costs heap
// allocations a frame). The black bars beside it are filled by the server, once for each size
// of the window, not sent every frame. The size is the X window's own, asked of the server when
// it may have changed: SDL's can be wrong (full screen asked of a window manager that does not
// grant it).
#pragma once

#include <SDL.h>

namespace plat::detail {

// False where it cannot (not X11, a visual that does not lay its pixels out as the frame does),
// and SDL shows the frame instead.
bool StartX11Presenter(SDL_Window* window);
// Shows the frame (XRGB8888, the picture's size) fitted to the window.
void PresentOverX11(const SDL_Surface* frame);
// A resize, an expose or a change to or from full screen: the next present asks the server for
// the window's size and fills the bars again.
void X11WindowMayHaveChanged();
// Part of the window was uncovered (another window moved off it): the bars are filled again,
// without asking the server anything, which would cost a round trip (and heap calls) each time.
void X11WindowExposed();
// The window's size, asked of the server now; false when it would not say.
bool X11WindowSize(int* w, int* h);
// The size of an X11 window as the server has it, for the GPU path, which has no presenter of
// this kind; false when the window is not an X11 one or the server would not say.
bool X11WindowSizeOf(SDL_Window* window, int* w, int* h);
// Lets go of what the presenter made; before the window goes.
void StopX11Presenter();

}  // namespace plat::detail
