// SPDX-License-Identifier: MIT
// Full screen asked of a window manager that does not grant it, or of none (as under
// xvfb-run): the window must show the picture whatever SDL believes its size to be, and be given
// its own size back on leaving. Judged by the pixels the X server holds for the window, read
// over a connection of the test's own, not by SDL's flag.
#include <SDL.h>
#include <gtest/gtest.h>
// After gtest, whose names Xlib's macros (None, Bool) would take over.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/input.h"
#include "platform/sdl_state.h"
#include "platform/system.h"
#include "platform/video.h"

namespace {

constexpr uint32_t kTop = 0xE03010, kBottom = 0x10C060;

// The window's framebuffer ("software") or a GPU renderer ("opengl", llvmpipe under Xvfb).
class Fullscreen : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display to open a window on";
        const bool gl = std::strcmp(GetParam(), "opengl") == 0;
#if defined(__SANITIZE_ADDRESS__)
        if (gl)
            GTEST_SKIP() << "the system's GL driver leaks what the leak checker cannot be told of";
#endif
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam());
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        plat::SetWindowed(true);
        ASSERT_EQ(plat::SetGraphicsMode(pictureW_, pictureH_, 32, 60), 0);
        ASSERT_EQ(plat::Init(), 0) << SDL_GetError();
        started_ = true;
        if (gl && !plat::detail::PresentsOnGpu()) GTEST_SKIP() << "no OpenGL renderer";
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(plat::detail::backend.window, &info));
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        window_ = info.info.x11.window;
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr);
    }
    void TearDown() override {
        if (display_ != nullptr) XCloseDisplay(display_);
        if (started_) plat::End();
    }

    // The picture, top half one colour and bottom half another, shown for a frame.
    void Show() {
        plat::DrawBox(0, 0, 200, 360, kTop, true);
        plat::DrawBox(0, 360, 200, 720, kBottom, true);
        plat::Flip();
        plat::ProcessMessages();
        SDL_Delay(50);
    }

    void AltEnter() {
        Return(SDL_KEYDOWN, KMOD_LALT, 0);
    }

    void Return(Uint32 type, Uint16 mod, Uint8 repeat) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        e.key.keysym.sym = SDLK_RETURN;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        plat::ProcessMessages();
    }

    void Size(int* w, int* h) {
        XWindowAttributes a;
        ASSERT_NE(XGetWindowAttributes(display_, window_, &a), 0);
        *w = a.width;
        *h = a.height;
    }

    uint32_t Pixel(int x, int y) {
        XImage* image = XGetImage(display_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return 0xFFFFFFFF;
        const uint32_t p = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
        XDestroyImage(image);
        return p;
    }

    // Whether both halves of the picture lie where the window's own size puts it, with black
    // beside it.
    bool ShowsThePicture(int w, int h) {
        const SDL_Rect p = plat::detail::FitPicture(w, h);
        return p.w > 0 && Pixel(p.x + p.w / 2, p.y + p.h / 4) == kTop &&
               Pixel(p.x + p.w / 2, p.y + p.h * 3 / 4) == kBottom &&
               Pixel(p.x + 1, p.y + 1) == kTop && Pixel(p.x + p.w - 2, p.y + p.h - 2) == kBottom &&
               (p.x == 0 || Pixel(p.x - 1, p.y + p.h / 2) == 0);
    }

    // The server and SDL settle in their own time, more slowly on a loaded machine: frames are
    // shown for up to two seconds until the window holds the picture.
    void ExpectThePicture(const char* when) {
        int w = 0, h = 0;
        for (int tries = 0; tries < 40; ++tries) {
            Show();
            Size(&w, &h);
            if (ShowsThePicture(w, h)) break;
        }
        EXPECT_TRUE(ShowsThePicture(w, h)) << when << ", the window " << w << "x" << h;
    }

    int pictureW_ = 200, pictureH_ = 720;
    Display* display_ = nullptr;
    ::Window window_ = 0;
    bool started_ = false;
};

TEST_P(Fullscreen, TheWindowShowsThePictureInAndOutOfFullScreenAndGetsItsSizeBack) {
    ExpectThePicture("windowed");
    AltEnter();
    ExpectThePicture("full screen");
    AltEnter();
    ExpectThePicture("windowed again");
    int w = 0, h = 0;
    Size(&w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 720);
    // And once more, the way a player who likes it goes back and forth.
    AltEnter();
    ExpectThePicture("full screen again");
    AltEnter();
    ExpectThePicture("windowed a third time");
}

// A window the player made larger shows the picture scaled to it, every pixel a uniform block at
// each whole-number scale. The picture is small enough for three times it to fit on the screen.
class WindowScale : public Fullscreen {
  protected:
    WindowScale() {
        pictureW_ = 100;
        pictureH_ = 300;
    }
};

TEST_P(WindowScale, EachWholeScaleShowsUniformBlocks) {
    SDL_Window* window = plat::detail::backend.window;
    SDL_SetWindowPosition(window, 0, 0);
    for (int k : {1, 2, 3}) {
        SDL_SetWindowSize(window, 100 * k, 300 * k);
        // Frames until the server has the new size, and three more at it.
        int w = 0, h = 0, atSize = 0;
        for (int tries = 0; tries < 40 && atSize < 3; ++tries) {
            for (int y = 0; y < 300; ++y)
                for (int x = 0; x < 100; ++x)
                    plat::DrawBox(x, y, x + 1, y + 1,
                                  (uint32_t(x * 2) << 16) | (uint32_t(y % 256) << 8) | 0x40, true);
            plat::Flip();
            plat::ProcessMessages();
            SDL_Delay(30);
            Size(&w, &h);
            if (w == 100 * k && h == 300 * k) ++atSize;
        }
        ASSERT_EQ(w, 100 * k);
        ASSERT_EQ(h, 300 * k);
        XImage* image = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(w),
                                  static_cast<unsigned>(h), AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        int uniform = 0, right = 0;
        for (int by = 0; by < 300; ++by)
            for (int bx = 0; bx < 100; ++bx) {
                const unsigned long c = XGetPixel(image, bx * k, by * k);
                bool same = true;
                for (int y = 0; y < k; ++y)
                    for (int x = 0; x < k; ++x)
                        same = same && XGetPixel(image, bx * k + x, by * k + y) == c;
                uniform += same;
                right +=
                    (c & 0xFFFFFF) == ((uint32_t(bx * 2) << 16) | (uint32_t(by % 256) << 8) | 0x40);
            }
        XDestroyImage(image);
        EXPECT_EQ(uniform, 100 * 300) << k << "x";
        EXPECT_EQ(right, 100 * 300) << k << "x";
    }
}

// Alt+Return held down: its key-repeats, with Alt or after Alt is let go, are the chord's, not
// Return presses (in the quit box they would confirm YES). Return itself works again once the
// chord's Return is up.
TEST_P(Fullscreen, HoldingAltReturnIsNeverReturn) {
    // Only the keys are looked at here: the picture in and out of full screen is the test
    // above's, and waiting on it under a loaded machine would only make this one slow.
    Show();
    AltEnter();
    for (int i = 0; i < 5; ++i) {
        Return(SDL_KEYDOWN, KMOD_LALT, 1);
        EXPECT_FALSE(plat::KeyDown(plat::kKeyReturn)) << "repeat " << i << " with Alt";
    }
    Return(SDL_KEYDOWN, KMOD_NONE, 1);
    EXPECT_FALSE(plat::KeyDown(plat::kKeyReturn)) << "a repeat after Alt was let go";
    Return(SDL_KEYUP, KMOD_NONE, 0);
    Return(SDL_KEYDOWN, KMOD_NONE, 0);
    EXPECT_TRUE(plat::KeyDown(plat::kKeyReturn)) << "Return alone";
    Return(SDL_KEYUP, KMOD_NONE, 0);
    AltEnter();
}

INSTANTIATE_TEST_SUITE_P(Present, Fullscreen, ::testing::Values("software", "opengl"));
INSTANTIATE_TEST_SUITE_P(Present, WindowScale, ::testing::Values("software", "opengl"));

}  // namespace
