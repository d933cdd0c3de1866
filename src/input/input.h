// SPDX-License-Identifier: MIT
// The input word: keyboard and every pad folded once a frame into one 32-bit word through the
// button assignment in the variable store, with held and newly-pressed tests on it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/input.h"

namespace input {

// Bits of the input word. The directions are the pads' own bits, passed straight through.
constexpr uint32_t kDown = plat::kPadDown;
constexpr uint32_t kLeft = plat::kPadLeft;
constexpr uint32_t kRight = plat::kPadRight;
constexpr uint32_t kUp = plat::kPadUp;
constexpr uint32_t kShot = 0x10;  // also confirm in the menus
constexpr uint32_t kBeamerLeft = 0x20;
constexpr uint32_t kBeamerRight = 0x40;
constexpr uint32_t kAux1 = 0x80;
constexpr uint32_t kAux2 = 0x100;
constexpr uint32_t kAux3 = 0x200;
constexpr uint32_t kAux4 = 0x400;
constexpr uint32_t kAux5 = 0x800;
constexpr uint32_t kScreenshot = 0x1000;
// What the configuration screen waits on to learn a new assignment.
constexpr uint32_t kAnyButton = 0x3FF0;

// Keyboard with the first pad, OR the second to fourth pads: all pads act as one.
uint32_t ReadRawPads();
// Raw pad state to input word; reads the key slots afresh on every call.
uint32_t TranslateButtons(uint32_t raw);
// Once a frame (of the frame loop or of the quit box): the current word becomes the previous.
void SampleInput();
// At a run's start, so a button held into the run counts as newly pressed in its first frame.
void ResetInput();
uint32_t InputWord();
// The previous and the current word, for a pause whose own samples must leave the game's edges
// as it found them.
struct Words {
    uint32_t previous;
    uint32_t current;
    bool previousWayBack;
    bool currentWayBack;
};
Words SaveWords();
void RestoreWords(const Words& words);
bool IsHeld(uint32_t mask);
// One test over the whole mask: none of its bits last frame and any of them now.
bool IsPressed(uint32_t mask);
// Shot newly pressed, to confirm a menu (the title, the ends of a game). While the shot slot
// holds no button the keyboard has (a pad's button 11 or 12, none, or a damaged value), the
// keyboard's Z (raw button 1) confirms too: a player whose pad is gone, or whose save file was
// damaged, always reaches the configuration screen, where a key row takes any key pressed.
bool IsConfirmPressed();

// Hands the two words' memory to `visit`, for a tool that plays ahead on a copy of the game and
// puts it back after.
void VisitInputState(void (*visit)(void* data, size_t bytes, void* context), void* context);

}  // namespace input
