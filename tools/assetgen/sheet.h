// SPDX-License-Identifier: MIT
// Sheet 0 (sv10000.png): every sprite, the glyph cells, the title, the backdrop tile and the
// planet, at the places the game's cut table expects them. SHEET.md maps it.
#pragma once

#include "image.h"

namespace assetgen {

// The finished 512 x 512 sheet, straight alpha, colour bled into transparent pixels.
// Needs OpenFonts first.
Image MakeSheet();

// The game's cut table, as far as a picture of the sheet needs it: each row is one image
// number (or a run of them) and its rectangle; `whole` cuts keep their one-pixel border.
struct Cut {
    int image;
    int x, y, w, h;
    bool whole;
    const char* name;
};
// Every cut of the game, one row per image number, in ascending order; ends with image -1.
const Cut* CutTable();

}  // namespace assetgen
