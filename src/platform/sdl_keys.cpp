// SPDX-License-Identifier: MIT
#include "platform/sdl_keys.h"

#include "platform/headless.h"

namespace plat::detail {

namespace {

// The keyboard is part of the first pad.
struct KeyBit {
    SDL_Scancode key;
    uint32_t bit;
};
// Several keys may carry one bit, and the bits are ORed, so Down and keypad 2 held together still
// give a single kPadDown. Return is absent: it reaches the game only through KeyDownByScanCode.
constexpr KeyBit kKeyMap[] = {
    {SDL_SCANCODE_DOWN, kPadDown},       {SDL_SCANCODE_KP_2, kPadDown},
    {SDL_SCANCODE_LEFT, kPadLeft},       {SDL_SCANCODE_KP_4, kPadLeft},
    {SDL_SCANCODE_RIGHT, kPadRight},     {SDL_SCANCODE_KP_6, kPadRight},
    {SDL_SCANCODE_UP, kPadUp},           {SDL_SCANCODE_KP_8, kPadUp},
    {SDL_SCANCODE_Z, PadButton(1)},      {SDL_SCANCODE_X, PadButton(2)},
    {SDL_SCANCODE_C, PadButton(3)},      {SDL_SCANCODE_A, PadButton(4)},
    {SDL_SCANCODE_S, PadButton(5)},      {SDL_SCANCODE_D, PadButton(6)},
    {SDL_SCANCODE_Q, PadButton(7)},      {SDL_SCANCODE_W, PadButton(8)},
    {SDL_SCANCODE_ESCAPE, PadButton(9)}, {SDL_SCANCODE_SPACE, PadButton(10)},
};

// Headless scripts hold keys by these bits instead.
struct ScriptKey {
    uint32_t scriptBit;
    SDL_Scancode key;
};
// ScriptBitOf takes its answers from this table alone, so a key missing here has no script bit.
constexpr ScriptKey kScriptKeys[] = {
    {headless::kKeyUp, SDL_SCANCODE_UP},         {headless::kKeyDown, SDL_SCANCODE_DOWN},
    {headless::kKeyLeft, SDL_SCANCODE_LEFT},     {headless::kKeyRight, SDL_SCANCODE_RIGHT},
    {headless::kKeyZ, SDL_SCANCODE_Z},           {headless::kKeyX, SDL_SCANCODE_X},
    {headless::kKeyC, SDL_SCANCODE_C},           {headless::kKeyA, SDL_SCANCODE_A},
    {headless::kKeyS, SDL_SCANCODE_S},           {headless::kKeyD, SDL_SCANCODE_D},
    {headless::kKeyQ, SDL_SCANCODE_Q},           {headless::kKeyW, SDL_SCANCODE_W},
    {headless::kKeySpace, SDL_SCANCODE_SPACE},   {headless::kKeyEscape, SDL_SCANCODE_ESCAPE},
    {headless::kKeyReturn, SDL_SCANCODE_RETURN},
};

// Keys a script has no name for, recorded as the key that gives the game the same bit.
constexpr ScriptKey kRecordedAs[] = {
    {headless::kKeyDown, SDL_SCANCODE_KP_2},
    {headless::kKeyLeft, SDL_SCANCODE_KP_4},
    {headless::kKeyRight, SDL_SCANCODE_KP_6},
    {headless::kKeyUp, SDL_SCANCODE_KP_8},
};

// The game's key codes are PC keyboard scan codes; these are the ones a game would ask for.
struct ScanCode {
    int code;
    SDL_Scancode key;
};
// Codes above 128 are extended keys, 128 more than their plain partner: Return is 28 and keypad
// Enter 156, left Ctrl 29 and right Ctrl 157.
constexpr ScanCode kScanCodes[] = {
    {1, SDL_SCANCODE_ESCAPE},  {2, SDL_SCANCODE_1},
    {3, SDL_SCANCODE_2},       {4, SDL_SCANCODE_3},
    {5, SDL_SCANCODE_4},       {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},       {8, SDL_SCANCODE_7},
    {9, SDL_SCANCODE_8},       {10, SDL_SCANCODE_9},
    {11, SDL_SCANCODE_0},      {14, SDL_SCANCODE_BACKSPACE},
    {15, SDL_SCANCODE_TAB},    {16, SDL_SCANCODE_Q},
    {17, SDL_SCANCODE_W},      {18, SDL_SCANCODE_E},
    {19, SDL_SCANCODE_R},      {20, SDL_SCANCODE_T},
    {21, SDL_SCANCODE_Y},      {22, SDL_SCANCODE_U},
    {23, SDL_SCANCODE_I},      {24, SDL_SCANCODE_O},
    {25, SDL_SCANCODE_P},      {28, SDL_SCANCODE_RETURN},
    {29, SDL_SCANCODE_LCTRL},  {30, SDL_SCANCODE_A},
    {31, SDL_SCANCODE_S},      {32, SDL_SCANCODE_D},
    {33, SDL_SCANCODE_F},      {34, SDL_SCANCODE_G},
    {35, SDL_SCANCODE_H},      {36, SDL_SCANCODE_J},
    {37, SDL_SCANCODE_K},      {38, SDL_SCANCODE_L},
    {42, SDL_SCANCODE_LSHIFT}, {44, SDL_SCANCODE_Z},
    {45, SDL_SCANCODE_X},      {46, SDL_SCANCODE_C},
    {47, SDL_SCANCODE_V},      {48, SDL_SCANCODE_B},
    {49, SDL_SCANCODE_N},      {50, SDL_SCANCODE_M},
    {54, SDL_SCANCODE_RSHIFT}, {56, SDL_SCANCODE_LALT},
    {57, SDL_SCANCODE_SPACE},  {59, SDL_SCANCODE_F1},
    {60, SDL_SCANCODE_F2},     {61, SDL_SCANCODE_F3},
    {62, SDL_SCANCODE_F4},     {63, SDL_SCANCODE_F5},
    {64, SDL_SCANCODE_F6},     {65, SDL_SCANCODE_F7},
    {66, SDL_SCANCODE_F8},     {67, SDL_SCANCODE_F9},
    {68, SDL_SCANCODE_F10},    {87, SDL_SCANCODE_F11},
    {88, SDL_SCANCODE_F12},    {183, SDL_SCANCODE_PRINTSCREEN},
    {197, SDL_SCANCODE_PAUSE}, {156, SDL_SCANCODE_KP_ENTER},
    {157, SDL_SCANCODE_RCTRL}, {184, SDL_SCANCODE_RALT},
    {200, SDL_SCANCODE_UP},    {203, SDL_SCANCODE_LEFT},
    {205, SDL_SCANCODE_RIGHT}, {208, SDL_SCANCODE_DOWN},
};

// Each pad's entry holds what its own last sampling stored, so a pad that is not sampled again
// keeps its older bits.
SampledInput lastSample = {};
bool keyDownFromSample = false;

}  // namespace

// 0 means that scripts have no name for the key; callers test for it.
uint32_t ScriptBitOf(SDL_Scancode key) {
    for (const ScriptKey& s : kScriptKeys)
        if (s.key == key) return s.scriptBit;
    return 0;
}

// Both tables are needed: the keypad directions are only in kKeyMap, and Return is only in
// kScriptKeys.
bool IsGameKey(SDL_Scancode key) {
    for (const KeyBit& k : kKeyMap)
        if (k.key == key) return true;
    return ScriptBitOf(key) != 0;
}

// The game gets keyboard and pad merged, while the sample keeps them apart so that a replay can
// feed each back by its own way. With Z held and PadButton(2) on the pad, the result has buttons 1
// and 2, pads[0] has only button 2, and keys has only kKeyZ.
uint32_t SampleKeyboardAndPad1(KeyHeld held, uint32_t pad1) {
    uint32_t bits = pad1;
    for (const KeyBit& k : kKeyMap)
        if (held(k.key)) bits |= k.bit;
    lastSample.pads[0] = pad1;
    // Cleared first because the loops below only add bits; a released key would otherwise stay
    // recorded as held.
    lastSample.keys = 0;
    for (const ScriptKey& s : kScriptKeys)
        if (held(s.key)) lastSample.keys |= s.scriptBit;
    for (const ScriptKey& s : kRecordedAs)
        if (held(s.key)) lastSample.keys |= s.scriptBit;
    return bits;
}

// The slot is not checked here, so the caller must keep it within the sample's pads. Slot 0 is
// filled by SampleKeyboardAndPad1.
uint32_t SamplePad(int slot, uint32_t bits) {
    lastSample.pads[slot] = bits;
    return bits;
}

// A code missing from the table reads as not held.
bool KeyDownByScanCode(int scanCode, KeyHeld held) {
    for (const ScanCode& s : kScanCodes) {
        if (s.code != scanCode) continue;
        // Keys a script cannot hold (the screenshot and pause keys) change nothing a replay
        // must repeat, so they are read as they are.
        const uint32_t bit = ScriptBitOf(s.key);
        // With the switch on, code 28 (Return) is answered from the kKeyReturn bit of the last
        // sample and held is not asked, so a press after that sample shows only at the next one.
        if (keyDownFromSample && bit != 0) return (lastSample.keys & bit) != 0;
        return held(s.key);
    }
    return false;
}

// Leaves keyDownFromSample as it was; only the recorded bits go.
void ResetSample() {
    lastSample = {};
}

}  // namespace plat::detail

namespace plat {

// Returns a copy, which later sampling does not alter.
SampledInput LastSampledInput() {
    return detail::lastSample;
}

void SetKeyDownFromSample(bool on) {
    detail::keyDownFromSample = on;
}

}  // namespace plat
