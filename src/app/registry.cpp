// SPDX-License-Identifier: MIT
#include "app/registry.h"

#include <cstdint>

#include "behaviour/draw.h"
#include "behaviour/enemies.h"
#include "behaviour/player_units.h"
#include "behaviour/shots.h"
#include "entity/actions.h"
#include "entity/attributes.h"
#include "entity/update.h"
#include "game/run.h"
#include "gfx/images.h"
#include "sound/sound.h"

namespace app {
namespace {

// The dispatch tables take void routines; the default routine's command index is for the
// routines built on it.
void DrawDefaultRoutine() {
    behaviour::DrawDefault();
}

int32_t AnimationStep(int32_t imageWord, int32_t age) {
    return static_cast<int32_t>(gfx::AdvanceAnimation(static_cast<uint32_t>(imageWord), age));
}

}  // namespace

void RegisterRoutines() {
    entity::ClearRoutines();

    entity::SetDefaultDrawRoutine(DrawDefaultRoutine);
    entity::SetDrawRoutine(behaviour::kDrawImage2, behaviour::DrawImage2);
    entity::SetDrawRoutine(behaviour::kDrawStretched, behaviour::DrawStretched);
    entity::SetDrawRoutine(behaviour::kDrawText, behaviour::DrawText);
    entity::SetDrawRoutine(behaviour::kDrawFontText, behaviour::DrawFontText);
    entity::SetDrawRoutine(behaviour::kDrawNumber, behaviour::DrawNumber);
    entity::SetDrawRoutine(behaviour::kDrawNumberZeros, behaviour::DrawNumberZeros);
    entity::SetDrawRoutine(behaviour::kDrawBackdrop, behaviour::DrawBackdrop);
    entity::SetDrawRoutine(behaviour::kDrawGunner, behaviour::DrawGunner);
    entity::SetDrawRoutine(behaviour::kDrawMothership, behaviour::DrawMothership);

    entity::SetBehaviour(kind::player, behaviour::UpdatePlayerUnit);
    entity::SetBehaviour(kind::enemy, behaviour::UpdateEnemy);
    entity::SetBehaviour(kind::shot, behaviour::UpdateShot);

    entity::SetGameStateRoutine(game::UpdateGameState);
    entity::SetAnimationStep(AnimationStep);
    entity::SetPlaySoundHook(sound::PlayEffect);
}

}  // namespace app
