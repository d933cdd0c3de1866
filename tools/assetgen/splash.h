// The splash image (emblem and banner) and the window icon.
#pragma once

#include "image.h"

namespace assetgen {

// 256 x 256: the logo in 198 x 198 at 1, 1 and the banner in 254 x 46 at 1, 209.
Image MakeSplash();
// 64 x 64 window icon.
Image MakeIcon();

}  // namespace assetgen
