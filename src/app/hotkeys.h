// SPDX-License-Identifier: MIT
// Keys the program serves beside the input word: the screenshot keys and, for pausing, the
// pause keys and the pads' menu buttons. They are read as keys and menu buttons, never as pad
// bits, so that no button assignment can take them: the configuration screen gives a key row
// whatever pad bit it sees, and the bit that stands for no button unassigns it.
#pragma once

namespace app {

enum class HotKey {
    kScreenshot,  // F12, Print Screen
    kPause,       // P, Pause, a pad's Start
    kPadQuit,     // a pad's Back or Guide: the quit box for a player without a keyboard
    kEscape,      // in the pause, whose frames are not the frame loop's
    kCount,
};

// Once a frame, just after the frame's input sample.
void ReadHotKeys();
// Down now and not at the read before.
bool HotKeyPressed(HotKey key);
// At a run's start, as the input word is reset: a key held into the run is pressed in its first
// frame.
void ResetHotKeys();

}  // namespace app
