// SPDX-License-Identifier: MIT
// What a destroyed unit shows while it comes back: the blinking notice, the progress bar, the
// countdown digit and a spinning marker on the unit's spot. Shared by the gunner and the beamer.
#pragma once

#include <cstdint>

namespace behaviour::detail {

struct ReloadDisplay {
    int textIndex;    // UI text of the notice
    int textY;        // top of the notice; the bar sits 16 below it
    int markerLayer;  // the spinning marker's layer
};

// `progress` frames into the reload (0..179, 190 in the frame the beamer returns); (x, y) is
// where the unit will come back.
void PushReloadDisplay(const ReloadDisplay& d, int32_t x, int32_t y, int32_t progress);

}  // namespace behaviour::detail
