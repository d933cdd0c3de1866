// SPDX-License-Identifier: MIT
// The 32 sound effects, synthesised. Effect n is what the game plays as sound effect n.
#pragma once

#include <vector>

namespace assetgen {

constexpr int kEffectRate = 44100;

// Mono samples of effect n (0..sound::kEffectCount - 1), peak at most -10.5 dBFS, silent at
// both ends.
std::vector<float> MakeEffect(int n);

}  // namespace assetgen
