// A run: its set-up, and the state machine the update pass calls for the game entity.
#pragma once

namespace game {

// Makes the game entity (also the planet) and the backdrop and enters the title menu. The game
// entity's id, or -1 when the entity table is full.
int StartRun();

// Once a frame, after every entity has been updated.
void UpdateGameState();

}  // namespace game
