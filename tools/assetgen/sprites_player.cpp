// SPDX-License-Identifier: MIT
// The player's units: the gunner with its guns and glow, the beamer, the reload marker.
#include <cmath>

#include "draw.h"
#include "sprite_kit.h"
#include "sprites.h"

namespace assetgen {

using namespace sprite;

namespace {

const Rgb kGunnerRim{0.62, 1.0, 0.12};

// Swept wings, and the fuselage from nose to tail; both mirrored about the ship's axis.
const double kGunnerWing[][2] = {{3, -6}, {9, 3}, {14, 10}, {14, 15}, {9, 14}, {4, 12}};
const double kGunnerBody[][2] = {{0, -22}, {2.5, -15}, {5, -4}, {5, 10}, {4, 16}};

// A line round the whole ship's outline.
void StrokeGunnerOutline(cairo_t* cr, Rgb colour, double width) {
    MirrorPath(cr, kGunnerWing, 6);
    MirrorPath(cr, kGunnerBody, 5);
    SetRgb(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void DrawGunner(cairo_t* cr, int x, int y, int frame) {
    Begin(cr, x, y, 32, 48);
    // Engine flame first, under the hull; it flickers over the four frames.
    const double flame[4] = {6.5, 4.5, 7.5, 5.0};
    const double fl = flame[frame];
    for (int side = -1; side <= 1; side += 2) {
        cairo_pattern_t* f = cairo_pattern_create_linear(0, 14, 0, 16 + fl);
        cairo_pattern_add_color_stop_rgba(f, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(f, 0.35, 0.45, 0.85, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(f, 1, 0.2, 0.3, 1, 0);
        cairo_set_source(cr, f);
        const double cx = side * 3.5;
        cairo_move_to(cr, cx - 2.2, 15);
        cairo_curve_to(cr, cx - 2, 17 + fl * 0.5, cx - 0.5, 16 + fl, cx, 16 + fl);
        cairo_curve_to(cr, cx + 0.5, 16 + fl, cx + 2, 17 + fl * 0.5, cx + 2.2, 15);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(f);
    }
    Glow(cr, 0, 17, 6, Rgb{0.4, 0.7, 1}, 0.35 + 0.08 * (frame % 2));

    // A wide dark border round the whole ship, under the hull: in the thick of a fight the
    // hit sparks, the shots and the beam are all white and pale blue, and a silver ship would
    // melt into them.
    StrokeGunnerOutline(cr, kInk, 3.0);
    // Swept wings.
    MirrorPath(cr, kGunnerWing, 6);
    cairo_pattern_t* wg =
        LinearGradient(0, -6, 0, 15, Rgb{0.78, 0.82, 0.90}, Rgb{0.36, 0.42, 0.58});
    FillStroke(cr, wg, 1.0);
    cairo_pattern_destroy(wg);
    // Blue wing stripes.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * 6.5, 4);
        cairo_line_to(cr, s * 12.5, 11.5);
        cairo_set_line_width(cr, 1.6);
        SetRgb(cr, Rgb{0.15, 0.55, 1.0});
        cairo_stroke(cr);
    }
    // Fuselage.
    MirrorPath(cr, kGunnerBody, 5);
    cairo_pattern_t* bg = cairo_pattern_create_linear(-5, 0, 5, 0);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.55, 0.60, 0.72);
    cairo_pattern_add_color_stop_rgb(bg, 0.4, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.50, 0.55, 0.68);
    FillStroke(cr, bg, 1.0);
    cairo_pattern_destroy(bg);
    // Engine nozzles.
    for (int s = -1; s <= 1; s += 2) {
        RoundedRect(cr, s * 3.5 - 2, 12, 4, 4, 1);
        SetRgb(cr, Rgb{0.25, 0.28, 0.38});
        cairo_fill(cr);
    }
    // Canopy.
    cairo_save(cr);
    cairo_translate(cr, 0, -8);
    cairo_scale(cr, 2.4, 5.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_pattern_t* cg = cairo_pattern_create_radial(-0.8, -10, 0.5, 0, -8, 5.5);
    cairo_pattern_add_color_stop_rgb(cg, 0, 0.85, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(cg, 0.5, 0.1, 0.7, 0.95);
    cairo_pattern_add_color_stop_rgb(cg, 1, 0.02, 0.2, 0.45);
    cairo_set_source(cr, cg);
    cairo_fill(cr);
    cairo_pattern_destroy(cg);
    // The rim in a colour nothing else in a fight has: the gunner is the one lime-edged thing.
    StrokeGunnerOutline(cr, kGunnerRim, 1.3);
    // Wingtip lights, alternating.
    const bool on = frame < 2;
    Glow(cr, -13, 13, 3.2, Rgb{1, 0.25, 0.3}, on ? 1.0 : 0.35);
    Glow(cr, 13, 13, 3.2, Rgb{0.3, 1, 0.5}, on ? 0.35 : 1.0);
    End(cr);
}

void DrawGun(cairo_t* cr, int x, int y, bool left) {
    Begin(cr, x, y, 32, 16);
    // Barrel along +x; the game turns the pod to point forward while it fires.
    RoundedRect(cr, 4, -1.8, 10, 3.6, 1.2);
    cairo_pattern_t* b = LinearGradient(0, -2, 0, 2, Rgb{0.85, 0.88, 0.95}, Rgb{0.35, 0.38, 0.5});
    FillStroke(cr, b, 0.8);
    cairo_pattern_destroy(b);
    RoundedRect(cr, -13, -5, 19, 10, 4.5);
    cairo_pattern_t* p = LinearGradient(
        0, -5, 0, 5, left ? Rgb{0.80, 0.85, 0.95} : Rgb{0.72, 0.78, 0.9}, Rgb{0.28, 0.32, 0.46});
    FillStroke(cr, p, 1.0);
    cairo_pattern_destroy(p);
    // The ship's lime rim, inside the pod's dark outline.
    RoundedRect(cr, -12.2, -4.2, 17.4, 8.4, 3.8);
    SetRgb(cr, kGunnerRim);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_move_to(cr, -9, 0);
    cairo_line_to(cr, 3, 0);
    cairo_set_line_width(cr, 1.8);
    SetRgb(cr, Rgb{0.15, 0.55, 1.0});
    cairo_stroke(cr);
    Glow(cr, 13.5, 0, 3, Rgb{0.5, 0.9, 1}, 0.9);
    End(cr);
}

void DrawGunnerGlow(cairo_t* cr, int x, int y) {
    Begin(cr, x, y, 64, 64);
    // Lime like the gunner's rim, so the halo finds it too.
    Glow(cr, 0, 0, 30, Rgb{0.35, 0.8, 0.1}, 0.5);
    Glow(cr, 0, 0, 16, kGunnerRim, 0.4);
    // Faint rays make its slow turn visible.
    for (int i = 0; i < 6; ++i)
        Flare(cr, 0, 0, 29, 2.5, 1, 2 * kPi * i / 6, kGunnerRim, 0.35);
    End(cr);
}

void DrawBeamer(cairo_t* cr, int x, int y, int frame) {
    Begin(cr, x, y, 32, 48);
    // A hover sled riding the planet's rim, with a twin-rail emitter pointing up; energy climbs
    // between the rails over the four frames.
    const Rgb steelTop{0.70, 0.75, 0.88}, steelLow{0.22, 0.25, 0.38}, gold{1.0, 0.78, 0.28};
    const Rgb energy{1.0, 0.45, 0.95};
    // Thrusters under the sled.
    // Sled hull with side fins.
    const double hull[][2] = {{5, 6}, {12, 9}, {15, 15}, {13, 20}, {4, 21}};
    MirrorPath(cr, hull, 5);
    cairo_pattern_t* hg = LinearGradient(0, 6, 0, 21, steelTop, steelLow);
    FillStroke(cr, hg, 1.0);
    cairo_pattern_destroy(hg);
    // Thrusters glowing under the sled.
    for (int s = -1; s <= 1; s += 2)
        Glow(cr, s * 8, 21.5, 3 + 0.5 * (frame % 2), Rgb{0.4, 0.9, 1}, 1.0);
    cairo_move_to(cr, -13, 15.5);
    cairo_line_to(cr, 13, 15.5);
    cairo_set_line_width(cr, 1.2);
    SetRgb(cr, gold);
    cairo_stroke(cr);
    // Energy column between the rails.
    const double pulse = 0.75 + 0.25 * ((frame % 2) ? 1 : 0);
    cairo_save(cr);
    cairo_rectangle(cr, -2, -18, 4, 21);
    cairo_clip(cr);
    cairo_pattern_t* eg = LinearGradient(0, -18, 0, 3, Rgb{1, 0.9, 1}, energy);
    cairo_set_source(cr, eg);
    cairo_paint_with_alpha(cr, pulse);
    cairo_pattern_destroy(eg);
    cairo_restore(cr);
    // Rails.
    for (int s = -1; s <= 1; s += 2) {
        RoundedRect(cr, s * 4.5 - 1.7, -19, 3.4, 23, 1.2);
        cairo_pattern_t* rg =
            LinearGradient(s * 4.5 - 1.7, 0, s * 4.5 + 1.7, 0, gold, Rgb{0.55, 0.35, 0.1});
        FillStroke(cr, rg, 0.9);
        cairo_pattern_destroy(rg);
    }
    // Coils climbing the rails.
    for (int i = 0; i < 3; ++i) {
        const int phase = (i * 7 + frame * 2) % 21;
        const double cy = 1 - phase;
        cairo_rectangle(cr, -6.5, cy - 0.8, 13, 1.6);
        SetRgb(cr, energy, 0.55 + 0.45 * (1 - phase / 21.0));
        cairo_fill(cr);
    }
    Glow(cr, 0, -18, 5 + (frame % 2), energy, 1.0);
    Glow(cr, 0, -18, 2.5, Rgb{1, 1, 1}, 1.0);
    // Turret dome at the rails' foot.
    cairo_arc(cr, 0, 6, 7.5, kPi, 2 * kPi);
    cairo_line_to(cr, 7.5, 9);
    cairo_line_to(cr, -7.5, 9);
    cairo_close_path(cr);
    cairo_pattern_t* dg = cairo_pattern_create_radial(-2.5, 1.5, 0.5, 0, 5, 8.5);
    cairo_pattern_add_color_stop_rgb(dg, 0, 0.95, 0.97, 1.0);
    cairo_pattern_add_color_stop_rgb(dg, 0.6, steelTop.r * 0.8, steelTop.g * 0.8,
                                     steelTop.b * 0.85);
    cairo_pattern_add_color_stop_rgb(dg, 1, steelLow.r, steelLow.g, steelLow.b);
    FillStroke(cr, dg, 1.0);
    cairo_pattern_destroy(dg);
    Glow(cr, 0, 4.5, 2.2, energy, frame % 2 ? 1.0 : 0.6);
    End(cr);
}

void DrawReloadMarker(cairo_t* cr, int x, int y) {
    Begin(cr, x, y, 48, 48);
    Glow(cr, 0, 0, 22, Rgb{1, 0.3, 0.2}, 0.25);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        const double a0 = 2 * kPi * i / 8 + 0.12, a1 = 2 * kPi * (i + 1) / 8 - 0.12;
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 18, a0, a1);
        cairo_set_line_width(cr, i % 2 ? 2.0 : 3.5);
        SetRgb(cr, Rgb{1.0, i % 2 ? 0.55 : 0.85, i % 2 ? 0.45 : 0.75});
        cairo_stroke(cr);
    }
    // Three inward pointers; the countdown digit sits in the middle.
    for (int i = 0; i < 3; ++i) {
        const double a = 2 * kPi * i / 3 - kPi / 2;
        const double c = std::cos(a), s = std::sin(a);
        cairo_move_to(cr, c * 12, s * 12);
        cairo_line_to(cr, c * 21 - s * 4, s * 21 + c * 4);
        cairo_line_to(cr, c * 21 + s * 4, s * 21 - c * 4);
        cairo_close_path(cr);
        SetRgb(cr, Rgb{1, 0.95, 0.9});
        cairo_fill_preserve(cr);
        SetRgb(cr, Rgb{0.6, 0.05, 0.05}, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    End(cr);
}

}  // namespace assetgen
