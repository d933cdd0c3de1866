// SPDX-License-Identifier: MIT
#include "behaviour/shots.h"

#include <algorithm>
#include <cstdint>

#include "behaviour/art.h"
#include "behaviour/attributes.h"
#include "behaviour/game_view.h"
#include "entity/lifecycle.h"
#include "entity/queries.h"
#include "entity/table.h"
#include "mathx/angle.h"
#include "screen/layers.h"

namespace behaviour {
namespace {

constexpr int kHitSparks = 8;
constexpr int32_t kHitSparkSpeed = 600;
// Pixels along the shot's heading; a shot straight up pushes (0, -3), the conversion's
// truncation losing one.
constexpr int32_t kKnockback = 4;

}  // namespace

void UpdateShot() {
    const int32_t x = entity::GetCur(attr::x);
    const int32_t y = entity::GetCur(attr::y);
    const int32_t r = entity::GetCur(attr::radius);
    const int32_t f = entity::GetCur(attr::flags);

    // The beam carries both classes, so a player unit in its way takes it before any enemy.
    int target = -1;
    if (f & flag::hitByClassA) target = entity::HitTest(x, y, r, flag::hitByClassA, kind::player);
    if (!entity::IsEntity(target) && (f & flag::hitByClassB))
        target = entity::HitTest(x, y, r, flag::hitByClassB, kind::enemy);
    if (!entity::IsEntity(target)) return;

    entity::SpawnSparkBurst(x, y, screen::layer::sparks, kFlareSpark, kHitSparks, kHitSparkSpeed);
    entity::SetFlagsCur(flag::kill);
    const int64_t left = int64_t{entity::Get(attr::hp, target)} - int64_t{entity::GetCur(attr::hp)};
    entity::Set(attr::hp, target, static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX)));
    entity::Set(attr::flash, target, kHitFlashFrames);
    if (entity::Get(attr::flags, target) & flag::noKnockback) return;
    const mathx::Vec2 push = mathx::PolarToXY(entity::GetCur(attr::heading), kKnockback);
    const entity::Pos p = entity::GetPos(target);
    entity::SetPos(p.x + push.x, p.y + push.y, target);
}

}  // namespace behaviour
