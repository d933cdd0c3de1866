// SPDX-License-Identifier: MIT
#include "app/pacing.h"

#include <cstdint>

#include "gfx/render.h"
#include "platform/system.h"
#include "platform/video.h"
#include "settings/varstore.h"
#include "sound/sound.h"

namespace app {
namespace {

constexpr int kWindowFrames = 60;
constexpr int kRateAtStart = 6000;  // frames per second x 100

int framesInWindow = 0;
uint32_t windowStartMs = 0;
int measuredRate = kRateAtStart;
int skipPhase = 0;
// Not touched by ResetFramePacing: the first frame after a reset is paced from the last present.
uint32_t lastPresentMs = 0;
int fastForward = 1;
int unseenFrames = 0;

// Wraps like the clock: true while `now` has not reached `target`.
bool IsBefore(uint32_t now, uint32_t target) {
    return static_cast<int32_t>(target - now) > 0;
}

}  // namespace

void ResetFramePacing() {
    uint32_t now = plat::TimeMs();
    windowStartMs = now;
    // The frame the reset falls in began before it: its end starts the first window rather than
    // counting in it, or that window would hold one frame fewer than it counts and read high.
    framesInWindow = -1;
    measuredRate = kRateAtStart;
    skipPhase = 0;
}

bool IsSkippedFrame() {
    return settings::VarGet(settings::slot::frameSkip) > 0 && skipPhase == 1;
}

void RenderIfShown() {
    if (!IsSkippedFrame()) gfx::RenderDrawQueue();
}

int MeasureFrameRate() {
    ++framesInWindow;
    uint32_t now = plat::TimeMs();
    if (framesInWindow == 0) windowStartMs = now;
    if (framesInWindow >= kWindowFrames) {
        // A window that took no time at all (a clock that does not move) would divide by zero;
        // count it as 1 ms.
        uint32_t elapsed = now - windowStartMs;
        if (elapsed == 0) elapsed = 1;
        // Single precision, truncated, like the rest of the game's float maths.
        float seconds = static_cast<float>(elapsed) / 1000.0f;
        measuredRate = static_cast<int>(6000.0f / seconds);
        framesInWindow = 0;
        windowStartMs = now;
    }
    return measuredRate;
}

void SetFastForward(int n) {
    fastForward = n < 1 ? 1 : n;
}

void PresentFrame(int periodMs) {
    if (fastForward > 1 && ++unseenFrames % fastForward != 0) return;
    uint32_t target = lastPresentMs + static_cast<uint32_t>(periodMs);
    if (settings::VarGet(settings::slot::timerPacing) > 0) {
        // Measured from the previous present and never longer than the period: a frame whose
        // work overran its period goes out at once, and the game slows down rather than
        // skipping. One sleep for all of it: a sleep per millisecond woke the game and read the
        // window's events sixteen times a frame for nothing. The frame's own input sample
        // handles the events; a window closed by then is not waited for.
        uint32_t now = plat::TimeMs();
        if (IsBefore(now, target) && plat::ProcessMessages() != -1) {
            uint32_t left = target - now;
            plat::SleepMs(
                static_cast<int>(left < static_cast<uint32_t>(periodMs) ? left : periodMs));
        }
        // Taken before the flip: showing the picture can take a few ms of its own (a software
        // window, a remote display), and counting those into the next period as well would run
        // the game slow by that much every frame.
        lastPresentMs = plat::TimeMs();
        if (!IsSkippedFrame()) plat::Flip();
        return;
    }
    if (IsSkippedFrame()) {
        // A skipped frame still lasts one refresh.
        plat::WaitVblank(1);
    } else {
        plat::Flip();
    }
    lastPresentMs = plat::TimeMs();
}

void EndFrame() {
    int rate = MeasureFrameRate();
    if (!IsSkippedFrame()) gfx::DrawFrameRate(rate);
    // 20 periods of 16 ms and 40 of 17 ms make the 1000 ms of a 60-frame window.
    int period = framesInWindow % 3 == 0 ? 16 : 17;
    PresentFrame(period);
    skipPhase = 1 - skipPhase;
    sound::UpdateSound();
}

}  // namespace app
