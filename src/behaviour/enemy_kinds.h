// SPDX-License-Identifier: MIT
// The small enemies' own behaviours, called by UpdateEnemy with the enemy as the current entity.
#pragma once

namespace behaviour {

void UpdateDrone(int id);
void UpdatePellet(int id);
void UpdateBomb(int id);
void UpdateClaw(int id);
void UpdateWreck(int id);

}  // namespace behaviour
