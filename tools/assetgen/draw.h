// SPDX-License-Identifier: MIT
// Small Cairo helpers and deterministic noise shared by the picture makers.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace assetgen {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

// A fixed-seed generator so that every run draws the same stars and sparks.
class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double Uniform() { return (Next() >> 8) * (1.0 / 16777216.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

  private:
    uint32_t state_;
};

// Value noise on a lattice that wraps every `period` cells in both directions, so a picture
// built from it tiles.
double PeriodicNoise(double x, double y, int period, uint32_t seed);
// Sum of octaves of PeriodicNoise, each twice as fine; result about 0..1.
double PeriodicFbm(double x, double y, int period, int octaves, uint32_t seed);

void SetRgb(cairo_t* cr, Rgb c, double alpha = 1.0);
// A soft round glow: colour at the centre fading to nothing at radius r.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);
// A four- (or more) pointed star flare of the given arm length and width.
void Flare(cairo_t* cr, double x, double y, double len, double width, int arms, double turn, Rgb c,
           double alpha);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1, Rgb a, Rgb b);

}  // namespace assetgen
