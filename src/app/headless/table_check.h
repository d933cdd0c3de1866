// SPDX-License-Identifier: MIT
// The runner's --check-tables: after a frame, whether the engine's fixed tables are sound. The
// update list links both ways, in kind order, from the head to the tail within the table; every
// used slot is on it and every free slot is zeroed; the booking list has no row for an entity
// that is gone; the draw queue's lists stay within the queue and this frame's commands.
//
// Tool code: it may allocate as it likes.
#pragma once

#include <string>

namespace headless {

// false with what is wrong, in a few words.
bool CheckTables(std::string* error);

}  // namespace headless
