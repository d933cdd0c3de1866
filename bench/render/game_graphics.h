// SPDX-License-Identifier: MIT
// What the render benchmarks and the blitter comparison need of the program's start once the
// platform is up: the archive, the two colours and the font the render pass uses, and the sheet
// loaded behind the splash as the program loads it.
#pragma once

#include "app/splash.h"
#include "gfx/fonts.h"
#include "gfx/images.h"
#include "platform/archive_key.h"
#include "platform/font.h"
#include "platform/system.h"
#include "platform/video.h"

namespace gfx {

// False when the sheet did not load.
inline bool LoadGameGraphics() {
    plat::SetGraphicAlpha(true);
    plat::SetDrawTarget(plat::kBackBuffer);
    plat::SetArchiveUse(true);
    plat::SetArchiveExtension("dat");
    plat::SetArchiveKey(plat::build::kArchiveKey);
    colourWhite = plat::MakeColour(255, 255, 255);
    colourBlack = plat::MakeColour(0, 0, 0);
    fontA = plat::MakeFont("MS UI Gothic", 14, 4, 0);
    app::ResetSplash();
    app::LoadSplash();
    LoadGraphics(app::DrawSplashFrame);
    app::FinishSplash();
    return sheetTable[0] >= 0;
}

}  // namespace gfx
