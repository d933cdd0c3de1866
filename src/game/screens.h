// SPDX-License-Identifier: MIT
// The states the state machine hands a frame to that belong to the game flow itself: the title
// menu, the game over and the ending. t is the state timer as the update pass left it (1 in the
// first frame after a reset to 0).
#pragma once

#include <cstdint>

namespace game {

void UpdateTitleMenu(int32_t t);
void UpdateGameOver(int32_t t);
void UpdateEnding(int32_t t);

// A menu's cursor after this frame's up and down presses, each with its tick (together they
// cancel out, and the effect's guard lets the tick sound once), wrapped round count rows.
int StepCursor(int cursor, int count);

}  // namespace game
