// SPDX-License-Identifier: MIT
// The recording double of input.h: keys and pads as the test holds them.
#include "platform/input.h"

#include "platform/recording_internal.h"

namespace plat {

using recording::Op;
using recording::detail::Record;
namespace rec = recording;

uint32_t GetPadState(int inputType) {
    uint32_t bits = 0;
    if (inputType == kInputKeyAndPad1) bits = rec::pads[0];
    if (inputType >= kInputPad2 && inputType <= kInputPad4) bits = rec::pads[inputType - 1];
    Record(Op::GetPadState, {inputType}).result = bits;
    return bits;
}

bool KeyDown(int scanCode) {
    bool down = scanCode >= 0 && scanCode < 256 && rec::keys[scanCode];
    Record(Op::KeyDown, {scanCode}).result = down;
    return down;
}

// The double's keys and pads are the test's to hold.
void SetReplayedInput(bool, uint32_t, const uint32_t*) {}

bool PlayerKeyDown(int) {
    return false;
}

uint32_t GetPadMenuButtons() {
    Record(Op::GetPadMenuButtons, {}).result = rec::menuButtons;
    return rec::menuButtons;
}

}  // namespace plat
