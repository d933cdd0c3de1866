// SPDX-License-Identifier: MIT
// The sixteen waves: who comes in which slot, how hard each wave is, and what its start gives back
// to the planet.
#pragma once

#include <cstdint>

namespace game {

constexpr int kWaveCount = 16;
constexpr int kSpawnSlots = 4;
constexpr int32_t kEmptySlot = -1;

// Entry e >= 0 sends in row e of the mothership table (behaviour/mothership_patterns.cpp); the
// slot is the hover row it brakes on.
inline constexpr int32_t kWaveSpawnTable[kWaveCount][kSpawnSlots] = {
    {0, -1, -1, -1}, {1, -1, -1, -1}, {2, -1, -1, -1}, {-1, 0, -1, -1},
    {-1, 1, -1, -1}, {-1, 2, -1, -1}, {0, 1, -1, -1},  {-1, -1, -1, 2},
    {1, 2, -1, -1},  {-1, -1, -1, 0}, {2, 0, -1, -1},  {-1, -1, 1, -1},
    {2, 2, -1, -1},  {1, 1, -1, -1},  {0, 0, -1, -1},  {0, 1, 2, -1},
};

// The difficulty level of each wave.
inline constexpr int32_t kWaveLevelTable[kWaveCount] = {0, 3, 6, 2,  5, 8, 0, 8,
                                                        3, 9, 6, 10, 6, 7, 8, 8};

// Life the planet gains in each of a wave's first frames.
constexpr int32_t RecoveryBonus(int32_t wave) {
    return wave < 6 ? 2 : wave == 12 ? 60 : 3 * wave;
}

}  // namespace game
