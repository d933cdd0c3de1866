// SPDX-License-Identifier: MIT
// What the behaviours read of the game flow, and the numbers of the rules that the behaviours
// and the game flow share (the planet's, the hit flash's), in one place each.
#pragma once

#include <cstdint>

#include "behaviour/attributes.h"
#include "entity/table.h"
#include "settings/game_state.h"
#include "settings/varstore.h"

namespace behaviour {

inline bool IsGameOver() {
    return settings::VarGet(settings::slot::gameState) == settings::StateGameOver;
}

// Frames of the game over until the planet blows up and leaves the screen.
constexpr int32_t kGameOverBlastFrames = 60;

// The planet is gone, and what hangs on it goes too.
inline bool IsGameOverPastBlast() {
    return IsGameOver() && entity::GetGame(attr::age) > kGameOverBlastFrames;
}

// The planet's life at a run's start, and the most a kill brings it back to.
constexpr int32_t kPlanetFullLife = 6400;
// Where the planet rests, in pixels from the top; claws haul it up from here.
constexpr int32_t kPlanetRestY = 720;
// Frames of screen shake after a hit on the planet or a wreck's last blast.
constexpr int32_t kPlanetHitFrames = 30;
// Frames of hit flash a hit leaves on its target.
constexpr int32_t kHitFlashFrames = 30;
// Below the planet, out of the game: whatever falls past this y goes.
constexpr int32_t kFallenAwayY = 800;

inline int32_t WaveLevel() {
    return entity::GetGame(attr::waveLevel);
}

}  // namespace behaviour
