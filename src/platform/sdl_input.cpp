// Keyboard and pads. Key state is kept from the key events ProcessMessages handles, so events
// a test pushes act like real ones. Pads go through SDL's game-controller
// API where SDL knows the pad, as raw joysticks otherwise; plugging one in during play takes
// effect at the next ProcessMessages.
#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "platform/headless.h"
#include "platform/input.h"
#include "platform/sdl_state.h"

namespace plat {

using detail::backend;

namespace {

bool keys[SDL_NUM_SCANCODES];
// Keys pressed since the taps were last dropped: a tap shorter than a frame (pressed and released
// between two samples) still counts once. A frame reads the keys more than once after its
// sample (the configuration screen reads the raw pads, the quit box asks for Return), and
// events arrive only when messages are handled, so a tap is dropped by the first message
// handling after a sample has seen it: every reader of that frame sees it, the next frame not.
bool tapped[SDL_NUM_SCANCODES];
bool tapsSampled = false;

// The keyboard is part of the first pad.
struct KeyBit {
    SDL_Scancode key;
    uint32_t bit;
};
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

constexpr int kMaxPads = 4;

SampledInput lastSample = {};
bool keyDownFromSample = false;

// Left stick deflection (of 32767) that counts as a direction, and trigger travel that counts
// as a press.
constexpr int kStickDeadZone = 12000;
constexpr int kTriggerPress = 16000;

struct Pad {
    SDL_JoystickID id;  // -1: slot free
    SDL_GameController* controller;
    SDL_Joystick* joystick;  // for pads SDL knows only as joysticks
};
Pad pads[kMaxPads] = {
    {-1, nullptr, nullptr}, {-1, nullptr, nullptr}, {-1, nullptr, nullptr}, {-1, nullptr, nullptr}};

// Controller buttons as the game's buttons 1, 2, 3, ... in this order.
constexpr SDL_GameControllerButton kButtonOrder[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};
// Buttons 11 and 12 are the triggers; then these.
constexpr SDL_GameControllerButton kLaterButtons[] = {
    SDL_CONTROLLER_BUTTON_GUIDE,    SDL_CONTROLLER_BUTTON_MISC1,   SDL_CONTROLLER_BUTTON_PADDLE1,
    SDL_CONTROLLER_BUTTON_PADDLE2,  SDL_CONTROLLER_BUTTON_PADDLE3, SDL_CONTROLLER_BUTTON_PADDLE4,
    SDL_CONTROLLER_BUTTON_TOUCHPAD,
};

int FindPad(SDL_JoystickID id) {
    for (int i = 0; i < kMaxPads; ++i)
        if (pads[i].id == id) return i;
    return -1;
}

void OpenPad(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || FindPad(id) >= 0) return;
    int slot = FindPad(-1);
    if (slot < 0) return;
    Pad p = {id, nullptr, nullptr};
    if (SDL_IsGameController(deviceIndex)) p.controller = SDL_GameControllerOpen(deviceIndex);
    if (p.controller == nullptr) p.joystick = SDL_JoystickOpen(deviceIndex);
    if (p.controller == nullptr && p.joystick == nullptr) return;
    pads[slot] = p;
}

void ClosePad(int slot) {
    if (pads[slot].controller != nullptr) SDL_GameControllerClose(pads[slot].controller);
    if (pads[slot].joystick != nullptr) SDL_JoystickClose(pads[slot].joystick);
    pads[slot] = {-1, nullptr, nullptr};
}

uint32_t StickBits(int x, int y) {
    uint32_t bits = 0;
    if (x < -kStickDeadZone) bits |= kPadLeft;
    if (x > kStickDeadZone) bits |= kPadRight;
    if (y < -kStickDeadZone) bits |= kPadUp;
    if (y > kStickDeadZone) bits |= kPadDown;
    return bits;
}

uint32_t ControllerBits(SDL_GameController* c) {
    uint32_t bits = 0;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= kPadDown;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= kPadLeft;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= kPadRight;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= kPadUp;
    bits |= StickBits(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                      SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    int k = 1;
    for (SDL_GameControllerButton b : kButtonOrder)
        if (SDL_GameControllerGetButton(c, b))
            bits |= PadButton(k++);
        else
            ++k;
    if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerPress)
        bits |= PadButton(11);
    if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerPress)
        bits |= PadButton(12);
    k = 13;
    for (SDL_GameControllerButton b : kLaterButtons)
        if (SDL_GameControllerGetButton(c, b))
            bits |= PadButton(k++);
        else
            ++k;
    return bits;
}

uint32_t JoystickBits(SDL_Joystick* j) {
    uint32_t bits = 0;
    if (SDL_JoystickNumHats(j) > 0) {
        Uint8 hat = SDL_JoystickGetHat(j, 0);
        if (hat & SDL_HAT_DOWN) bits |= kPadDown;
        if (hat & SDL_HAT_LEFT) bits |= kPadLeft;
        if (hat & SDL_HAT_RIGHT) bits |= kPadRight;
        if (hat & SDL_HAT_UP) bits |= kPadUp;
    }
    if (SDL_JoystickNumAxes(j) >= 2)
        bits |= StickBits(SDL_JoystickGetAxis(j, 0), SDL_JoystickGetAxis(j, 1));
    int n = SDL_JoystickNumButtons(j);
    for (int b = 0; b < n && b < 28; ++b)
        if (SDL_JoystickGetButton(j, b)) bits |= PadButton(b + 1);
    return bits;
}

uint32_t PadBits(int slot) {
    if (backend.headless) return backend.padBits[slot];
    const Pad& p = pads[slot];
    if (p.controller != nullptr) return ControllerBits(p.controller);
    if (p.joystick != nullptr) return JoystickBits(p.joystick);
    return 0;
}

bool Held(SDL_Scancode key) {
    if (backend.headless) {
        for (const ScriptKey& s : kScriptKeys)
            if (s.key == key) return (backend.heldKeys & s.scriptBit) != 0;
        return false;
    }
    return keys[key] || tapped[key];
}

bool HeldForKeyDown(SDL_Scancode key) {
    // Keys a script cannot hold (the screenshot and pause keys) change nothing a replay must
    // repeat, so they are read as they are.
    if (keyDownFromSample) {
        for (const ScriptKey& s : kScriptKeys)
            if (s.key == key) return (lastSample.keys & s.scriptBit) != 0;
    }
    return Held(key);
}

}  // namespace

namespace detail {

void StartInput() {
    lastSample = {};
    std::memset(keys, 0, sizeof keys);
    std::memset(tapped, 0, sizeof tapped);
    tapsSampled = false;
    if (backend.headless) return;
    SDL_GameControllerEventState(SDL_ENABLE);
    SDL_JoystickEventState(SDL_ENABLE);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        OpenPad(i);
}

void StopInput() {
    for (int i = 0; i < kMaxPads; ++i)
        ClosePad(i);
    std::memset(keys, 0, sizeof keys);
}

void BeginInputEvents() {
    if (!tapsSampled) return;
    std::memset(tapped, 0, sizeof tapped);
    tapsSampled = false;
}

void HandleInputEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.keysym.scancode >= 0 && e.key.keysym.scancode < SDL_NUM_SCANCODES) {
                keys[e.key.keysym.scancode] = e.type == SDL_KEYDOWN;
                if (e.type == SDL_KEYDOWN) tapped[e.key.keysym.scancode] = true;
            }
            break;
        case SDL_WINDOWEVENT:
            // Keys released while another window had the keyboard would stay held otherwise.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                std::memset(keys, 0, sizeof keys);
                std::memset(tapped, 0, sizeof tapped);
            }
            break;
        case SDL_JOYDEVICEADDED:
            if (!backend.headless) OpenPad(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED: {
            int slot = FindPad(e.jdevice.which);
            if (slot >= 0) ClosePad(slot);
            break;
        }
        default:
            break;
    }
}

}  // namespace detail

uint32_t GetPadState(int inputType) {
    if (!backend.started) return 0;
    if (inputType == kInputKeyAndPad1) {
        uint32_t bits = PadBits(0);
        for (const KeyBit& k : kKeyMap)
            if (Held(k.key)) bits |= k.bit;
        lastSample.pads[0] = PadBits(0);
        lastSample.keys = 0;
        for (const ScriptKey& s : kScriptKeys)
            if (Held(s.key)) lastSample.keys |= s.scriptBit;
        for (const ScriptKey& s : kRecordedAs)
            if (Held(s.key)) lastSample.keys |= s.scriptBit;
        tapsSampled = true;
        return bits;
    }
    if (inputType >= kInputPad2 && inputType <= kInputPad4) {
        lastSample.pads[inputType - 1] = PadBits(inputType - 1);
        return lastSample.pads[inputType - 1];
    }
    return 0;
}

SampledInput LastSampledInput() {
    return lastSample;
}

void SetKeyDownFromSample(bool on) {
    keyDownFromSample = on;
}

bool KeyDown(int scanCode) {
    if (!backend.started) return false;
    for (const ScanCode& s : kScanCodes)
        if (s.code == scanCode) return HeldForKeyDown(s.key);
    return false;
}

}  // namespace plat
