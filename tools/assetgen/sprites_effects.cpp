// SPDX-License-Identifier: MIT
// Shots, bullets, sparks, and the small interface pieces (frame-rate label, solid block).
#include <cmath>

#include "draw.h"
#include "sprite_kit.h"
#include "sprites.h"

namespace assetgen {

using namespace sprite;

void DrawGunnerShot(cairo_t* cr, int x, int y) {
    Begin(cr, x, y, 32, 16);
    // Points along +x; the game turns it to its heading and draws it half transparent and
    // additive, so it is drawn at full strength and then some: a broad white-hot needle in an
    // opaque cyan sheath, so that a volley still reads over the blue of the planet.
    cairo_save(cr);
    cairo_scale(cr, 15, 5.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(-15, 0, 15, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.2, 0.7, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 0.3, 0.95, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.7, 1, 1, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_translate(cr, 1.5, 0);
    cairo_scale(cr, 12.5, 3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_pattern_t* c = cairo_pattern_create_linear(-11, 0, 14, 0);
    cairo_pattern_add_color_stop_rgba(c, 0, 1, 1, 1, 0.2);
    cairo_pattern_add_color_stop_rgba(c, 0.4, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(c, 1, 1, 1, 1, 1);
    cairo_set_source(cr, c);
    cairo_fill(cr);
    cairo_pattern_destroy(c);
    Glow(cr, 11, 0, 5, Rgb{0.9, 1, 1}, 1.0);
    End(cr);
}

void DrawOrb(cairo_t* cr, int x, int y) {
    Begin(cr, x, y, 64, 64);
    // Near-white, so the blue and green pellet tints show true: a bright plasma ball in a soft
    // halo, with faint swirls that show it spinning.
    Glow(cr, 0, 0, 30, Rgb{0.6, 0.85, 1.0}, 0.5);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, 2 * kPi * i / 3);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 10, -2, 17, 4, 21, 13);
        cairo_curve_to(cr, 14, 8, 8, 5, 0, 4);
        cairo_close_path(cr);
        cairo_pattern_t* a = cairo_pattern_create_radial(0, 0, 0, 0, 0, 23);
        cairo_pattern_add_color_stop_rgba(a, 0, 1, 1, 1, 0.7);
        cairo_pattern_add_color_stop_rgba(a, 1, 0.6, 0.85, 1, 0.0);
        cairo_set_source(cr, a);
        cairo_fill(cr);
        cairo_pattern_destroy(a);
        cairo_restore(cr);
    }
    Glow(cr, 0, 0, 17, Rgb{0.85, 0.95, 1.0}, 1.0);
    cairo_arc(cr, 0, 0, 8.5, 0, 2 * kPi);
    cairo_pattern_t* core = cairo_pattern_create_radial(0, 0, 0, 0, 0, 8.5);
    cairo_pattern_add_color_stop_rgba(core, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(core, 0.7, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(core, 1, 0.9, 0.97, 1, 0.0);
    cairo_set_source(cr, core);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
    End(cr);
}

void DrawBullet(cairo_t* cr, int x, int y, int index) {
    Begin(cr, x, y, 16, 16);
    const Rgb colours[4] = {{1, 0.25, 0.55}, {1, 0.6, 0.15}, {0.45, 0.5, 1}, {0.35, 1, 0.5}};
    // The game fires 2596 (row 5, the aimed fans) and 2600 (row 6, the rings) from column 0;
    // row 5 starts on orange so that the two kinds of volley tell apart.
    const Rgb c = colours[(index % 4 + (index / 4 == 5 ? 1 : 0)) % 4];
    const Rgb white{1, 1, 1};
    switch (index / 4) {
        case 0:  // small orb
            Glow(cr, 0, 0, 6.5, c, 1.0);
            Glow(cr, 0, 0, 2.5, white, 1.0);
            break;
        case 1:  // large orb
            Glow(cr, 0, 0, 7, c, 1.0);
            cairo_arc(cr, 0, 0, 4.5, 0, 2 * kPi);
            SetRgb(cr, c);
            cairo_fill(cr);
            Glow(cr, 0, 0, 3.5, white, 1.0);
            break;
        case 2:  // ring
            Glow(cr, 0, 0, 7, c, 0.6);
            cairo_arc(cr, 0, 0, 4.5, 0, 2 * kPi);
            cairo_set_line_width(cr, 2.2);
            SetRgb(cr, white);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 1.0);
            SetRgb(cr, c);
            cairo_stroke(cr);
            break;
        case 3:  // diamond
            Glow(cr, 0, 0, 7, c, 0.6);
            cairo_move_to(cr, 0, -6);
            cairo_line_to(cr, 4, 0);
            cairo_line_to(cr, 0, 6);
            cairo_line_to(cr, -4, 0);
            cairo_close_path(cr);
            SetRgb(cr, c);
            cairo_fill(cr);
            Glow(cr, 0, 0, 3, white, 1.0);
            break;
        case 4:  // rice grain along +x
            cairo_save(cr);
            cairo_scale(cr, 6.5, 3.2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            SetRgb(cr, c);
            cairo_fill(cr);
            cairo_save(cr);
            cairo_scale(cr, 4.5, 1.5);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            SetRgb(cr, white);
            cairo_fill(cr);
            break;
        case 5:  // star; the fan bullets spin
            Glow(cr, 0, 0, 7, c, 0.7);
            cairo_new_path(cr);
            for (int i = 0; i < 10; ++i) {
                const double a = kPi * i / 5 - kPi / 2, r = i % 2 ? 2.6 : 6.5;
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
            }
            cairo_close_path(cr);
            SetRgb(cr, c);
            cairo_fill_preserve(cr);
            SetRgb(cr, white, 0.8);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
            Glow(cr, 0, 0, 2.5, white, 1.0);
            break;
        case 6:  // dart along +x
            Glow(cr, 0, 0, 7, c, 0.6);
            cairo_move_to(cr, 6.5, 0);
            cairo_line_to(cr, -5, -4);
            cairo_line_to(cr, -2.5, 0);
            cairo_line_to(cr, -5, 4);
            cairo_close_path(cr);
            SetRgb(cr, c);
            cairo_fill_preserve(cr);
            SetRgb(cr, white, 0.9);
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
            break;
        case 7:  // crystal along +x
            Glow(cr, 0, 0, 7, c, 0.5);
            cairo_move_to(cr, 6.5, 0);
            cairo_line_to(cr, 2.5, -3);
            cairo_line_to(cr, -5, -3);
            cairo_line_to(cr, -6.5, 0);
            cairo_line_to(cr, -5, 3);
            cairo_line_to(cr, 2.5, 3);
            cairo_close_path(cr);
            SetRgb(cr, c);
            cairo_fill(cr);
            cairo_move_to(cr, -4.5, 0);
            cairo_line_to(cr, 5, 0);
            SetRgb(cr, white);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
            break;
        case 8:  // twin orbs
            for (int s = -1; s <= 1; s += 2) {
                Glow(cr, s * 3.2, 0, 4.2, c, 1.0);
                Glow(cr, s * 3.2, 0, 1.8, white, 1.0);
            }
            break;
        case 9:  // cross flare
            Flare(cr, 0, 0, 7, 1.8, 4, 0, c, 1.0);
            Flare(cr, 0, 0, 4, 1.2, 4, kPi / 4, white, 0.9);
            Glow(cr, 0, 0, 2.5, white, 1.0);
            break;
        default:  // square gem
            Glow(cr, 0, 0, 7, c, 0.6);
            cairo_save(cr);
            cairo_rotate(cr, kPi / 4);
            RoundedRect(cr, -3.5, -3.5, 7, 7, 1.5);
            cairo_restore(cr);
            SetRgb(cr, c);
            cairo_fill_preserve(cr);
            SetRgb(cr, white);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
            break;
    }
    End(cr);
}

void DrawSpark(cairo_t* cr, int x, int y, int chain, int frame) {
    Begin(cr, x, y, 24, 24);
    const double t = frame / 7.0;  // 0 = fresh, 1 = last frame before it vanishes
    const double fade = std::pow(1 - t, 1.3) * 0.9 + 0.1 * (1 - t);
    switch (chain) {
        case 0: {  // white-blue star flare
            Glow(cr, 0, 0, 10.5 - 4 * t, Rgb{0.4, 0.7, 1}, 0.7 * fade);
            Flare(cr, 0, 0, 10.5 - 5 * t, 1.6 - 0.6 * t, 4, t * 0.8, Rgb{0.8, 0.92, 1}, fade);
            Glow(cr, 0, 0, 3.5 - 1.5 * t, Rgb{1, 1, 1}, fade);
            break;
        }
        case 1: {  // ember: hot yellow cooling to red as it swells and dims
            const Rgb hot{1, 0.95 - 0.6 * t, 0.6 - 0.55 * t};
            Glow(cr, 0, 0, 7 + 3.5 * t, Rgb{1, 0.45 - 0.3 * t, 0.1}, 0.9 * fade);
            Glow(cr, 0, 0, 4.5 - 1.5 * t, hot, fade);
            Flare(cr, 0, 0, 9 - 3 * t, 1.2, 6, 0.3 + t, hot, 0.6 * fade);
            break;
        }
        default: {  // plasma ring that widens and thins
            const double r = 3 + 6.5 * t;
            Glow(cr, 0, 0, r + 2, Rgb{0.6, 0.4, 1}, 0.5 * fade);
            cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
            cairo_set_line_width(cr, 2.8 - 2 * t);
            // Squared fade: the ring grows, so its light must thin faster to fade overall.
            SetRgb(cr, Rgb{0.75, 0.9, 1}, fade * fade);
            cairo_stroke(cr);
            Glow(cr, 0, 0, 3 - 2 * t, Rgb{1, 1, 1}, fade);
            break;
        }
    }
    End(cr);
}

void DrawFpsLabel(cairo_t* cr, int x, int y) {
    // Hand-set 5 x 7 capitals, so the label stays crisp at its tiny size.
    static const char* const kLetters[3][7] = {
        {"#####", "#....", "#....", "####.", "#....", "#....", "#...."},
        {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},
        {".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (int l = 0; l < 3; ++l) {
            for (int r = 0; r < 7; ++r) {
                for (int c = 0; c < 5; ++c) {
                    if (kLetters[l][r][c] != '#') continue;
                    const int px = x + 3 + l * 7 + c + (pass == 0 ? 1 : 0);
                    const int py = y + 5 + r + (pass == 0 ? 1 : 0);
                    if (pass == 0)
                        SetRgb(cr, Rgb{0.02, 0.03, 0.10}, 0.85);
                    else
                        SetRgb(cr, Rgb{1, 1, 1});
                    cairo_rectangle(cr, px, py, 1, 1);
                    cairo_fill(cr);
                }
            }
        }
    }
}

void DrawSolidBlock(cairo_t* cr, int x, int y) {
    // Pure opaque white: filled rectangles stretch it and tint it with their colour.
    cairo_rectangle(cr, x, y, 8, 8);
    SetRgb(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
}

}  // namespace assetgen
