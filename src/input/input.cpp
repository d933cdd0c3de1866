// SPDX-License-Identifier: MIT
#include "input/input.h"

#include "platform/input.h"
#include "settings/varstore.h"

namespace input {

namespace {

uint32_t previousWord;
uint32_t currentWord;
// Z held while the shot slot holds no button the keyboard has: the way back to the menus.
bool previousWayBack;
bool currentWayBack;

// The raw buttons the keyboard gives: Z X C A S D Q W Escape Space, buttons 1 to 10.
constexpr uint32_t kKeyboardButtons = 0x3FF0;

// keySlot indexes the variable store, and the value kept there is used as a mask of raw buttons,
// not as a button number.
struct ButtonSource {
    int keySlot;
    uint32_t bit;
};
constexpr ButtonSource kButtons[] = {
    {slot::keyShot, kShot},
    {slot::keyBeamerLeft, kBeamerLeft},
    {slot::keyBeamerRight, kBeamerRight},
    {slot::keyAux1, kAux1},
    {slot::keyAux2, kAux2},
    {slot::keyAux3, kAux3},
    {slot::keyAux4, kAux4},
    {slot::keyAux5, kAux5},
    {slot::keyScreenshot, kScreenshot},
};

}  // namespace

uint32_t ReadRawPads() {
    return plat::GetPadState(plat::kInputKeyAndPad1) | plat::GetPadState(plat::kInputPad2) |
           plat::GetPadState(plat::kInputPad3) | plat::GetPadState(plat::kInputPad4);
}

uint32_t TranslateButtons(uint32_t raw) {
    uint32_t word = raw & (kDown | kLeft | kRight | kUp);
    for (const ButtonSource& b : kButtons) {
        // One shared bit is enough, so a slot holding 0 never fires, and two slots holding the
        // same mask set both their bits. With keyShot holding 0x20, raw 0x20 gives kShot, 0x10.
        if ((raw & static_cast<uint32_t>(settings::VarGet(b.keySlot))) != 0) word |= b.bit;
    }
    return word;
}

void SampleInput() {
    // The copies come first because the lines below overwrite the current state. A second call
    // within one frame would turn a fresh press into a held one.
    previousWord = currentWord;
    previousWayBack = currentWayBack;
    const uint32_t raw = ReadRawPads();
    currentWord = TranslateButtons(raw);
    const auto shot = static_cast<uint32_t>(settings::VarGet(slot::keyShot));
    currentWayBack = (shot & kKeyboardButtons) == 0 && (raw & plat::PadButton(1)) != 0;
}

void ResetInput() {
    // The previous state can stay as it is: the next SampleInput replaces it with these cleared
    // values before any new sample is compared.
    currentWord = 0;
    currentWayBack = false;
}

uint32_t InputWord() {
    return currentWord;
}

Words SaveWords() {
    return {previousWord, currentWord, previousWayBack, currentWayBack};
}

void RestoreWords(const Words& words) {
    previousWord = words.previous;
    currentWord = words.current;
    previousWayBack = words.previousWayBack;
    currentWayBack = words.currentWayBack;
}

bool IsHeld(uint32_t mask) {
    return (mask & currentWord) != 0;
}

bool IsPressed(uint32_t mask) {
    // With 0x10 held since the last frame, adding 0x20 now does not make IsPressed(0x30) true.
    return (mask & previousWord) == 0 && (mask & currentWord) != 0;
}

bool IsConfirmPressed() {
    return IsPressed(kShot) || (currentWayBack && !previousWayBack);
}

void VisitInputState(void (*visit)(void* data, size_t bytes, void* context), void* context) {
    // The visitor gets the live addresses, so what it writes through them becomes the current
    // state.
    visit(&previousWord, sizeof previousWord, context);
    visit(&currentWord, sizeof currentWord, context);
    visit(&previousWayBack, sizeof previousWayBack, context);
    visit(&currentWayBack, sizeof currentWayBack, context);
}

}  // namespace input
