// SPDX-License-Identifier: MIT
// The motherships: one row per kind in a table (its numbers, its colour, its own attacks), and
// the frame every kind runs: the hover, idle and its choice of attack, the attacks, the dive.
#pragma once

#include <cstdint>

namespace behaviour {

// The pattern a mothership dives into the planet with; it never leaves it.
constexpr int kPatternDive = 9;

// Whether the enemy sub-kind is one of the table's motherships.
bool IsMothership(int subKind);

// The body's tint of mothership sub-kind `subKind`, which its wreck keeps.
uint32_t MothershipColour(int subKind);

// Rows in the table; the wave table's entries are 0..count - 1.
int MothershipKindCount();

// The type word the wave table's entry `entry` (0 for the first row) sends in.
int32_t MothershipType(int32_t entry);

// Called by UpdateEnemy with the mothership as the current entity while it is alive.
void UpdateMothership(int id);

}  // namespace behaviour
