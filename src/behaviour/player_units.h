// SPDX-License-Identifier: MIT
// The player's two units, both kind 2 and children of the game entity: the gunner, a ship flown
// over the lower playfield with twin guns, and the beamer, a cannon on the planet's rim whose
// beam costs planet life. Each comes back 180 frames after it is destroyed.
#pragma once

#include <cstdint>

#include "behaviour/attributes.h"

namespace behaviour {

// Draw-routine number of the gunner (the value of its `image`).
constexpr int kDrawGunner = 8;

// Hit points of a whole unit; 0 means destroyed this frame, -180..-1 reloading.
constexpr int32_t kGunnerHp = 900;
constexpr int32_t kBeamerHp = 10;
constexpr int32_t kReloadFrames = 180;
// Both target classes; the units carry them while whole and neither while reloading.
constexpr int32_t kUnitTargetFlags = flag::hitByClassA | flag::hitByClassB;

// Kind-2 behaviour: the gunner or the beamer by sub-kind, nothing for any other.
void UpdatePlayerUnit();
void UpdateGunner();
void UpdateBeamer();

// Draw routine 8: the gunner's body, guns, glow and damage bar, or its reload display.
void DrawGunner();

namespace detail {
// A destroyed unit bursts where it stood: a cloud of big sparks and a ring of small ones.
void BurstUnit(int32_t x, int32_t y);
}  // namespace detail

}  // namespace behaviour
