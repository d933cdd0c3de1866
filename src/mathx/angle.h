// SPDX-License-Identifier: MIT
// Angle units and the conversions between angles and vectors.
//
// A full turn is 216000 units (600 a degree); 0 points along +x and 54000 down the screen.
// Float maths happens only in here, in single precision truncated toward zero.
#pragma once

#include <cstdint>

namespace mathx {

constexpr int32_t fullTurn = 216000;
constexpr int32_t halfTurn = 108000;
constexpr int32_t quarterTurn = 54000;
constexpr int32_t down = quarterTurn;  // the screen's y grows downward
constexpr int32_t up = 162000;
// The float nearest pi; every conversion uses it, so diagonals come out a unit short.
constexpr float pi = 3.14159265358979f;

struct Vec2 {
    int32_t x, y;
};

// (a + 216000) mod 216000 with the sign of the dividend: 0..215999 for every a >= -216000.
int32_t NormalizeAngle(int32_t a);
float Sin(float radians);
float Cos(float radians);
// length along angle, each component truncated toward zero; (54000, 100) gives (0, 99).
Vec2 PolarToXY(int32_t angle, int32_t length);
// trunc(amplitude x Sin(step x pi / divisor)), in single precision like PolarToXY: a wave of
// period 2 x divisor steps.
int32_t ScaledSin(int32_t amplitude, int32_t step, int32_t divisor);
// From point 1 to point 2, 0..215999; the same point gives 54000.
int32_t AngleTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// 32-bit, wrapping; callers compare it with a squared radius.
int32_t DistanceSquared(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// k when v is 2^k (k 0..30), else -1.
int BitIndex(int32_t v);

}  // namespace mathx
