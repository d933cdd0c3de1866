// SPDX-License-Identifier: MIT
// The configuration screen: the three game buttons, the default assignment and the two volumes,
// all kept in the variable store. Its cursor is the game entity's configCursor.
#pragma once

namespace game {

constexpr int kConfigStay = 0;
constexpr int kConfigExit = -2;  // EXIT was chosen; nothing was queued this frame

// One frame of the screen with its top-left text at (x0, y0). kConfigStay or kConfigExit.
int UpdateConfigScreen(int x0, int y0);

}  // namespace game
