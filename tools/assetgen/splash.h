// SPDX-License-Identifier: MIT
// The splash image (emblem and banner) and the window icon.
#pragma once

#include "image.h"

namespace assetgen {

// 256 x 256: the logo in 198 x 198 at 1, 1 and the banner in 254 x 46 at 1, 209.
Image MakeSplash();
// The window icon, 64 x 64; the desktop's icons are the same drawing at their own sizes.
Image MakeIcon(int size = 64);

}  // namespace assetgen
