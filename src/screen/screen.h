// SPDX-License-Identifier: MIT
// The screen's extent and the playfield around it, which every layer that places or drops
// things reads.
#pragma once

namespace screen {

// The game's picture; the platform's window scales it.
constexpr int kWidth = 200;
constexpr int kHeight = 720;

// The playfield reaches this far beyond every edge, so an entity slides fully out of sight
// before it is dropped.
constexpr int kPlayfieldMargin = 8;

// A point on the border is inside.
constexpr bool IsOutsidePlayfield(int x, int y) {
    return x < -kPlayfieldMargin || x > kWidth + kPlayfieldMargin || y < -kPlayfieldMargin ||
           y > kHeight + kPlayfieldMargin;
}

}  // namespace screen
