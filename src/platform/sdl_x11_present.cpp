// SPDX-License-Identifier: MIT
#include "platform/sdl_x11_present.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <vector>

#include "platform/frame_scale.h"
#include "platform/sdl_state.h"

namespace plat::detail {

namespace {

// Puts finished frames into an X11 window through one shared record, x, which is filled by
// StartX11Presenter and reset by StopX11Presenter. Each present first brings stale state up to
// date: an unknown size leads to Refit, and unfilled bars to FillBars. Then it sends either the
// frame's own pixels or the scaled copy through a cached XImage header. The notification functions
// only clear flags, so the work waits for the next present. A null display means not started, and
// presenting then does nothing.
struct Presenter {
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    bool sizeKnown = false;
    bool barsFilled = false;
    int windowW = 0, windowH = 0;
    SDL_Rect picture = {0, 0, 0, 0};
    // The picture scaled to its size in the window; unused at 1:1.
    std::vector<uint32_t> scaled;
    // A header over whichever pixels go out, made again when the picture's size changes.
    XImage* image = nullptr;
    int imageW = 0, imageH = 0, imagePitch = 0;
};
Presenter x;

// The data pointer is cleared first because XDestroyImage frees the pixels along with the header.
void DropImage() {
    if (x.image == nullptr) return;
    x.image->data = nullptr;  // ours or the frame's to free, not Xlib's
    XDestroyImage(x.image);
    x.image = nullptr;
}

}  // namespace

// Asks the server for the window's size and fits the picture to it.
static void Refit() {
    // On failure sizeKnown stays false, so the next present asks again and meanwhile the old fit
    // stands.
    if (!X11WindowSize(&x.windowW, &x.windowH)) return;
    x.sizeKnown = true;
    x.barsFilled = false;
    x.picture = FitPicture(x.windowW, x.windowH);
    // PresentOverX11 makes this same choice from the frame's size, so frames must be screenW by
    // screenH: at own size the buffer is emptied and has no room to scale into.
    const bool ownSize = x.picture.w == backend.screenW && x.picture.h == backend.screenH;
    if (ownSize)
        x.scaled = {};
    else
        x.scaled.assign(static_cast<size_t>(x.picture.w) * static_cast<size_t>(x.picture.h), 0);
}

// The black bars beside the picture, drawn by the server itself.
static void FillBars() {
    x.barsFilled = true;
    SDL_Rect bars[4];
    const int n = Letterbox(x.windowW, x.windowH, x.picture, bars);
    XRectangle rects[4];
    for (int i = 0; i < n; ++i)
        rects[i] = {static_cast<short>(bars[i].x), static_cast<short>(bars[i].y),
                    static_cast<unsigned short>(bars[i].w), static_cast<unsigned short>(bars[i].h)};
    // Pixel value 0 is black under the colour masks that StartX11Presenter insists on.
    XSetForeground(x.display, x.gc, 0);
    if (n > 0) XFillRectangles(x.display, x.window, x.gc, rects, n);
}

bool StartX11Presenter(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0)
        return false;
    // The frame is XRGB8888 in the machine's byte order.
    const Visual* v = attributes.visual;
    if ((attributes.depth != 24 && attributes.depth != 32) || v->red_mask != 0xFF0000 ||
        v->green_mask != 0xFF00 || v->blue_mask != 0xFF)
        return false;
    // Nothing is stored until the checks have passed, so a refusal above leaves display null.
    x.display = info.info.x11.display;
    x.window = info.info.x11.window;
    x.visual = attributes.visual;
    x.depth = attributes.depth;
    x.gc = XCreateGC(x.display, x.window, 0, nullptr);
    if (x.gc == nullptr) {
        x = Presenter{};
        return false;
    }
    return true;
}

void X11WindowMayHaveChanged() {
    x.sizeKnown = false;
}

void X11WindowExposed() {
    x.barsFilled = false;
}

bool X11WindowSize(int* w, int* h) {
    XWindowAttributes a;
    if (x.display == nullptr || XGetWindowAttributes(x.display, x.window, &a) == 0) return false;
    *w = a.width;
    *h = a.height;
    return true;
}

void PresentOverX11(const SDL_Surface* frame) {
    if (x.display == nullptr) return;
    if (!x.sizeKnown) Refit();
    // Must follow Refit, which sets the picture the bars surround and marks them unfilled.
    if (!x.barsFilled) FillBars();
    const SDL_Rect& p = x.picture;
    if (p.w <= 0 || p.h <= 0) return;
    // At its own size the picture goes out from the frame itself: no copy of ours at all.
    const bool ownSize = p.w == frame->w && p.h == frame->h;
    auto* pixels = ownSize ? static_cast<uint32_t*>(frame->pixels) : x.scaled.data();
    // In bytes, at four a pixel: a picture 640 wide has a pitch of 2560.
    const int pitch = ownSize ? frame->pitch : p.w * 4;
    if (!ownSize)
        frame::Scale(static_cast<const uint32_t*>(frame->pixels), frame->pitch / 4, frame->w,
                     frame->h, pixels, p.w, p.w, p.h);
    if (x.image == nullptr || x.imageW != p.w || x.imageH != p.h || x.imagePitch != pitch) {
        DropImage();
        x.image = XCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, 0,
                               reinterpret_cast<char*>(pixels), static_cast<unsigned>(p.w),
                               static_cast<unsigned>(p.h), 32, pitch);
        if (x.image == nullptr) return;
        x.imageW = p.w;
        x.imageH = p.h;
        x.imagePitch = pitch;
    }
    // Set on every present, since a kept header may still point at an earlier frame's pixels or at
    // a buffer Refit has since replaced.
    x.image->data = reinterpret_cast<char*>(pixels);
    XPutImage(x.display, x.window, x.gc, x.image, 0, 0, p.x, p.y, static_cast<unsigned>(p.w),
              static_cast<unsigned>(p.h));
    XFlush(x.display);
}

// Looks the window up through SDL rather than x, so it works with no presenter started.
bool X11WindowSizeOf(SDL_Window* window, int* w, int* h) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes a;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) == 0) return false;
    *w = a.width;
    *h = a.height;
    return true;
}

void StopX11Presenter() {
    DropImage();
    // The GC is freed through x.display, so this comes before the reset.
    if (x.gc != nullptr) XFreeGC(x.display, x.gc);
    x = Presenter{};
}

}  // namespace plat::detail
