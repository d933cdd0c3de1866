// SPDX-License-Identifier: MIT
// The splash shown while the program loads. It draws outside the draw queue, straight to the
// platform.
#pragma once

namespace app {

// Both start at 0; FinishSplash raises the fade-out counter during its final wait.
extern int splashFrameCounter;
extern int splashFadeOutCounter;

// Clears the splash state back to how the program starts.
void ResetSplash();

void LoadSplash();

// Draws and flips one splash frame, but only when 16 ms have passed since the last one, so
// loading code may call it as often as it likes.
void DrawSplashFrame();
// Plays the splash on to its last frame and its fade-out, once the graphics are loaded.
void FinishSplash();

}  // namespace app
