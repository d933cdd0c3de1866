// SPDX-License-Identifier: MIT
// Questions the behaviours ask of the entity list.
#pragma once

#include <cstdint>

namespace entity {

// The latest-created entity of kind (1..7) whose flags share a bit with mask and whose circle
// overlaps the circle of radius around (x, y); -1 when none. Touching does not count, and an
// entity's height lifts its circle up the screen.
int HitTest(int32_t x, int32_t y, int32_t radius, int32_t mask, int kind);
// Entities in the whole list whose flags share a bit with mask.
int CountFlagged(int32_t mask);
// Direction from one entity's position to another's, 0..215999.
int32_t AngleBetween(int from, int to);

}  // namespace entity
