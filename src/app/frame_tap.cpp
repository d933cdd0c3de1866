#include "app/frame_tap.h"

#include "input/input.h"

namespace app {
namespace {

FrameTap frameTap{nullptr, nullptr, nullptr};

}  // namespace

void SetFrameTap(const FrameTap& tap) {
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

}  // namespace app
