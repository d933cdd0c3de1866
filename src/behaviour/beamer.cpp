// SPDX-License-Identifier: MIT
// The beamer: slides along the planet's rim on the two beamer buttons and fires the beam while
// both are held, paid for with planet life.
#include <algorithm>
#include <cstdint>

#include "behaviour/attributes.h"
#include "behaviour/game_view.h"
#include "behaviour/player_units.h"
#include "behaviour/reload_display.h"
#include "behaviour/spawn.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "gfx/images.h"
#include "gfx/text.h"
#include "input/input.h"
#include "mathx/angle.h"
#include "screen/layers.h"
#include "settings/game_state.h"
#include "settings/varstore.h"
#include "sound/sound.h"

namespace behaviour {
namespace {

constexpr int32_t kStep = 3;  // pixels per frame
constexpr int32_t kMinX = 8;
constexpr int32_t kMaxX = 192;
constexpr int32_t kRimY = 680;  // pushed below it by a hit, it climbs back a pixel a frame

constexpr int32_t kMuzzleAbove = 16;
constexpr int32_t kBeamSpeed = 6400;  // 1/256 pixel per frame
constexpr int32_t kBeamCost = 4;  // planet life a frame, taken only while more than that is left

constexpr int32_t kImageBeamer = gfx::kImageBeamer;  // four frames, 4 frames each

constexpr detail::ReloadDisplay kReload = {gfx::kTextBeamerReload, 644, screen::layer::hud};

}  // namespace

void UpdateBeamer() {
    int32_t x = entity::GetCur(attr::x);
    int32_t y = entity::GetCur(attr::y);
    int32_t h = entity::GetCur(attr::hp);

    if (h < 0) {
        ++h;
        if (h >= 0) {
            entity::SetFlagsCur(kUnitTargetFlags);
            h = kBeamerHp;
        }
        detail::PushReloadDisplay(kReload, x, y, h + kReloadFrames);
    } else if (h == 0) {
        h = -kReloadFrames;
        detail::BurstUnit(x, y);
        entity::ClearFlagsCur(kUnitTargetFlags);
        entity::ZeroCur(attr::image);
        sound::PlayEffect(sound::kEffectBeamerLost);
    }
    entity::SetCur(attr::hp, h);

    if (IsGameOverPastBlast()) {
        entity::SetFlagsCur(flag::kill);
        return;
    }

    const int32_t age = entity::GetCur(attr::age);
    const int32_t a = entity::GetCur(attr::angle);
    const bool left = input::IsHeld(input::kBeamerLeft);
    const bool right = input::IsHeld(input::kBeamerRight);
    // It slides while reloading too.
    if (left) x -= kStep;
    if (right) x += kStep;
    x = std::clamp(x, kMinX, kMaxX);
    if (y > kRimY) --y;
    entity::SetPosCur(x, y);

    if (h < 1) return;
    if (left && right) {
        behaviour::SpawnShot(x, y - kMuzzleAbove, a + mathx::up, kBeamSpeed, shot::beam);
        if (entity::GetGame(attr::hp) > kBeamCost) entity::AddGame(attr::hp, -kBeamCost);
        if (age % 4 == 0) sound::PlayEffect(sound::kEffectBeam);
    }
    entity::SetCur(attr::image, kImageBeamer + (age / 4) % 4);
}

}  // namespace behaviour
