// SPDX-License-Identifier: MIT
// A wait that keeps the window answering.
#pragma once

namespace app {

// Waits n ms while keeping the window responsive; returns at once when the window is closed.
void WaitMs(int n);

}  // namespace app
