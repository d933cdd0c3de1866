// SPDX-License-Identifier: MIT
// The two platform fonts and the two plain colours: made once by the start-up after the platform
// has started, read by everything that draws outside the sprite sheet.
#pragma once

#include "platform/video.h"

namespace gfx {

extern plat::Colour colourWhite;
extern plat::Colour colourBlack;
// Text in the platform font is drawn with font A; B is its bold cut.
extern int fontA;
extern int fontB;

}  // namespace gfx
