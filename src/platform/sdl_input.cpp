// SPDX-License-Identifier: MIT
// Keyboard and pads. Key state is kept from the key events ProcessMessages handles, so events
// a test pushes act like real ones. Pads go through SDL's game-controller
// API where SDL knows the pad, as raw joysticks otherwise; plugging one in during play takes
// effect at the next ProcessMessages.
#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "platform/input.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_state.h"
#include "platform/system.h"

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
// Lost since TakeFocusLoss last asked.
bool focusLost = false;

constexpr int kMaxPads = 4;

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

// Pad buttons pressed since the taps were last dropped, by pad slot, and the menu buttons
// likewise: a pad's tap shorter than a frame counts once too, as a key's does.
uint32_t padTaps[kMaxPads] = {};
uint32_t menuTaps = 0;

// The game's bit for a controller button, or 0 for one it has no number for.
uint32_t ControllerButtonBit(int button) {
    int k = 1;
    for (SDL_GameControllerButton b : kButtonOrder) {
        if (b == button) return PadButton(k);
        ++k;
    }
    k = 13;
    for (SDL_GameControllerButton b : kLaterButtons) {
        if (b == button) return PadButton(k);
        ++k;
    }
    return 0;
}

uint32_t MenuBit(int button) {
    if (button == SDL_CONTROLLER_BUTTON_START) return kMenuStart;
    if (button == SDL_CONTROLLER_BUTTON_BACK) return kMenuBack;
    if (button == SDL_CONTROLLER_BUTTON_GUIDE) return kMenuGuide;
    return 0;
}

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
    padTaps[slot] = 0;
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
    const Pad& p = pads[slot];
    if (p.controller != nullptr) return ControllerBits(p.controller) | padTaps[slot];
    if (p.joystick != nullptr) return JoystickBits(p.joystick) | padTaps[slot];
    return 0;
}

bool Held(SDL_Scancode key) {
    return keys[key] || tapped[key];
}

bool replaying = false;
uint32_t replayedKeys = 0;
uint32_t replayedPads[kMaxPads] = {};

bool HeldInReplay(SDL_Scancode key) {
    if (!detail::IsGameKey(key)) return Held(key);
    return (replayedKeys & detail::ScriptBitOf(key)) != 0;
}

uint32_t GamePadBits(int slot) {
    return replaying ? replayedPads[slot] : PadBits(slot);
}

}  // namespace

namespace detail {

void StartInput() {
    detail::ResetSample();
    std::memset(keys, 0, sizeof keys);
    std::memset(tapped, 0, sizeof tapped);
    for (uint32_t& t : padTaps)
        t = 0;
    menuTaps = 0;
    tapsSampled = false;
    focusLost = false;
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
    for (uint32_t& t : padTaps)
        t = 0;
    menuTaps = 0;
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
                focusLost = true;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN: {
            const int slot = FindPad(e.cbutton.which);
            if (slot < 0 || pads[slot].controller == nullptr) break;
            padTaps[slot] |= ControllerButtonBit(e.cbutton.button);
            menuTaps |= MenuBit(e.cbutton.button);
            break;
        }
        case SDL_JOYBUTTONDOWN: {
            // A controller's buttons come as controller events; these are the raw joysticks'.
            const int slot = FindPad(e.jbutton.which);
            if (slot < 0 || pads[slot].joystick == nullptr || e.jbutton.button >= 28) break;
            padTaps[slot] |= PadButton(e.jbutton.button + 1);
            break;
        }
        case SDL_JOYDEVICEADDED:
            OpenPad(e.jdevice.which);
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
        const uint32_t bits =
            detail::SampleKeyboardAndPad1(replaying ? HeldInReplay : Held, GamePadBits(0));
        tapsSampled = true;
        return bits;
    }
    if (inputType >= kInputPad2 && inputType <= kInputPad4)
        return detail::SamplePad(inputType - 1, GamePadBits(inputType - 1));
    return 0;
}

uint32_t GetPadMenuButtons() {
    if (!backend.started) return 0;
    uint32_t bits = menuTaps;
    for (const Pad& p : pads) {
        if (p.controller == nullptr) continue;
        if (SDL_GameControllerGetButton(p.controller, SDL_CONTROLLER_BUTTON_START))
            bits |= kMenuStart;
        if (SDL_GameControllerGetButton(p.controller, SDL_CONTROLLER_BUTTON_BACK))
            bits |= kMenuBack;
        if (SDL_GameControllerGetButton(p.controller, SDL_CONTROLLER_BUTTON_GUIDE))
            bits |= kMenuGuide;
    }
    return bits;
}

bool TakeFocusLoss() {
    const bool lost = focusLost;
    focusLost = false;
    return lost;
}

bool KeyDown(int scanCode) {
    if (!backend.started) return false;
    return detail::KeyDownByScanCode(scanCode, replaying ? HeldInReplay : Held);
}

void SetReplayedInput(bool on, uint32_t scriptKeys, const uint32_t padBits[4]) {
    replaying = on;
    replayedKeys = scriptKeys;
    for (int i = 0; i < kMaxPads; ++i)
        replayedPads[i] = on ? padBits[i] : 0;
}

bool PlayerKeyDown(int scanCode) {
    if (!backend.started) return false;
    return detail::KeyDownByScanCode(scanCode, Held);
}

}  // namespace plat
