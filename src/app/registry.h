// SPDX-License-Identifier: MIT
// The one place where every behaviour, draw routine and hook the update pass calls through is
// installed.
#pragma once

namespace app {

// Fills the update pass's dispatch tables and hooks. Once, before the first run; tests that
// want the game's own routines call it too.
void RegisterRoutines();

}  // namespace app
