// SPDX-License-Identifier: MIT
#include "draw.h"

#include <cmath>

namespace assetgen {

namespace {
// Computes repeatable noise that tiles, and paints a few soft shapes through Cairo. Lattice hashes
// a wrapped grid point, PeriodicNoise blends the four points around a position, and PeriodicFbm
// layers that at finer and finer scales; nothing is stored, so equal arguments give equal values.
// Glow and Flare fill straight away on the caller's context, whereas RoundedRect only adds a path
// and LinearGradient returns a pattern the caller must destroy.
double Lattice(int x, int y, int period, uint32_t seed) {
    // % keeps the sign of a negative x, hence the second step: x = -1 with period 8 gives 7.
    // period must be positive.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777215.0;
}
double Smooth(double t) {
    // The slope is 0 at both ends, so neighbouring cells meet without a crease; 0.25 maps to about
    // 0.156.
    return t * t * (3 - 2 * t);
}
}  // namespace

double PeriodicNoise(double x, double y, int period, uint32_t seed) {
    // floor rather than a plain cast, which would take -0.5 to 0 and leave a negative fraction.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = Smooth(x - fx), ty = Smooth(y - fy);
    const double a = Lattice(ix, iy, period, seed), b = Lattice(ix + 1, iy, period, seed);
    const double c = Lattice(ix, iy + 1, period, seed), d = Lattice(ix + 1, iy + 1, period, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double PeriodicFbm(double x, double y, int period, int octaves, uint32_t seed) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * PeriodicNoise(x, y, period, seed + i * 101);
        norm += amp;
        x *= 2;
        y *= 2;
        // Doubles along with the coordinates, so each octave still repeats over the same distance
        // as the first; without this the picture would show a seam.
        period *= 2;
        amp *= 0.5;
    }
    // Dividing by the summed weights (0.875 for three octaves) keeps the result in 0..1. With no
    // octaves this would be 0 / 0.
    return sum / norm;
}

void SetRgb(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0.7, c.r, c.g, c.b, alpha * 0.12);
    cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    // The context holds its own reference, so only ours is dropped.
    cairo_pattern_destroy(p);
}

void Flare(cairo_t* cr, double x, double y, double len, double width, int arms, double turn, Rgb c,
           double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, len);
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, p);
    for (int i = 0; i < arms; ++i) {
        const double a = 2 * kPi * i / arms;
        const double ca = std::cos(a), sa = std::sin(a);
        cairo_move_to(cr, -sa * width, ca * width);
        cairo_line_to(cr, ca * len, sa * len);
        cairo_line_to(cr, sa * width, -ca * width);
        cairo_close_path(cr);
    }
    // One fill for all arms, so where their bases overlap at the centre the colour is laid down
    // once.
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps the first arc from being joined by a line to whatever point the path was at. Cairo
    // adds the straight sides between the arcs itself.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1, Rgb a, Rgb b) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    return p;
}

}  // namespace assetgen
