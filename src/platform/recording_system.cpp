// SPDX-License-Identifier: MIT
// The recording double of system.h: start and end, settings, messages, the clock.
#include "platform/system.h"

#include "platform/recording_internal.h"

namespace plat {

using recording::Op;
using recording::detail::Record;
namespace rec = recording;

// Logs window and system calls and answers the few that return something from state the test
// controls. Most settings are recorded and have no further effect here. Time stands still unless
// something moves it, so a wait loop that only polls TimeMs would not end; SleepMs advances the
// clock without really waiting.
void SetWindowIcon(const unsigned char*, unsigned size) {
    Record(Op::SetWindowIcon, {size});
}
void SetWindowTitle(const char* utf8Title) {
    Record(Op::SetWindowTitle, {}, utf8Title);
}
void SetDrawMode(int mode) {
    Record(Op::SetDrawMode, {mode});
}
void SetVsyncWait(bool wait) {
    Record(Op::SetVsyncWait, {wait});
}
void SetWindowed(bool windowed) {
    Record(Op::SetWindowed, {windowed});
}
int SetGraphicsMode(int width, int height, int colourDepth, int refreshRate) {
    Record(Op::SetGraphicsMode, {width, height, colourDepth, refreshRate});
    // A size that is not positive keeps the previous screen size, yet the call still returns 0.
    if (width > 0 && height > 0) {
        rec::screenW = width;
        rec::screenH = height;
    }
    return 0;
}
void SetLogOutput(bool on) {
    Record(Op::SetLogOutput, {on});
}

int Init() {
    Record(Op::Init, {}).result = rec::initResult;
    return rec::initResult;
}
void End() {
    Record(Op::End, {});
}

void SetTextureDivision(bool allowed) {
    Record(Op::SetTextureDivision, {allowed});
}
void SetGraphicAlpha(bool alpha) {
    Record(Op::SetGraphicAlpha, {alpha});
}
void SetMouseVisible(bool visible) {
    Record(Op::SetMouseVisible, {visible});
}
void SetAlwaysRun(bool on) {
    Record(Op::SetAlwaysRun, {on});
}
void SetArchiveUse(bool on) {
    Record(Op::SetArchiveUse, {on});
}
void SetArchiveExtension(const char* extension) {
    Record(Op::SetArchiveExtension, {}, extension);
}
void SetArchiveKey(const char* key) {
    Record(Op::SetArchiveKey, {}, key);
}

int ProcessMessages() {
    // The hook runs before the close check, so a window it closes is already reported by this same
    // call. The first call passes 0.
    if (rec::messageHook != nullptr) rec::messageHook(rec::messageCalls);
    ++rec::messageCalls;
    if (!rec::windowClosed && rec::closeAfter >= 0) {
        // With closeAfter at 2, two calls count it down to 0 and answer 0; the third closes the
        // window, answers -1 and leaves the counter at -1, which stops the countdown.
        if (rec::closeAfter == 0) rec::windowClosed = true;
        --rec::closeAfter;
    }
    int result = rec::windowClosed ? -1 : 0;
    Record(Op::ProcessMessages, {}).result = result;
    return result;
}

bool TakeFocusLoss() {
    const bool lost = rec::focusLost;
    // Reading clears the flag, so one loss of focus is reported to one caller only.
    rec::focusLost = false;
    Record(Op::TakeFocusLoss, {}).result = lost;
    return lost;
}

uint32_t TimeMs() {
    Record(Op::TimeMs, {}).result = rec::clockMs;
    return rec::clockMs;
}

void SleepMs(int ms) {
    Record(Op::SleepMs, {ms});
    if (ms > 0) rec::clockMs += static_cast<uint32_t>(ms);
}

DateTime LocalDateTime() {
    Record(Op::LocalDateTime, {});
    return rec::dateTime;
}

void ShowErrorBox(const char* utf8Caption, const char* utf8Text) {
    Record(Op::ShowErrorBox, {}, utf8Caption, utf8Text);
}

}  // namespace plat
