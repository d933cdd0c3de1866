// SPDX-License-Identifier: MIT
#include "gfx/fonts.h"

namespace gfx {

plat::Colour colourWhite = 0;
plat::Colour colourBlack = 0;
int fontA = -1;
int fontB = -1;

}  // namespace gfx
