// SPDX-License-Identifier: MIT
// The platform's lifetime, window set-up, messages, clock and dialogs.
//
// The game reaches the operating system only through the headers in this folder. Two backends
// implement them on SDL: the window one that the program ships and a headless one (headless.h,
// for the runner, tests and benchmarks); a third, recording one serves unit tests (recording.h).
// A program picks one when it links.
#pragma once

#include <cstdint>

namespace plat {

// Settings handed over before Init; they take effect when the platform starts.
void SetWindowIcon(const unsigned char* png, unsigned size);  // PNG bytes, kept, not copied
void SetWindowTitle(const char* utf8Title);                   // Japanese as it stands
void SetDrawMode(int mode);       // 1: bilinear filtering of scaled and rotated images
void SetVsyncWait(bool wait);     // flip waits for the vertical blank
void SetWindowed(bool windowed);  // false: full screen
int SetGraphicsMode(int width, int height, int colourDepth, int refreshRate);  // 16 or 32 bits
void SetLogOutput(bool on);  // no log file is ever written; kept for the call order

// Starts the platform: window, renderer, input, audio (silently absent when there is no device).
// Returns 0, or -1 when the window cannot be made.
int Init();
void End();

// Settings that apply once started.
void SetTextureDivision(bool allowed);
void SetGraphicAlpha(bool alpha);  // graphics made from now on carry an alpha channel
void SetMouseVisible(bool visible);
void SetAlwaysRun(bool on);   // keep running while the window is not focused
void SetArchiveUse(bool on);  // game-file reads fall back to the packed archives
void SetArchiveExtension(const char* extension);  // "dat"
void SetArchiveKey(const char* key);              // eight characters

// Handles pending window events. 0 normally; -1 once the window has been closed, and from then on.
int ProcessMessages();
// True once for each time the window lost the keyboard focus, as ProcessMessages saw it.
bool TakeFocusLoss();

// 32-bit milliseconds since some fixed point; wraps.
uint32_t TimeMs();
void SleepMs(int ms);

struct DateTime {
    int year, month, day, hour, minute, second;
};
DateTime LocalDateTime();

// Modal, topmost error box over the game window (or on its own when there is no window).
void ShowErrorBox(const char* utf8Caption, const char* utf8Text);

}  // namespace plat
