// SPDX-License-Identifier: MIT
#include "behaviour/player_units.h"

#include "behaviour/art.h"
#include "behaviour/attributes.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "screen/layers.h"

namespace behaviour {
namespace {

// Taken from the type word by the same function as the switch below, so a label cannot drift from
// the type it stands for; constexpr because case labels must be constants.
constexpr int kSubKindGunner = kind::SubKindOf(type::gunner);
constexpr int kSubKindBeamer = kind::SubKindOf(type::beamer);

// Passed to both spawners, so one destroyed unit asks for 64 + 64 = 128 sparks.
constexpr int kBurstSparks = 64;
constexpr int32_t kBurstSpeed = 800;
constexpr int32_t kRingSpeed = 600;

}  // namespace

// Reads the type of the current entity, so the unit must be made current before the call.
void UpdatePlayerUnit() {
    switch (kind::SubKindOf(entity::GetCur(attr::type))) {
        case kSubKindGunner:
            UpdateGunner();
            break;
        case kSubKindBeamer:
            UpdateBeamer();
            break;
        default:
            break;
    }
}

namespace detail {

void BurstUnit(int32_t x, int32_t y) {
    entity::SpawnSparkBurst(x, y, screen::layer::sparks, kEmberSpark, kBurstSparks, kBurstSpeed);
    entity::SpawnSparkRing(x, y, screen::layer::sparks, kFlareSpark, kBurstSparks, kRingSpeed);
}

}  // namespace detail

}  // namespace behaviour
