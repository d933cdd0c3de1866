// SPDX-License-Identifier: MIT
// Internal to the SDL backends: the keyboard as the game sees it, shared by the window's real
// keys and the headless backend's scripted ones. Each backend says which keys are held; the
// sample, the key tests and the recording's view of the keys are worked out here, alike for both.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/input.h"

namespace plat::detail {

// Whether a key is held for this read of the keyboard.
using KeyHeld = bool (*)(SDL_Scancode key);

// The keyboard's share of the first pad's bits, ORed with `pad1` (the first pad's own); the
// sample (LastSampledInput) takes in both.
uint32_t SampleKeyboardAndPad1(KeyHeld held, uint32_t pad1);
// Pads 2..4: their bits, taken into the sample.
uint32_t SamplePad(int slot, uint32_t bits);
// KeyDown by the game's scan code, answered from the last sample when SetKeyDownFromSample
// asked for it and the key is one a script can hold.
bool KeyDownByScanCode(int scanCode, KeyHeld held);
void ResetSample();

// The script key (headless.h) that stands for this key, or 0.
uint32_t ScriptBitOf(SDL_Scancode key);
// A key of the keyboard's share of the first pad, or one a script can hold.
bool IsGameKey(SDL_Scancode key);

}  // namespace plat::detail
