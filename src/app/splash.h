// The splash shown while the program loads, the quit box and screenshots. These draw outside
// the draw queue and talk to the platform directly.
#pragma once

namespace app {

// Both start at 0. The graphics loading reads the frame counter and raises the fade-out
// counter during its final wait.
extern int splashFrameCounter;
extern int splashFadeOutCounter;

// Clears the splash state back to how the program starts.
void ResetSplash();

void LoadSplash();

// Draws and flips one splash frame, but only when 16 ms have passed since the last one, so
// loading code may call it as often as it likes.
void DrawSplashFrame();

// Runs the quit box; true when the program is to end.
bool ConfirmQuit();

// True when a file was written.
bool TakeScreenshot();

}  // namespace app
