// SPDX-License-Identifier: MIT
// The free fonts our pictures are lettered in (DejaVu, opened from its file so that the result
// does not depend on which fonts fontconfig would choose), and the bitmap font's glyph cells.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// Opens DejaVu Sans Bold from the DejaVu folder; false when the file is missing.
bool OpenFonts(const std::string& dejavuDir);
void CloseFonts();
cairo_font_face_t* FontFace();
// Font options that do not depend on the machine: grey antialiasing, full hinting.
void UseFixedFontOptions(cairo_t* cr, bool hinted);

// Draws the glyphs of characters 0x20..0x5F into their 16 x 16 cells (rows 0-3 of the
// 256 x 128 glyph grid at the sheet's origin). Cells that other pictures take over are left
// empty: '"' (the solid block), '&' and '\'' (the frame-rate label).
void DrawGlyphCells(cairo_t* cr);

}  // namespace assetgen
