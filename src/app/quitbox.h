// The quit box that Escape opens at any time of a run. It draws outside the draw queue.
#pragma once

namespace app {

// Runs the quit box; true when the program is to end.
bool ConfirmQuit();

}  // namespace app
