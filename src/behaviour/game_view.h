// What the behaviours read of the game flow, in one place.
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

inline int32_t WaveLevel() {
    return entity::GetGame(attr::waveLevel);
}

}  // namespace behaviour
