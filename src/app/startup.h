// SPDX-License-Identifier: MIT
// The program's lifetime: start-up in its fixed order, the load phase, one run after another,
// and the end.
#pragma once

namespace app {

// The whole program: 0 after a normal end (a quit, a closed window), -1 when the platform could
// not start.
int ProgramMain();

// Loads the settings, hands the window settings to the platform, starts it, and shows the first
// splash frames while the fonts are made. 0, or -1 when the platform cannot start.
int StartUp();

// Graphics and sounds behind the splash, then fresh pacing and a fresh entity table.
void LoadAll();

// One run from its set-up to its end: 0 or more to play another, -1 to end the program.
int PlayRun();

// The one message the player ever sees, "Error:%04d".
void ShowFatalError(int code);

void ShutDown();

}  // namespace app
