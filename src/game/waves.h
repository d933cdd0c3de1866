// SPDX-License-Identifier: MIT
// The waves state: announcing each wave, sending in its motherships, ending it, the planet's
// recovery and damage notice, the play clock, and the ways out to the game over and the ending.
#pragma once

namespace game {

// Once a frame while the game state is StateWaves, from the state machine.
void UpdateWaves();

}  // namespace game
