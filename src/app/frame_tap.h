// SPDX-License-Identifier: MIT
// A window on the frame loop for the headless runner and the real program's recording: it holds
// scripted keys before each input sample, sees what each sample took in, and looks at (and may
// end) the program after each present. The game itself installs none.
#pragma once

namespace app {

struct FrameTap {
    void (*beforeInput)();  // just before each input sample, in the runs and in the quit box
    bool (*afterFrame)();   // after each present; true ends the program as a closed window would
    void (*afterInput)() = nullptr;  // just after each input sample
    // In the frames that are not the game's (the pause, and the quit box opened from it), which
    // the other hooks never see: true ends the program there, as a closed window would.
    bool (*endsOutsideTheGame)() = nullptr;
};

void SetFrameTap(const FrameTap& tap);

// SampleInput, with the tap's look first.
void SampleFrameInput();
// True when the tap asks for the program to end.
bool FrameTapEnds();
// The same, asked in the frames that are not the game's; nothing is traced or recorded for them.
bool FrameTapEndsOutsideTheGame();

// How the program came to its end, for a recording to say: the frame loop notes it where it
// ends ("QUIT on the title", "YES in the quit box", "the window closed"); empty while it runs
// and when the tap ended it, whose owner knows why.
const char* ProgramEnding();
void NoteProgramEnding(const char* how);

}  // namespace app
