// SPDX-License-Identifier: MIT
// The runner's autopilot: a player that looks at the game's state before every input sample and
// chooses the keys a strong player would press. In the waves it plays a few dozen short plans
// ahead on copies of the game's tables, with the game's own update pass, and keeps the one that
// leaves the planet, the units and the motherships best off; on the menus and the ends of a game
// it presses its way on to the next run. The game does not know it is there.
//
// Same build, same seed: same keys, frame for frame.
//
// Tool code: it allocates its copies of the tables once, at Start.
#pragma once

#include <cstdint>

#include "app/headless/script.h"

namespace headless::autopilot {

// Before the program starts. The seed varies the autopilot's tie-breaks between equally good
// plans, so that several seeds are several players.
void Start(uint32_t seed);

// Just before an input sample, the quit box's too: what to hold in the coming frame.
Held Decide();

}  // namespace headless::autopilot
