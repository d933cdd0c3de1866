// The game's one random stream: MT19937, reseeded with 0 at every run so that a run replays.
#pragma once

#include <cstdint>

namespace mathx {

void SeedRandom(uint32_t seed);
// 0..max inclusive (so Random(216000) may give a full turn). A never-seeded stream starts as if
// seeded with 4357.
int32_t Random(int32_t max);

}  // namespace mathx
