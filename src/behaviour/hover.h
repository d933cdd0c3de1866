// SPDX-License-Identifier: MIT
// How a mothership comes down to its row's line and keeps to it.
#pragma once

namespace behaviour {

// Line of hover row r, in pixels from the top.
constexpr int HoverLine(int row) {
    return 80 + 120 * row;
}

// Accelerates the mothership towards its line from above, brakes it below; one step a frame.
// Whole-pixel positions are stored, so once braked to -1 it climbs a pixel a frame.
void HoverStep(int id);

}  // namespace behaviour
