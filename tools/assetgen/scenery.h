// SPDX-License-Identifier: MIT
// The large pictures: the scrolling backdrop tile, the turning planet and the title.
#pragma once

#include <cairo.h>

namespace assetgen {

// 256 x 256 at x, y; joins itself seamlessly top to bottom (it scrolls and repeats).
void DrawBackdropTile(cairo_t* cr, int x, int y);
// 256 x 256 at x, y; lit evenly all round, since the game turns the whole picture.
void DrawPlanet(cairo_t* cr, int x, int y, int size);
// The title picture in the 256 x 64 cut at x, y. Its top band holds the last four frames of
// spark chain 2, which is drawn separately into the same pixels; this adds the rest around them.
void DrawTitle(cairo_t* cr, int x, int y);
// A wordmark of the game's name, centred on cx, cy, fitted to width w and cap height h.
void DrawWordmark(cairo_t* cr, double cx, double cy, double w, double h, bool onLight);

}  // namespace assetgen
