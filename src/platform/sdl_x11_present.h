// Internal to the SDL backend: the software frame's window shown over X11 without a round
// trip. SDL's own update of a window's framebuffer waits for the X server after every picture
// (XSync), and the reply costs three heap allocations a frame in Xlib and xcb; an XPutImage of
// the same pixels, flushed, needs no reply at all.
#pragma once

#include <SDL.h>

namespace plat::detail {

// Shows the window surface's pixels in the window; false where it cannot (not X11, a visual
// that does not lay its pixels out as the surface does), and the caller asks SDL instead.
bool PresentOverX11(SDL_Window* window, SDL_Surface* surface);

// Lets go of what the presenter made for this window; called before the window goes.
void StopX11Presenter();

}  // namespace plat::detail
