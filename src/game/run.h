// SPDX-License-Identifier: MIT
// A run: its set-up, the player's units, and the state machine the update pass calls for the
// game entity.
#pragma once

#include <cstdint>

namespace game {

// Makes the game entity (also the planet) and the backdrop and enters the title menu. The game
// entity's id, or -1 when the entity table is full.
int StartRun();

// A player unit (the gunner or the beamer, by type word) with the units' flags and 900 hp,
// drawn by the units' draw routine. The id, or -1 when the table is full.
int SpawnPlayerUnit(int32_t x, int32_t y, int32_t typeWord);

// Once a frame, after every entity has been updated: the title menu, the configuration screen,
// the waves, the game over or the ending, by the game state.
void UpdateGameState();

}  // namespace game
