// Keyboard and pads.
#pragma once

#include <cstdint>

namespace plat {

// Joypad bit layout: 0x01 down, 0x02 left, 0x04 right, 0x08 up, 0x10 << k for button k + 1.
constexpr uint32_t kPadDown = 0x01;
constexpr uint32_t kPadLeft = 0x02;
constexpr uint32_t kPadRight = 0x04;
constexpr uint32_t kPadUp = 0x08;
constexpr uint32_t PadButton(int k) { return 0x10u << (k - 1); }  // k = 1..28

// Input types: keyboard together with the first pad, then the second to fourth pads.
constexpr int kInputKeyAndPad1 = 4097;
constexpr int kInputPad2 = 2;
constexpr int kInputPad3 = 3;
constexpr int kInputPad4 = 4;

uint32_t GetPadState(int inputType);

// Key scan codes the game asks for.
constexpr int kKeyEscape = 1;
constexpr int kKeyReturn = 28;
bool KeyDown(int scanCode);

}  // namespace plat
