// SPDX-License-Identifier: MIT
// Image words and layers the behaviours and the game flow share.
#pragma once

#include <cstdint>

#include "gfx/draw_queue.h"
#include "gfx/images.h"
#include "screen/layers.h"

namespace behaviour {

constexpr int32_t Additive(int image) {
    return static_cast<int32_t>(gfx::kImageAdditive) | image;
}

constexpr int32_t kFlareSpark = Additive(gfx::kImageSparkFlare);  // white-blue
constexpr int32_t kEmberSpark = Additive(gfx::kImageSparkEmber);  // yellow to red
constexpr int32_t kChainLink = Additive(gfx::kImageChainLink);

constexpr int kEnemyLayer = screen::layer::enemies;
constexpr int kBehindEnemyLayer = screen::layer::claw;  // claws, chains, trails, charge sparks
constexpr int kSparkLayer = screen::layer::sparks;
constexpr int kHudLayer = screen::layer::hud;

}  // namespace behaviour
