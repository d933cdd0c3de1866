// SPDX-License-Identifier: MIT
#include "splash.h"

#include <cmath>

#include "draw.h"
#include "scenery.h"

namespace assetgen {

namespace {

// A round badge: a planet rising inside a ring, with the gunner's silhouette climbing above
// it. Round, because the splash turns it.
void DrawEmblem(cairo_t* cr, double cx, double cy, double r, bool detailed) {
    cairo_save(cr);
    // Badge disc.
    cairo_arc(cr, cx, cy, r * 0.96, 0, 2 * kPi);
    cairo_pattern_t* bg = cairo_pattern_create_radial(cx, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.14, 0.18, 0.42);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.02, 0.03, 0.12);
    cairo_set_source(cr, bg);
    cairo_fill(cr);
    cairo_pattern_destroy(bg);

    cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * kPi);
    cairo_clip(cr);
    if (detailed) {
        Rng rng(77);
        for (int i = 0; i < 40; ++i) {
            const double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Uniform()) * r * 0.9;
            Glow(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r * rng.Range(0.008, 0.02),
                 Rgb{1, 1, 1}, 0.9);
        }
    }
    // The planet, its upper half rising from the badge's lower edge.
    const double pr = r * 0.78;
    const double py = cy + r * 0.95;
    Glow(cr, cx, py, pr * 1.25, Rgb{0.3, 0.7, 1}, 0.7);
    cairo_arc(cr, cx, py, pr, 0, 2 * kPi);
    cairo_pattern_t* pg = cairo_pattern_create_radial(cx, py - pr * 0.4, pr * 0.1, cx, py, pr);
    cairo_pattern_add_color_stop_rgb(pg, 0, 0.35, 0.85, 0.75);
    cairo_pattern_add_color_stop_rgb(pg, 0.7, 0.08, 0.38, 0.62);
    cairo_pattern_add_color_stop_rgb(pg, 1, 0.03, 0.12, 0.35);
    cairo_set_source(cr, pg);
    cairo_fill(cr);
    cairo_pattern_destroy(pg);
    // The ship. On the splash the banner lies across the emblem's middle, so there the ship
    // flies higher and smaller, clear of it; the icon keeps it large in the centre.
    cairo_save(cr);
    if (detailed) {
        cairo_translate(cr, cx, cy - 0.34 * r);
        cairo_scale(cr, 0.62, 0.62);
        cairo_translate(cr, -cx, -cy);
    }
    const double s = r / 100.0;
    cairo_move_to(cr, cx, cy - 60 * s);
    cairo_line_to(cr, cx + 9 * s, cy - 30 * s);
    cairo_line_to(cr, cx + 30 * s, cy - 6 * s);
    cairo_line_to(cr, cx + 30 * s, cy + 4 * s);
    cairo_line_to(cr, cx + 8 * s, cy - 2 * s);
    cairo_line_to(cr, cx + 5 * s, cy + 8 * s);
    cairo_line_to(cr, cx - 5 * s, cy + 8 * s);
    cairo_line_to(cr, cx - 8 * s, cy - 2 * s);
    cairo_line_to(cr, cx - 30 * s, cy + 4 * s);
    cairo_line_to(cr, cx - 30 * s, cy - 6 * s);
    cairo_line_to(cr, cx - 9 * s, cy - 30 * s);
    cairo_close_path(cr);
    cairo_pattern_t* sg =
        LinearGradient(cx, cy - 60 * s, cx, cy + 8 * s, Rgb{1, 1, 1}, Rgb{0.55, 0.7, 0.95});
    cairo_set_source(cr, sg);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sg);
    SetRgb(cr, Rgb{0.02, 0.04, 0.16});
    cairo_set_line_width(cr, 2.2 * s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    Glow(cr, cx, cy + 14 * s, 12 * s, Rgb{0.5, 0.85, 1}, 0.9);
    cairo_restore(cr);
    cairo_restore(cr);

    // Ring with tick marks.
    cairo_arc(cr, cx, cy, r * 0.94, 0, 2 * kPi);
    cairo_set_line_width(cr, r * 0.06);
    cairo_pattern_t* rg =
        LinearGradient(cx, cy - r, cx, cy + r, Rgb{0.85, 0.95, 1}, Rgb{0.25, 0.5, 0.9});
    cairo_set_source(cr, rg);
    cairo_stroke(cr);
    cairo_pattern_destroy(rg);
    if (detailed) {
        for (int i = 0; i < 24; ++i) {
            const double a = 2 * kPi * i / 24;
            const double r0 = r * (i % 6 == 0 ? 0.80 : 0.85), r1 = r * 0.89;
            cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
            cairo_line_to(cr, cx + std::cos(a) * r1, cy + std::sin(a) * r1);
        }
        cairo_set_line_width(cr, r * 0.015);
        SetRgb(cr, Rgb{0.7, 0.85, 1}, 0.8);
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, r * 0.985, 0, 2 * kPi);
    cairo_set_line_width(cr, r * 0.02);
    SetRgb(cr, Rgb{0.02, 0.04, 0.16});
    cairo_stroke(cr);
}

Image Finish(cairo_surface_t* s) {
    Image image = FromSurface(s);
    cairo_surface_destroy(s);
    BleedTransparent(image);
    AvoidKeyColour(image);
    return image;
}

}  // namespace

Image MakeSplash() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 256);
    cairo_t* cr = cairo_create(s);
    cairo_save(cr);
    cairo_rectangle(cr, 1, 1, 198, 198);
    cairo_clip(cr);
    DrawEmblem(cr, 100, 100, 98, true);
    cairo_restore(cr);
    // The banner: the wordmark on a dark plate, readable over the white splash and the emblem.
    cairo_save(cr);
    cairo_rectangle(cr, 1, 209, 254, 46);
    cairo_clip(cr);
    RoundedRect(cr, 2, 210, 252, 44, 12);
    cairo_pattern_t* pg =
        LinearGradient(0, 210, 0, 254, Rgb{0.10, 0.14, 0.34}, Rgb{0.02, 0.03, 0.12});
    cairo_set_source(cr, pg);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pg);
    cairo_set_line_width(cr, 2);
    SetRgb(cr, Rgb{0.55, 0.8, 1});
    cairo_stroke(cr);
    DrawWordmark(cr, 128, 232, 226, 26, false);
    cairo_restore(cr);
    cairo_destroy(cr);
    return Finish(s);
}

Image MakeIcon(int size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    // Drawn in the 64-pixel icon's units, so every size is the same picture.
    cairo_scale(cr, size / 64.0, size / 64.0);
    DrawEmblem(cr, 32, 32, 31.5, false);
    cairo_destroy(cr);
    return Finish(s);
}

}  // namespace assetgen
