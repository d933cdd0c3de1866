// SPDX-License-Identifier: MIT
// Every projectile, the player's and the enemies', is a kind-4 shot that flies until it hits or
// leaves the playfield.
#pragma once

namespace behaviour {

// Kind-4 behaviour: looks for a target the shot touches (player units first when it carries
// class A, then enemies when it carries class B), hurts, flashes and pushes it, and goes.
void UpdateShot();

}  // namespace behaviour
