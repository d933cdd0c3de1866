// SPDX-License-Identifier: MIT
#include "behaviour/spawn.h"

#include "behaviour/attributes.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "gfx/draw_queue.h"
#include "gfx/images.h"
#include "mathx/angle.h"
#include "mathx/random.h"
#include "screen/layers.h"

namespace behaviour {

int SpawnShot(int32_t x, int32_t y, int32_t heading, int32_t speed, int32_t shotType) {
    const int32_t image = static_cast<int32_t>(gfx::kImageAdditive) | (gfx::kImageShots + shotType);
    const int id = entity::CreateMovingEntity(x, y, screen::layer::playerShots, image, heading,
                                              speed, type::shot);
    if (!entity::IsEntity(id)) return -1;
    int32_t flags = flag::offscreenKill;
    entity::Set(attr::value, id, shotType);
    entity::Set(attr::radius, id, 16);
    switch (shotType) {
        case shot::gunner:  // the gunner's volleys, drawn half transparent
            entity::Set(attr::colour, id, -128);
            entity::Set(attr::hp, id, 80);
            flags |= flag::hitByClassB;
            break;
        case shot::harmless:
            flags |= flag::hitByClassB;
            break;
        case shot::beam:  // the beam: spins, and hits player units as well as enemies
            entity::Set(attr::hp, id, 30);
            entity::Set(attr::angle, id, mathx::Random(mathx::fullTurn));
            entity::Set(attr::spin, id, 12000);
            flags |= flag::hitByClassA | flag::hitByClassB;
            break;
        default:  // enemy bullets, drawn above almost everything
            entity::Set(attr::hp, id, 30);
            entity::Set(attr::layer, id, screen::layer::enemyShots);
            flags |= flag::hitByClassA;
            break;
    }
    entity::Set(attr::flags, id, flags);
    return id;
}

void SpawnScreenFade() {
    constexpr int32_t capturedScreen = 8191;
    // Centred where a 1024 x 768 screen has its middle, so on ours the picture stays out of
    // sight: the effect is kept for its 32 frames, which the frame loop's lead-in waits out.
    const int id = entity::CreateEffect(512, 384, screen::layer::overlay, capturedScreen);
    if (!entity::IsEntity(id)) return;
    entity::FadeOutAndKill(id, 0, 32);
}

}  // namespace behaviour
