// SPDX-License-Identifier: MIT
// A window whose sound device does not open: the audio subsystem must not stay up, since SDL's
// ALSA hot-plug thread would then probe every card's control device every 5 s, thousands of
// heap calls each time, for the whole run. Nor may closing it hold up the start (a thread of
// its own waits out that thread's sleep).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl_state.h"
#include "platform/system.h"
#include "platform/video.h"

namespace {

TEST(NoSoundDevice, TheAudioSubsystemIsClosedSoonAfterTheStart) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display to open a window on";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // ALSA with a device no machine has: the driver starts, its hot-plug thread with it, and
    // the device fails to open.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
    setenv("AUDIODEV", "skyvorden-no-such-device", 1);
    plat::SetWindowed(true);
    ASSERT_EQ(plat::SetGraphicsMode(200, 720, 32, 60), 0);
    ASSERT_EQ(plat::Init(), 0);
    // Off to the right, clear of the tests that read their own window's pixels at the left.
    SDL_SetWindowPosition(plat::detail::backend.window, 1080, 0);
    // Waited for as frames would: the subsystem is closed behind the game's back.
    for (int i = 0; i < 300 && SDL_WasInit(SDL_INIT_AUDIO) != 0; ++i) {
        plat::Flip();
        plat::SleepMs(10);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    plat::End();
}

}  // namespace
