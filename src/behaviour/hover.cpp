// SPDX-License-Identifier: MIT
#include "behaviour/hover.h"

#include "behaviour/attributes.h"
#include "behaviour/game_view.h"
#include "entity/table.h"

namespace behaviour {
namespace {

// Steers a mothership's height by changing vy one step a frame, depending on its side of the line.
// UpdateMothership skips it during a dive.
constexpr int32_t kTopSpeed = 4096;  // 1/256 pixel per frame: 16 pixels
constexpr int32_t kSpeedStep = 256;  // per frame

}  // namespace

void HoverStep(int id) {
    const int32_t line = HoverLine(entity::Get(attr::hoverRow, id));
    const entity::Pos p = entity::GetPos(id);
    int32_t vy = entity::Get(attr::vy, id);
    if (p.y < line && vy < kTopSpeed) vy += kSpeedStep;
    // Only downward speed is braked, so a bounce's climb lasts until the ship is above its line.
    if (p.y > line && vy > 0) vy -= kSpeedStep;
    entity::SetPos(p.x, p.y, id);
    entity::Set(attr::vy, id, vy);
    if (p.y > kFallenAwayY) entity::SetFlags(flag::kill, id);
}

}  // namespace behaviour
