// SPDX-License-Identifier: MIT
#include "app/wait.h"

#include <cstdint>

#include "platform/system.h"

namespace app {

// Kept apart from the pacing so that the loading code, which waits between its steps, does not
// pull the whole frame end into its tests.
void WaitMs(int n) {
    uint32_t start = plat::TimeMs();
    for (;;) {
        if (plat::ProcessMessages() == -1) return;
        if (static_cast<int64_t>(plat::TimeMs() - start) >= n) return;
        plat::SleepMs(1);
    }
}

}  // namespace app
