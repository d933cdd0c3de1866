// SPDX-License-Identifier: MIT
// The quit box that Escape opens at any time of a run. It draws outside the draw queue.
#pragma once

namespace app {

// Makes the box's font and question ahead, at start-up, so that its first opening costs what
// the others do.
void PrepareQuitBox();

// Runs the quit box; true when the program is to end.
bool ConfirmQuit();

// The same box outside the game's frames (from the pause, or a pad's Back): its frames reach
// neither the frame tap nor the game's input edges. `capture`: take the screen as shown for
// its background; false keeps the picture already captured (the pause's).
bool ConfirmQuitOutsideTheGame(bool capture);

}  // namespace app
