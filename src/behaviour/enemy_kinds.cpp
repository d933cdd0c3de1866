// SPDX-License-Identifier: MIT
#include "behaviour/enemy_kinds.h"

#include <algorithm>
#include <cstdint>

#include "behaviour/art.h"
#include "behaviour/attributes.h"
#include "behaviour/game_view.h"
#include "entity/lifecycle.h"
#include "entity/queries.h"
#include "entity/table.h"
#include "mathx/angle.h"
#include "mathx/random.h"
#include "sound/sound.h"

namespace behaviour {
namespace {

constexpr int32_t kDroneLeftWall = 16;
constexpr int32_t kDroneRightWall = 184;
constexpr int32_t kDroneFallStep = 64;  // 1/256 pixel per frame, each frame
constexpr int32_t kDroneTopFall = 16;   // pixels per frame, however hard the wave

constexpr int32_t kWreckFrames = 60;
constexpr int32_t kWreckBurstReach = 48;  // pixels

// A player unit under the enemy takes its hp as damage and the enemy goes. True on a hit.
bool HitPlayerUnit(int32_t x, int32_t y, int sparks) {
    const int unit =
        entity::HitTest(x, y, entity::GetCur(attr::radius), flag::hitByClassA, kind::player);
    if (!entity::IsEntity(unit)) return false;
    entity::SpawnSparkBurst(x, y, kSparkLayer, kEmberSpark, sparks, 800);
    entity::SetFlagsCur(flag::kill);
    entity::Set(attr::hp, unit,
                std::max(entity::Get(attr::hp, unit) - entity::GetCur(attr::hp), 0));
    entity::Set(attr::flash, unit, kHitFlashFrames);
    return true;
}

}  // namespace

void UpdateDrone(int) {
    entity::PosVel m = entity::GetPosVelCur();
    if ((m.x < kDroneLeftWall && m.vx < 0) || (m.x > kDroneRightWall && m.vx > 0)) m.vx = -m.vx;
    // Harder waves let it fall faster.
    const int32_t top = std::min(WaveLevel() / 3 + 6, kDroneTopFall);
    if (entity::GetCur(attr::spin) != 0 && m.vy < top * 256) m.vy += kDroneFallStep;
    entity::SetPosVelCur(m.x, m.y, m.vx, m.vy);
}

void UpdatePellet(int) {
    const entity::Pos p = entity::GetPosCur();
    HitPlayerUnit(p.x, p.y, 4);
}

void UpdateBomb(int) {
    const entity::Pos p = entity::GetPosCur();
    HitPlayerUnit(p.x, p.y, 4);
    // A trail of sparks rising behind it, hit or not.
    entity::SpawnSpark(p.x, p.y, kBehindEnemyLayer, kFlareSpark, mathx::up, 800, 2000);
}

void UpdateClaw(int id) {
    if (IsGameOverPastBlast()) {
        entity::SetFlagsCur(flag::kill);
        return;
    }
    // While its mothership lives, the mothership moves it.
    if (entity::IsEntity(entity::GetParent(id))) return;
    const entity::Pos p = entity::GetPosCur();
    sound::PlayEffect(sound::kEffectSmallBlast);
    entity::SpawnSparkBurst(p.x, p.y, kSparkLayer, kFlareSpark, 16, 600);
    entity::SetFlagsCur(flag::kill);
}

void UpdateWreck(int) {
    const int32_t t = entity::GetCur(attr::age);
    entity::Pos p = entity::GetPosCur();
    // It shudders and sinks a pixel a frame on average.
    p.x += mathx::Random(4) - 2;
    p.y += mathx::Random(4) - 1;
    if (t % 4 == 0) {
        const mathx::Vec2 d = mathx::PolarToXY(mathx::Random(mathx::fullTurn), kWreckBurstReach);
        entity::SpawnSparkBurst(p.x + d.x, p.y + d.y, kSparkLayer, kFlareSpark, 16, 600);
        sound::PlayEffect(sound::kEffectSmallBlast);
    }
    if (t >= kWreckFrames) {
        entity::SpawnSparkRing(p.x, p.y, kSparkLayer, kFlareSpark, 64, 1200);
        entity::SpawnSparkBurst(p.x, p.y, kSparkLayer, gfx::kImageSparkFlare, 8, 1200);
        sound::PlayEffect(sound::kEffectBigBlast);
        entity::SetFlagsCur(flag::kill);
        entity::SetGame(attr::planetHitTimer, kPlanetHitFrames);
    }
    entity::SetPosCur(p.x, p.y);
}

}  // namespace behaviour
