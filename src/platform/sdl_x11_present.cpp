#include "platform/sdl_x11_present.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace plat::detail {

namespace {

struct Presenter {
    bool tried = false;  // once a window turned out not to do, SDL shows every picture
    bool usable = false;
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    // A header over the window surface's own pixels, made again when SDL remakes the surface
    // (a resize); the pixels stay SDL's.
    XImage* image = nullptr;
    void* pixels = nullptr;
    int w = 0, h = 0, pitch = 0;
};
Presenter x;

void DropImage() {
    if (x.image == nullptr) return;
    x.image->data = nullptr;  // SDL's to free, not Xlib's
    XDestroyImage(x.image);
    x.image = nullptr;
}

bool Start(SDL_Window* window, const SDL_Surface* surface) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0)
        return false;
    const SDL_PixelFormat* f = surface->format;
    const Visual* v = attributes.visual;
    if (f->BytesPerPixel != 4 || v->red_mask != f->Rmask || v->green_mask != f->Gmask ||
        v->blue_mask != f->Bmask)
        return false;
    x.display = info.info.x11.display;
    x.window = info.info.x11.window;
    x.visual = attributes.visual;
    x.depth = attributes.depth;
    x.gc = XCreateGC(x.display, x.window, 0, nullptr);
    return x.gc != nullptr;
}

}  // namespace

bool PresentOverX11(SDL_Window* window, SDL_Surface* surface) {
    if (!x.tried) {
        x.tried = true;
        x.usable = Start(window, surface);
    }
    if (!x.usable) return false;
    if (x.image == nullptr || surface->pixels != x.pixels || surface->w != x.w ||
        surface->h != x.h || surface->pitch != x.pitch) {
        DropImage();
        x.image =
            XCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, 0,
                         static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                         static_cast<unsigned>(surface->h), 32, surface->pitch);
        if (x.image == nullptr) return false;
        x.pixels = surface->pixels;
        x.w = surface->w;
        x.h = surface->h;
        x.pitch = surface->pitch;
    }
    XPutImage(x.display, x.window, x.gc, x.image, 0, 0, 0, 0, static_cast<unsigned>(x.w),
              static_cast<unsigned>(x.h));
    XFlush(x.display);
    return true;
}

void StopX11Presenter() {
    DropImage();
    if (x.gc != nullptr) XFreeGC(x.display, x.gc);
    x = Presenter{};
}

}  // namespace plat::detail
