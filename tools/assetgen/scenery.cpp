// SPDX-License-Identifier: MIT
#include "scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw.h"
#include "font.h"
#include "sprites.h"

namespace assetgen {

namespace {

double Clamp01(double v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// A premultiplied ARGB32 surface filled pixel by pixel by `shade`(x, y, rgba out).
template <typename Shade>
cairo_surface_t* ShadeSurface(int w, int h, Shade shade) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(d + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            double c[4] = {0, 0, 0, 0};
            shade(x + 0.5, y + 0.5, c);
            const double a = Clamp01(c[3]);
            auto q = [&](double v) {
                return static_cast<uint32_t>(std::lround(Clamp01(v) * a * 255));
            };
            row[x] = (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (q(c[0]) << 16) |
                     (q(c[1]) << 8) | q(c[2]);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace

void DrawBackdropTile(cairo_t* cr, int x, int y) {
    // Nebula: noise that wraps every 256 pixels both ways, tinted from deep navy to violet.
    cairo_surface_t* neb = ShadeSurface(256, 256, [](double px, double py, double* c) {
        const double u = px / 64.0, v = py / 64.0;  // 4 lattice cells across the tile
        const double n = PeriodicFbm(u, v, 4, 5, 11);
        const double m = PeriodicFbm(u + 1.7, v + 3.1, 4, 4, 29);
        const double cloud = std::pow(Clamp01((n - 0.42) * 2.2), 1.6);
        const double veil = std::pow(Clamp01((m - 0.45) * 2.5), 2.0);
        c[0] = 0.015 + 0.20 * cloud + 0.03 * veil;
        c[1] = 0.020 + 0.06 * cloud + 0.10 * veil;
        c[2] = 0.060 + 0.26 * cloud + 0.16 * veil;
        c[3] = 1;
    });
    cairo_save(cr);
    cairo_rectangle(cr, x, y, 256, 256);
    cairo_clip(cr);
    cairo_set_source_surface(cr, neb, x, y);
    cairo_paint(cr);
    cairo_surface_destroy(neb);
    // Stars, drawn on all sides of the tile so the ones on an edge continue across it. The tile
    // comes round every 85 frames, so few stars are bright enough for the eye to follow.
    Rng rng(2024);
    for (int i = 0; i < 260; ++i) {
        const double sx = rng.Range(0, 256), sy = rng.Range(0, 256);
        const double mag = rng.Uniform();
        const double hue = rng.Uniform();
        const Rgb col =
            hue < 0.2 ? Rgb{1, 0.85, 0.7} : (hue < 0.45 ? Rgb{0.75, 0.85, 1} : Rgb{1, 1, 1});
        const double bright = 0.25 + 0.75 * mag * mag;
        for (int oy = -256; oy <= 256; oy += 256) {
            for (int ox = -256; ox <= 256; ox += 256) {
                const double px = x + sx + ox, py = y + sy + oy;
                if (mag > 0.975) {
                    Glow(cr, px, py, 4.5, col, 0.5 * bright);
                    Flare(cr, px, py, 4.5, 0.6, 4, 0, col, bright);
                } else {
                    Glow(cr, px, py, 1.0 + mag * 0.9, col, bright);
                }
            }
        }
    }
    cairo_restore(cr);
}

void DrawPlanet(cairo_t* cr, int x, int y, int size) {
    const double half = size / 2.0;
    const double radius = half * 0.92;
    cairo_surface_t* s = ShadeSurface(size, size, [&](double px, double py, double* c) {
        const double u = (px - half) / radius, v = (py - half) / radius;
        const double d = std::sqrt(u * u + v * v);
        if (d >= 1.0) {
            // Atmosphere halo beyond the rim.
            const double t = (d - 1.0) / (half / radius - 1.0);
            const double a = std::pow(Clamp01(1 - t), 2.2) * 0.75;
            c[0] = 0.35;
            c[1] = 0.75;
            c[2] = 1.0;
            c[3] = a;
            return;
        }
        const double z = std::sqrt(1 - d * d);
        // Surface coordinates on the sphere: features crowd together towards the limb.
        const double k = d > 1e-6 ? std::asin(d) / d : 1.0;
        const double su = u * k * 1.6 + 4, sv = v * k * 1.6 + 4;
        const double land = PeriodicFbm(su, sv, 16, 6, 7);
        const double cloud = PeriodicFbm(su * 1.3 + 2, sv * 2.2 + 5, 16, 5, 91);
        const double detail = PeriodicFbm(su * 4, sv * 4, 16, 3, 55);
        // Ocean deepening away from the coasts, land from green lowlands to ochre highlands;
        // the coast is blended over a narrow band so it stays smooth when the planet turns.
        const double sh = Clamp01((land - 0.36) / 0.16);
        const double ocean[3] = {0.03 + 0.06 * sh, 0.16 + 0.32 * sh, 0.42 + 0.22 * sh};
        const double hgt = Clamp01((land - 0.53) / 0.2);
        const double ground[3] = {0.20 + 0.42 * hgt + 0.10 * detail,
                                  0.45 - 0.08 * hgt + 0.08 * detail,
                                  0.17 + 0.04 * hgt + 0.03 * detail};
        const double coast = Clamp01((land - 0.515) / 0.025);
        double r = ocean[0] + (ground[0] - ocean[0]) * coast;
        double g = ocean[1] + (ground[1] - ocean[1]) * coast;
        double b = ocean[2] + (ground[2] - ocean[2]) * coast;
        // Clouds are a pale haze, not white: enemy bullets are drawn additively and would vanish
        // over white where they cross the planet towards the beamer.
        const double cl = std::pow(Clamp01((cloud - 0.5) * 2.6), 1.2);
        r += (0.60 - r) * cl;
        g += (0.65 - g) * cl;
        b += (0.74 - b) * cl;
        // Even limb darkening and a blue atmospheric rim, the same all round.
        const double limb = 0.45 + 0.55 * std::pow(z, 0.6);
        const double rim = std::pow(1 - z, 3.0);
        c[0] = r * limb + 0.25 * rim;
        c[1] = g * limb + 0.55 * rim;
        c[2] = b * limb + 0.95 * rim;
        c[3] = 1;
    });
    cairo_save(cr);
    cairo_rectangle(cr, x, y, size, size);
    cairo_clip(cr);
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

void DrawWordmark(cairo_t* cr, double cx, double cy, double w, double h, bool onLight) {
    const char* text = "SKYVORDEN";
    cairo_save(cr);
    UseFixedFontOptions(cr, false);
    cairo_set_font_face(cr, FontFace());
    cairo_set_font_size(cr, h / 0.729);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    const double sx = std::min(1.0, w / e.x_advance);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, 1.0);
    cairo_move_to(cr, -e.x_advance / 2, h / 2);
    cairo_text_path(cr, text);
    cairo_restore(cr);
    // Outer glow, outline, gradient fill, highlight.
    cairo_path_t* path = cairo_copy_path(cr);
    for (int i = 3; i >= 1; --i) {
        cairo_set_line_width(cr, h * 0.09 * i);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetRgb(cr, onLight ? Rgb{0.1, 0.2, 0.5} : Rgb{0.2, 0.6, 1.0}, 0.16);
        cairo_stroke_preserve(cr);
    }
    cairo_set_line_width(cr, h * 0.12);
    SetRgb(cr, Rgb{0.02, 0.04, 0.16}, 1.0);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - h / 2, 0, cy + h / 2);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.75, 0.92, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.35, 0.65, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.85, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_path_destroy(path);
}

void DrawTitle(cairo_t* cr, int x, int y) {
    cairo_save(cr);
    // Below the star band only, so no wordmark pixel leaks into the spark frames above.
    cairo_rectangle(cr, x + 1, y + 29, 254, 34);
    cairo_clip(cr);
    // The game centres the title on its 200-pixel-wide screen, so only the middle 200 of the
    // 254 columns show; the wordmark keeps inside them.
    DrawWordmark(cr, x + 128, y + 45, 184, 26, false);
    cairo_restore(cr);
    // The star band: a fine gold line strung through the sparks, the right half mirroring the
    // four spark frames on the left, a bright star at the centre. The line stays out of the
    // spark cells (the left ones are spark frames in their own right; the right ones match).
    cairo_save(cr);
    cairo_rectangle(cr, x + 1, y + 1, 254, 27);
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, x + 4 + 32 * i, y + 4, 24, 24);
        cairo_rectangle(cr, x + 228 - 32 * i, y + 4, 24, 24);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_pattern_t* line = cairo_pattern_create_linear(x + 1, 0, x + 255, 0);
    cairo_pattern_add_color_stop_rgba(line, 0.0, 1, 0.75, 0.35, 0.0);
    cairo_pattern_add_color_stop_rgba(line, 0.5, 1, 0.9, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(line, 1.0, 1, 0.75, 0.35, 0.0);
    cairo_set_source(cr, line);
    cairo_rectangle(cr, x + 1, y + 15.5, 254, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(line);
    cairo_restore(cr);
    for (int i = 0; i < 4; ++i)
        DrawSpark(cr, x + 228 - 32 * i, y + 4, 1, 4 + i);
    Glow(cr, x + 128, y + 16, 4, Rgb{1, 0.7, 0.3}, 0.9);
    Flare(cr, x + 128, y + 16, 4, 0.9, 4, 0, Rgb{1, 0.97, 0.85}, 1.0);
}

}  // namespace assetgen
