// SPDX-License-Identifier: MIT
// The game's one random stream: MT19937, reseeded with 0 at every run so that a run replays.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mathx {

void SeedRandom(uint32_t seed);
// 0..max inclusive (so Random(216000) may give a full turn). A never-seeded stream starts as if
// seeded with 4357.
int32_t Random(int32_t max);

// Hands the stream's memory to `visit`, for a tool that plays ahead on a copy of the game and
// puts it back after.
void VisitRandomState(void (*visit)(void* data, size_t bytes, void* context), void* context);

}  // namespace mathx
