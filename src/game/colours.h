// SPDX-License-Identifier: MIT
// The colour words (0xRRGGBBAA) of the game flow's screens.
#pragma once

#include <cstdint>

namespace game {

constexpr uint32_t kColourHeadline = 0xFFFF7FFF;   // opaque pale yellow: every headline text
constexpr uint32_t kColourDimmed = 0x80808080;     // half-transparent grey: items not chosen
constexpr uint32_t kColourCursorBar = 0x408080C0;  // translucent dark teal
constexpr uint32_t kColourHidden = 0;              // the off half of a blink
constexpr uint32_t kColourSelected = 0xFFFFFFFF;   // the configuration row under the cursor
constexpr uint32_t kColourNoButton = 0x808080FF;   // a key slot without a button

}  // namespace game
