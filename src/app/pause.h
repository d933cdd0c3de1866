// SPDX-License-Identifier: MIT
// The pause: P, Pause or a pad's Start during a run, or the window losing the keyboard focus.
// It draws outside the draw queue, over the game as it was shown, like the quit box.
#pragma once

namespace app {

// At the end of each frame of a run: pauses when asked to, and runs the pause's own frames
// until the same keys resume. Paused frames are not game frames: no update pass, no input
// sample of the game's, nothing the frame tap sees, so the run goes on exactly as if it had
// not stopped. A pad's Back or Guide opens the quit box from a run or from the pause.
// True when the program is to end.
bool ServePause();

}  // namespace app
