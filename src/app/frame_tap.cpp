// SPDX-License-Identifier: MIT
#include "app/frame_tap.h"

#include "input/input.h"

namespace app {
namespace {

FrameTap frameTap{nullptr, nullptr, nullptr, nullptr};
const char* programEnding = "";

}  // namespace

void SetFrameTap(const FrameTap& tap) {
    // Copies the whole struct, so the caller's may be a temporary; hooks it leaves null replace
    // any installed before.
    frameTap = tap;
}

void SampleFrameInput() {
    if (frameTap.beforeInput != nullptr) frameTap.beforeInput();
    input::SampleInput();
    if (frameTap.afterInput != nullptr) frameTap.afterInput();
}

bool FrameTapEnds() {
    return frameTap.afterFrame != nullptr && frameTap.afterFrame();
}

bool FrameTapEndsOutsideTheGame() {
    return frameTap.endsOutsideTheGame != nullptr && frameTap.endsOutsideTheGame();
}

const char* ProgramEnding() {
    return programEnding;
}

void NoteProgramEnding(const char* how) {
    // Keeps only the pointer, so the text must stay alive as long as ProgramEnding may return it,
    // as a string literal does.
    programEnding = how;
}

}  // namespace app
