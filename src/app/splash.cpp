// SPDX-License-Identifier: MIT
#include "app/splash.h"

#include <algorithm>
#include <cstdint>

#include "app/wait.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/video.h"
#include "screen/screen.h"

namespace app {

int splashFrameCounter = 0;
int splashFadeOutCounter = 0;

namespace {

constexpr uint32_t kSplashFrameMs = 16;
// The splash plays to this frame however fast the graphics load, fading out from kFadeFrom on.
constexpr int kSplashLastFrame = 180;
constexpr int kSplashFadeFrom = 120;

int splashImage = -1;
int splashLogo = -1;
int splashBanner = -1;
uint32_t lastSplashMs = 0;

}  // namespace

void ResetSplash() {
    splashImage = -1;
    splashLogo = -1;
    splashBanner = -1;
    lastSplashMs = 0;
    splashFrameCounter = 0;
    splashFadeOutCounter = 0;
}

void LoadSplash() {
    // Unchecked on purpose: with a missing splash the frames still fade the screen in, and the
    // platform draws nothing for a bad handle.
    splashImage = plat::LoadGraphic("dat\\splash.dat");
    splashLogo = plat::DeriveGraphic(1, 1, 198, 198, splashImage);
    splashBanner = plat::DeriveGraphic(1, 209, 254, 46, splashImage);
}

void DrawSplashFrame() {
    uint32_t now = plat::TimeMs();
    if (now - lastSplashMs < kSplashFrameMs) return;
    lastSplashMs = now;

    const int width = screen::kWidth;
    const int height = screen::kHeight;

    plat::SetBlendMode(plat::kBlendNone, 255);
    // The background fades from black to white over the first 32 splash frames.
    int g = splashFrameCounter > 31 ? 255 : std::min(splashFrameCounter * 8, 255);
    plat::DrawBox(0, 0, width, height, plat::MakeColour(g, g, g), true);

    int a = g - 8 * std::min(splashFadeOutCounter, 64);
    if (a > 0) {
        plat::SetBlendMode(plat::kBlendAlpha, a);
        // The logo grows while it fades out; scale in units of 1/200.
        int size = 200;
        if (a < 255 && splashFrameCounter > 32) size = 200 + (255 - a);
        plat::DrawRotatedGraphic(width / 2, height / 2, size * 0.005, splashFrameCounter * 0.01,
                                 splashLogo, true, false);
        plat::DrawRotatedGraphic(width / 2, height / 2, a * 0.002, 0.0, splashBanner, true, false);
    }

    plat::Flip();
    ++splashFrameCounter;
    // The archive's members are decrypted one a frame behind the splash, which lasts long
    // enough for all of them; the loading then finds them ready.
    plat::ReadAheadStep();
}

void FinishSplash() {
    while (splashFrameCounter < kSplashLastFrame) {
        // A closed window makes WaitMs return at once; on a clock that only sleeping moves the
        // splash would then never reach its last frame.
        if (plat::ProcessMessages() < 0) break;
        WaitMs(1);
        DrawSplashFrame();
        if (splashFrameCounter > kSplashFadeFrom) ++splashFadeOutCounter;
    }
}

}  // namespace app
