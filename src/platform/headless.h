// SPDX-License-Identifier: MIT
// The headless backend's own operations, for tests and tools: it has no window, no audio
// device, a virtual clock that sleeping advances at once, and scripted input in place of the
// keyboard and pads. A program is headless by linking skyvorden_platform_headless in place of
// the window backend; the game itself has no way to become so.
#pragma once

#include <cstdint>

namespace plat::headless {

// Keys a script can hold, as bits of SetHeldKeys.
enum Key : uint32_t {
    kKeyUp = 1u << 0,
    kKeyDown = 1u << 1,
    kKeyLeft = 1u << 2,
    kKeyRight = 1u << 3,
    kKeyZ = 1u << 4,
    kKeyX = 1u << 5,
    kKeyC = 1u << 6,
    kKeyA = 1u << 7,
    kKeyS = 1u << 8,
    kKeyD = 1u << 9,
    kKeyQ = 1u << 10,
    kKeyW = 1u << 11,
    kKeySpace = 1u << 12,
    kKeyEscape = 1u << 13,
    kKeyReturn = 1u << 14,
};
void SetHeldKeys(uint32_t keys);
// pad 1..4, buttons in the joypad bit layout of input.h.
void SetPadButtons(int pad, uint32_t bits);

// Drawing calls do nothing (logic-only replays); queries still answer.
void SetNoRender(bool on);

// Images drawn by SDL's own software blits instead of the software frame's blitter, as before
// there was one: for comparing the two pictures.
void UseSdlBlits(bool on);

// Writes the picture shown by the last flip: BMP, or PNG when the path ends in ".png" (in any
// case).
// 0, or -1.
int SaveShownPicture(const char* path);

// Game files are looked for under this folder instead of the program's own, while plain files
// (the save file, screenshots) go to the working directory either way. Before Init.
void SetGameFileRoot(const char* dir);

// Mixes the game's audio into a WAV file at this path for the whole run (before Init).
void SetAudioCapture(const char* wavPath);
// False from the moment any part of the capture asked for has failed to reach its file: it could
// not be made, or a write, the header or the close (after End) failed, as on a full disk.
bool AudioCaptureOk();
// false before the end for a run cut short: its capture is then removed, not left as if whole.
void KeepAudioCapture(bool keep);

// While on, sounds are neither started, stopped nor turned up or down: a tool that plays the game
// ahead on a copy of it is not heard.
void HoldSound(bool on);

}  // namespace plat::headless
