// SPDX-License-Identifier: MIT
// Keyboard and pads.
#pragma once

#include <cstdint>

namespace plat {

// Joypad bit layout: 0x01 down, 0x02 left, 0x04 right, 0x08 up, 0x10 << k for button k + 1.
constexpr uint32_t kPadDown = 0x01;
constexpr uint32_t kPadLeft = 0x02;
constexpr uint32_t kPadRight = 0x04;
constexpr uint32_t kPadUp = 0x08;
constexpr uint32_t PadButton(int k) {
    return 0x10u << (k - 1);
}  // k = 1..28

// Pads SDL knows as game controllers: D-pad and left stick are the directions; buttons 1, 2, ...
// are A, B, X, Y, left shoulder, right shoulder, back, start, left stick, right stick, left
// trigger, right trigger, guide, misc, paddles 1-4, touchpad. Other joysticks: hat and first two
// axes are the directions, raw buttons 0.. are buttons 1... Pads take the slots 1-4 in the order
// they are plugged in; a pulled one frees its slot.
// Input types: keyboard together with the first pad, then the second to fourth pads.
constexpr int kInputKeyAndPad1 = 4097;
constexpr int kInputPad2 = 2;
constexpr int kInputPad3 = 3;
constexpr int kInputPad4 = 4;

uint32_t GetPadState(int inputType);

// Key scan codes the game asks for.
constexpr int kKeyEscape = 1;
constexpr int kKeyReturn = 28;
constexpr int kKeyP = 25;
constexpr int kKeyF12 = 88;
constexpr int kKeyPrintScreen = 183;
constexpr int kKeyPause = 197;
bool KeyDown(int scanCode);

// Start, Back and Guide of the game controllers, any pad, apart from the pads' button bits: the
// keyboard gives the bits of Back and Start too (Q and W), and a button row may hold them.
// Joysticks SDL does not know as controllers have none; a headless run has none.
constexpr uint32_t kMenuStart = 0x1;
constexpr uint32_t kMenuBack = 0x2;
constexpr uint32_t kMenuGuide = 0x4;
uint32_t GetPadMenuButtons();

// The input as the last sample saw it: the keys in the bits a headless script holds (Key in
// headless.h) and the joypad bits of pads 1..4. Holding exactly this in a headless run gives the
// game the same frame.
struct SampledInput {
    uint32_t keys;
    uint32_t pads[4];
};
SampledInput LastSampledInput();
// On: KeyDown answers from the last sample, as a headless replay does, instead of from the
// keyboard as it is now. A key pressed between a sample and the question is then seen a frame
// later; a recorded session needs that to replay frame for frame. Off at start.
void SetKeyDownFromSample(bool on);

// A recording played back in the window: while on, the game's keys and pads are these (script
// keys as in headless.h, joypad bits of pads 1..4), as a headless run's are its script's. Keys
// a script cannot hold (pause, screenshot) and the pads' menu buttons stay the player's, and
// PlayerKeyDown reads the player's own keyboard whatever is replayed.
void SetReplayedInput(bool on, uint32_t scriptKeys, const uint32_t pads[4]);
bool PlayerKeyDown(int scanCode);

}  // namespace plat
