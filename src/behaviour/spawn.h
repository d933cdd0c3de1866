// SPDX-License-Identifier: MIT
// Spawners that carry the game's own content: the shot table and the run's opening fade.
#pragma once

#include <cstdint>

namespace behaviour {

// A shot of the given type (kind 4): its image, layer, damage, spin and which side it hits come
// from the type. Returns the id or -1.
int SpawnShot(int32_t x, int32_t y, int32_t heading, int32_t speed, int32_t shotType);

// The run's opening fade of the last captured picture (image 8191).
void SpawnScreenFade();

}  // namespace behaviour
