// SPDX-License-Identifier: MIT
// Drawing helpers shared by the sprite files: every sprite is drawn inside its cut, outlined
// in one ink colour.
#pragma once

#include <cairo.h>

#include "draw.h"

namespace assetgen::sprite {

// Starts drawing into a cut: clipped to the cut without its border, origin at its centre.
inline void Begin(cairo_t* cr, int x, int y, int w, int h) {
    cairo_save(cr);
    cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
    cairo_clip(cr);
    cairo_translate(cr, x + w / 2.0, y + h / 2.0);
}
inline void End(cairo_t* cr) {
    cairo_restore(cr);
}

inline const Rgb kInk{0.03, 0.04, 0.12};  // outline colour: reads against both space and planet

inline void FillStroke(cairo_t* cr, cairo_pattern_t* fill, double line) {
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    SetRgb(cr, kInk, 0.9);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Symmetric polygon from the right half's points (x >= 0), mirrored to the left.
inline void MirrorPath(cairo_t* cr, const double (*pts)[2], int n) {
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (int i = 1; i < n; ++i)
        cairo_line_to(cr, pts[i][0], pts[i][1]);
    for (int i = n - 1; i >= 0; --i)
        cairo_line_to(cr, -pts[i][0], pts[i][1]);
    cairo_close_path(cr);
}

}  // namespace assetgen::sprite
