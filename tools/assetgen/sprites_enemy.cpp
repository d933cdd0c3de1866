// SPDX-License-Identifier: MIT
// The enemies: the mothership's parts (its upper part doubling as the drone), bomb and claw.
#include <cmath>

#include "draw.h"
#include "sprite_kit.h"
#include "sprites.h"

namespace assetgen {

using namespace sprite;

void DrawMothershipTop(cairo_t* cr, int x, int y) {
    Begin(cr, x, y, 48, 56);
    // Three spiked vanes: as a drone it spins on them, atop a mothership they are its crown.
    for (int i = 0; i < 3; ++i) {
        const double a = 2 * kPi * i / 3 + kPi / 2;
        cairo_save(cr);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 8, -6);
        cairo_curve_to(cr, 16, -7, 20, -3, 25, 0);
        cairo_curve_to(cr, 20, 3, 16, 7, 8, 6);
        cairo_close_path(cr);
        cairo_pattern_t* v =
            LinearGradient(8, 0, 25, 0, Rgb{0.55, 0.45, 0.70}, Rgb{0.95, 0.85, 1.0});
        FillStroke(cr, v, 1.0);
        cairo_pattern_destroy(v);
        cairo_move_to(cr, 11, 0);
        cairo_line_to(cr, 21, 0);
        SetRgb(cr, Rgb{1, 0.3, 0.5}, 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Armoured sphere with a glowing eye.
    cairo_arc(cr, 0, 0, 13, 0, 2 * kPi);
    cairo_pattern_t* s = cairo_pattern_create_radial(-4, -5, 1, 0, 0, 13);
    cairo_pattern_add_color_stop_rgb(s, 0, 0.85, 0.80, 0.95);
    cairo_pattern_add_color_stop_rgb(s, 0.5, 0.42, 0.36, 0.55);
    cairo_pattern_add_color_stop_rgb(s, 1, 0.16, 0.12, 0.25);
    FillStroke(cr, s, 1.2);
    cairo_pattern_destroy(s);
    cairo_arc(cr, 0, 0, 6.5, 0, 2 * kPi);
    SetRgb(cr, Rgb{0.1, 0.02, 0.06});
    cairo_fill(cr);
    Glow(cr, 0, 0, 7, Rgb{1, 0.15, 0.35}, 1.0);
    Glow(cr, 0, 0, 2.8, Rgb{1, 0.9, 0.9}, 1.0);
    End(cr);
}

void DrawMothershipBody(cairo_t* cr, int x, int y) {
    Begin(cr, x, y, 96, 64);
    // Kept light and neutral: the game tints it red, green or blue per mothership. A wide
    // carrier with two prongs reaching down at the planet and a launch bay between them.
    const double hull[][2] = {{0, -19}, {16, -19}, {28, -14}, {46, -7}, {46, 3}, {38, 8},
                              {33, 28}, {26, 14},  {14, 21},  {6, 25},  {0, 25}};
    MirrorPath(cr, hull, 11);
    cairo_pattern_t* hg = cairo_pattern_create_linear(0, -19, 0, 28);
    cairo_pattern_add_color_stop_rgb(hg, 0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(hg, 0.4, 0.84, 0.84, 0.88);
    cairo_pattern_add_color_stop_rgb(hg, 1, 0.42, 0.42, 0.48);
    FillStroke(cr, hg, 1.4);
    cairo_pattern_destroy(hg);
    // Darker armour band across the middle, and panel seams.
    cairo_save(cr);
    MirrorPath(cr, hull, 11);
    cairo_clip(cr);
    cairo_rectangle(cr, -47, -4, 94, 9);
    SetRgb(cr, Rgb{0.55, 0.55, 0.62});
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.0);
    SetRgb(cr, Rgb{0.32, 0.32, 0.4}, 0.9);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * 16, -19);
        cairo_line_to(cr, s * 14, 22);
        cairo_move_to(cr, s * 30, -14);
        cairo_line_to(cr, s * 30, 20);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // A row of lit windows in the band.
    for (int i = -2; i <= 2; ++i) {
        RoundedRect(cr, i * 8 - 2.5, -1.5, 5, 3, 1);
        SetRgb(cr, Rgb{1, 1, 1});
        cairo_fill(cr);
        Glow(cr, i * 8, 0, 4, Rgb{1, 1, 1}, 0.35);
    }
    // Engines on the wing tips.
    for (int s = -1; s <= 1; s += 2) {
        RoundedRect(cr, s * 40 - 4, -10, 8, 14, 3.5);
        cairo_pattern_t* pg =
            LinearGradient(0, -10, 0, 4, Rgb{0.95, 0.95, 0.98}, Rgb{0.45, 0.45, 0.52});
        FillStroke(cr, pg, 1.2);
        cairo_pattern_destroy(pg);
        Glow(cr, s * 40, -3, 4.5, Rgb{1, 1, 1}, 0.9);
        // Prong tips glow where they point at the planet.
        Glow(cr, s * 32.5, 25, 3, Rgb{1, 1, 1}, 0.9);
    }
    // Launch bay.
    cairo_save(cr);
    cairo_translate(cr, 0, 15);
    cairo_scale(cr, 9, 4.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetRgb(cr, Rgb{0.12, 0.12, 0.18});
    cairo_fill(cr);
    Glow(cr, 0, 15, 7, Rgb{1, 1, 1}, 0.6);
    // Socket under the crown.
    cairo_save(cr);
    cairo_translate(cr, 0, -13);
    cairo_scale(cr, 12, 5.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_pattern_t* sg =
        LinearGradient(0, -18, 0, -8, Rgb{0.45, 0.45, 0.52}, Rgb{0.75, 0.75, 0.8});
    cairo_set_source(cr, sg);
    cairo_fill(cr);
    cairo_pattern_destroy(sg);
    End(cr);
}

void DrawBomb(cairo_t* cr, int x, int y) {
    Begin(cr, x, y, 64, 64);
    Glow(cr, 0, 0, 31, Rgb{1, 0.2, 0.1}, 0.45);
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * kPi * i / 8 + kPi / 8;
        const double c = std::cos(a), s = std::sin(a);
        cairo_move_to(cr, c * 16 - s * 4, s * 16 + c * 4);
        cairo_line_to(cr, c * 28, s * 28);
        cairo_line_to(cr, c * 16 + s * 4, s * 16 - c * 4);
        cairo_close_path(cr);
        cairo_pattern_t* sp = LinearGradient(c * 16, s * 16, c * 28, s * 28, Rgb{0.4, 0.35, 0.4},
                                             Rgb{0.9, 0.85, 0.9});
        FillStroke(cr, sp, 1.0);
        cairo_pattern_destroy(sp);
    }
    cairo_arc(cr, 0, 0, 19, 0, 2 * kPi);
    cairo_pattern_t* s = cairo_pattern_create_radial(-6, -7, 2, 0, 0, 19);
    cairo_pattern_add_color_stop_rgb(s, 0, 0.75, 0.45, 0.5);
    cairo_pattern_add_color_stop_rgb(s, 0.5, 0.35, 0.08, 0.12);
    cairo_pattern_add_color_stop_rgb(s, 1, 0.12, 0.02, 0.04);
    FillStroke(cr, s, 1.4);
    cairo_pattern_destroy(s);
    // Warning band and core.
    cairo_arc(cr, 0, 0, 12, 0, 2 * kPi);
    cairo_set_line_width(cr, 2.5);
    static const double kDash[2] = {4.0, 3.0};
    cairo_set_dash(cr, kDash, 2, 0);
    SetRgb(cr, Rgb{1, 0.8, 0.15});
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    Glow(cr, 0, 0, 9, Rgb{1, 0.35, 0.1}, 1.0);
    Glow(cr, 0, 0, 4, Rgb{1, 1, 0.7}, 1.0);
    End(cr);
}

void DrawClaw(cairo_t* cr, int x, int y, bool open) {
    Begin(cr, x, y, 48, 32);
    // A grabber hanging from the mothership's chain: a hub and two jointed fingers that spread
    // wide while it drops and close round the planet once it holds it.
    const double knuckleX = open ? 14 : 11, knuckleY = open ? -3 : -1;
    const double tipX = open ? 19 : 3.5, tipY = open ? 12 : 13;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int s = -1; s <= 1; s += 2) {
        // Upper arm and forearm as one jointed stroke: outline first, then metal.
        cairo_move_to(cr, s * 4, -9);
        cairo_line_to(cr, s * knuckleX, knuckleY);
        cairo_curve_to(cr, s * (knuckleX + 1), knuckleY + 7, s * (tipX + (open ? 1 : 5)), tipY - 3,
                       s * tipX, tipY);
        SetRgb(cr, Rgb{0.03, 0.04, 0.12}, 0.95);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        cairo_pattern_t* g =
            LinearGradient(0, -9, 0, 14, Rgb{0.95, 0.95, 1.0}, Rgb{0.45, 0.45, 0.58});
        cairo_set_source(cr, g);
        cairo_set_line_width(cr, 3.8);
        cairo_stroke(cr);
        cairo_pattern_destroy(g);
        // Knuckle joint and a glowing talon tip.
        cairo_arc(cr, s * knuckleX, knuckleY, 2.6, 0, 2 * kPi);
        SetRgb(cr, Rgb{0.3, 0.3, 0.4});
        cairo_fill_preserve(cr);
        SetRgb(cr, Rgb{0.03, 0.04, 0.12}, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        Glow(cr, s * tipX, tipY, 2.6, Rgb{1, 0.3, 0.25}, 1.0);
    }
    // Hub.
    RoundedRect(cr, -8, -14, 16, 9, 3);
    cairo_pattern_t* h = LinearGradient(0, -14, 0, -5, Rgb{0.95, 0.95, 1.0}, Rgb{0.4, 0.4, 0.52});
    FillStroke(cr, h, 1.0);
    cairo_pattern_destroy(h);
    Glow(cr, 0, -9.5, 3, open ? Rgb{1, 0.8, 0.2} : Rgb{1, 0.25, 0.2}, 1.0);
    End(cr);
}

}  // namespace assetgen
