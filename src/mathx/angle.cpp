// SPDX-License-Identifier: MIT
#include "mathx/angle.h"

#include <cmath>
#include <cstring>

namespace mathx {

namespace {

// The game's float maths is single precision truncated toward zero. Doing it as exact double
// products, a division checked by multiplying back and our own sine and cosine gives the same
// bits whatever the processor's rounding mode and whichever C library the build has.

// std::bit_cast is missing from some standard libraries the game builds with (emscripten's).
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
float FromBits(uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// d truncated toward zero to a float. The cast gives one of d's two float neighbours in any
// rounding mode; the one nearer zero is wanted.
float Truncate(double d) {
    float f = static_cast<float>(d);
    if (std::fabs(static_cast<double>(f)) > std::fabs(d)) f = FromBits(Bits(f) - 1);
    return f;
}

float ToFloat(int32_t v) {
    return Truncate(static_cast<double>(v));
}

// Both have at most 24 significant bits, so the double product is exact.
float Multiply(float a, float b) {
    return Truncate(static_cast<double>(a) * b);
}

// a / b truncated toward zero: the largest q in magnitude with |q x b| <= |a|. The products are
// exact in double, so the test is exact and the double quotient only has to be close.
float Divide(float a, float b) {
    const double ma = std::fabs(static_cast<double>(a));
    const double mb = std::fabs(static_cast<double>(b));
    uint32_t q = Bits(static_cast<float>(ma / mb));
    while (q > 0 && static_cast<double>(FromBits(q)) * mb > ma)
        --q;
    while (static_cast<double>(FromBits(q + 1)) * mb <= ma)
        ++q;
    const float r = FromBits(q);
    return (a < 0) != (b < 0) ? -r : r;
}

// pi / 2 in three parts: the first two short enough that k times them is exact for the
// quadrant counts the game reaches.
constexpr double halfPi1 = 1.57079632673412561417e+00;
constexpr double halfPi2 = 6.07710050630396597660e-11;
constexpr double halfPi3 = 2.02226624879595063154e-21;
constexpr double twoOverPi = 6.36619772367581382433e-01;

// Taylor series on |r| <= pi / 4, far enough that the first term left out is below 1e-25;
// the coefficients are 1 / n! with alternating signs.
double SinKernel(double r) {
    const double r2 = r * r;
    double p = -1.0 / 51090942171709440000.0;  // -1/21!
    p = p * r2 + 1.0 / 121645100408832000.0;
    p = p * r2 - 1.0 / 355687428096000.0;
    p = p * r2 + 1.0 / 1307674368000.0;
    p = p * r2 - 1.0 / 6227020800.0;
    p = p * r2 + 1.0 / 39916800.0;
    p = p * r2 - 1.0 / 362880.0;
    p = p * r2 + 1.0 / 5040.0;
    p = p * r2 - 1.0 / 120.0;
    p = p * r2 + 1.0 / 6.0;
    return r - r * r2 * p;
}

double CosKernel(double r) {
    const double r2 = r * r;
    double p = 1.0 / 2432902008176640000.0;  // 1/20!
    p = p * r2 - 1.0 / 6402373705728000.0;
    p = p * r2 + 1.0 / 20922789888000.0;
    p = p * r2 - 1.0 / 87178291200.0;
    p = p * r2 + 1.0 / 479001600.0;
    p = p * r2 - 1.0 / 3628800.0;
    p = p * r2 + 1.0 / 40320.0;
    p = p * r2 - 1.0 / 720.0;
    p = p * r2 + 1.0 / 24.0;
    const double drop = r2 * (0.5 - r2 * p);
    // Within a few billionths of a radian of a quarter turn the cosine is closer to 1 than
    // double can hold, but still short of it, so it truncates to the float below 1.
    if (drop > 0 && drop < 0x1p-30) return 1.0 - 0x1p-30;
    return 1.0 - drop;
}

// The sine (or with cosine set, the cosine) of x, good to a few units in double's last place,
// which is far inside the float step the result is truncated to.
double SinOrCos(double x, bool cosine) {
    const double k = std::floor(x * twoOverPi + 0.5);  // floor, unlike rint, ignores the mode
    const double r = ((x - k * halfPi1) - k * halfPi2) - k * halfPi3;
    const int quadrant = (static_cast<int>(std::fmod(k, 4.0)) + 4 + (cosine ? 1 : 0)) % 4;
    switch (quadrant) {
        case 0:
            return SinKernel(r);
        case 1:
            return CosKernel(r);
        case 2:
            return -SinKernel(r);
        default:
            return -CosKernel(r);
    }
}

}  // namespace

int32_t NormalizeAngle(int32_t a) {
    return static_cast<int32_t>((static_cast<int64_t>(a) + fullTurn) % fullTurn);
}

float Sin(float radians) {
    return Truncate(SinOrCos(radians, false));
}
float Cos(float radians) {
    return Truncate(SinOrCos(radians, true));
}

Vec2 PolarToXY(int32_t angle, int32_t length) {
    const float theta = Divide(Multiply(ToFloat(angle), pi), 108000.0f);
    const float len = ToFloat(length);
    return {static_cast<int32_t>(Multiply(Cos(theta), len)),
            static_cast<int32_t>(Multiply(Sin(theta), len))};
}

int32_t ScaledSin(int32_t amplitude, int32_t step, int32_t divisor) {
    const float theta = Divide(Multiply(ToFloat(step), pi), ToFloat(divisor));
    return static_cast<int32_t>(Multiply(ToFloat(amplitude), Sin(theta)));
}

int32_t AngleTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    int32_t a;
    if (dx == 0) {
        a = dy < 0 ? up : down;
    } else if (dy == 0) {
        a = dx < 0 ? halfTurn : 0;
    } else {
        a = static_cast<int32_t>(std::atan2(dy, dx) * 108000.0 / static_cast<double>(pi));
    }
    return NormalizeAngle(a);
}

int32_t DistanceSquared(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const uint32_t dx = static_cast<uint32_t>(x1) - static_cast<uint32_t>(x2);
    const uint32_t dy = static_cast<uint32_t>(y1) - static_cast<uint32_t>(y2);
    return static_cast<int32_t>(dx * dx + dy * dy);
}

int BitIndex(int32_t v) {
    if (v <= 0 || (v & (v - 1)) != 0) return -1;
    return __builtin_ctz(static_cast<uint32_t>(v));
}

}  // namespace mathx
