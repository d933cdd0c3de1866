// SPDX-License-Identifier: MIT
// Values of the game state (slot::gameState) and of the game entity's exit request.
#pragma once

#include <cstdint>

namespace settings {

constexpr int32_t StateConfig = 2;
constexpr int32_t StateTitle = 4;
constexpr int32_t StateGameOver = 8;
constexpr int32_t StateWaves = 16;
constexpr int32_t StateEnding = 64;

// Written into attr::exitRequest for the frame loop: end this run and start the next, or quit.
constexpr int32_t ExitNewRun = 512;
constexpr int32_t ExitQuit = 8192;

}  // namespace settings
