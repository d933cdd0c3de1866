// SPDX-License-Identifier: MIT
// The enemies: how they are made, the kind-3 behaviour every one of them runs, and the drawing of
// motherships and wrecks.
#pragma once

#include <cstdint>

namespace behaviour {

// An enemy of the given type word, set up from the wave's level; heading in angle units, speed
// in 1/256 pixel per frame. The id, or -1 when the table is full.
int SpawnEnemy(int32_t x, int32_t y, int32_t heading, int32_t speed, int32_t typeWord);

// The kind-3 behaviour, on the current entity: death and the wreck, the sub-kind's own
// behaviour, touching the planet, falling away.
void UpdateEnemy();

// Draw routine 9: the bobbing upper part, the tinted body, and the life bar while being hit.
void DrawMothership();

}  // namespace behaviour
