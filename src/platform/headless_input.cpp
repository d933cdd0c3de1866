// SPDX-License-Identifier: MIT
// The headless backend's keyboard and pads: what the script holds this frame, no devices.
#include <SDL.h>

#include <cstdint>

#include "platform/headless.h"
#include "platform/input.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_state.h"
#include "platform/system.h"

namespace plat {

using detail::backend;

namespace {

uint32_t heldKeys = 0;
uint32_t padBits[4] = {};

bool Held(SDL_Scancode key) {
    return (heldKeys & detail::ScriptBitOf(key)) != 0;
}

}  // namespace

namespace detail {

void StartInput() {
    ResetSample();
}

void StopInput() {}

}  // namespace detail

uint32_t GetPadState(int inputType) {
    if (!backend.started) return 0;
    if (inputType == kInputKeyAndPad1) return detail::SampleKeyboardAndPad1(Held, padBits[0]);
    if (inputType >= kInputPad2 && inputType <= kInputPad4)
        return detail::SamplePad(inputType - 1, padBits[inputType - 1]);
    return 0;
}

// No controllers, and no keyboard focus to lose: nothing pauses a headless run, which nobody
// would be there to resume.
uint32_t GetPadMenuButtons() {
    return 0;
}

bool TakeFocusLoss() {
    return false;
}

// A headless run's input is scripted already; a replay's is one more script.
void SetReplayedInput(bool on, uint32_t scriptKeys, const uint32_t pads[4]) {
    heldKeys = on ? scriptKeys : 0;
    for (int i = 0; i < 4; ++i)
        padBits[i] = on ? pads[i] : 0;
}

bool PlayerKeyDown(int) {
    return false;
}

bool KeyDown(int scanCode) {
    if (!backend.started) return false;
    return detail::KeyDownByScanCode(scanCode, Held);
}

namespace headless {

void SetHeldKeys(uint32_t keys) {
    heldKeys = keys;
}

void SetPadButtons(int pad, uint32_t bits) {
    if (pad >= 1 && pad <= 4) padBits[pad - 1] = bits;
}

}  // namespace headless

}  // namespace plat
