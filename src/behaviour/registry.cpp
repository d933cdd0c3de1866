/*
 * Connects the draw routines, the game-state routine and two hooks to the entity code, which then
 * calls them through function pointers.
 */
#include "behaviour/registry.h"

#include <cstdint>

#include "behaviour/draw.h"
#include "entity/actions.h"
#include "entity/update.h"
#include "game/run.h"
#include "gfx/images.h"
#include "sound/sound.h"

namespace behaviour {
namespace {

// The dispatch tables take void routines; the default routine's command index is for the
// routines built on it.
void DrawDefaultRoutine() {
    DrawDefault();
}

// The casts only bridge the signed attribute word and the unsigned image word, so flag bits in it
// survive both ways.
int32_t AnimationStep(int32_t imageWord, int32_t age) {
    return static_cast<int32_t>(gfx::AdvanceAnimation(static_cast<uint32_t>(imageWord), age));
}

}  // namespace

void RegisterRoutines() {
    // Must stay ahead of the setters, or it would wipe what they register.
    entity::ClearRoutines();

    entity::SetDefaultDrawRoutine(DrawDefaultRoutine);
    entity::SetDrawRoutine(kDrawImage2, DrawImage2);
    entity::SetDrawRoutine(kDrawStretched, DrawStretched);
    entity::SetDrawRoutine(kDrawText, DrawText);
    entity::SetDrawRoutine(kDrawFontText, DrawFontText);
    entity::SetDrawRoutine(kDrawNumber, DrawNumber);
    entity::SetDrawRoutine(kDrawNumberZeros, DrawNumberZeros);
    entity::SetDrawRoutine(kDrawBackdrop, DrawBackdrop);

    entity::SetGameStateRoutine(game::UpdateGameState);
    entity::SetAnimationStep(AnimationStep);
    // Until this is set the hook is null, and a booked ActPlaySound passes silently.
    entity::SetPlaySoundHook(sound::PlayEffect);
}

}  // namespace behaviour
