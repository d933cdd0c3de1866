// SPDX-License-Identifier: MIT
// The game's float results, checked over every input the game can give them.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "mathx/angle.h"

namespace {

// Headings plus the turns and spreads the callers add to them, unnormalised.
constexpr int32_t kFirstAngle = -216000;
constexpr int32_t kLastAngle = 648000;

// Motherships aim at the player across the playfield and a little beyond it.
constexpr int kAimReachX = 512;
constexpr int kAimReachY = 1024;

uint64_t Fnv(uint64_t h, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        h = (h ^ ((v >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
    return h;
}

// PolarToXY's unit vector at every heading the game uses, as float bits: with these fixed, the
// product with a length is exact, so every length gives the same answer on every build.
TEST(AngleExactness, TheUnitVectorsAreTheSameBitsOnEveryBuild) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (int32_t a = 0; a < mathx::fullTurn; ++a) {
        const mathx::Vec2 v = mathx::PolarToXY(a, 1 << 23);
        h = Fnv(h, static_cast<uint32_t>(v.x));
        h = Fnv(h, static_cast<uint32_t>(v.y));
    }
    EXPECT_EQ(h, 0xbbbc328e53b3c622ull) << std::hex << h;
}

#if defined(__GLIBC__) && defined(__x86_64__)
// The game was first played with its float maths in the processor's own mode: 24-bit x87
// precision, rounding toward zero. Here that mode only makes the references: the radians the
// game has always formed from a heading, and the aiming angles it had.
class OldFloatMode {
  public:
    OldFloatMode() {
        asm volatile("fnstcw %0" : "=m"(x87_));
        const uint16_t game = static_cast<uint16_t>((x87_ & ~0x0F00) | 0x0C00);
        asm volatile("fldcw %0" : : "m"(game));
        std::fesetround(FE_TOWARDZERO);
    }
    ~OldFloatMode() {
        std::fesetround(FE_TONEAREST);
        asm volatile("fldcw %0" : : "m"(x87_));
    }

  private:
    uint16_t x87_;
};

[[gnu::noinline]] void OldRadians(std::vector<float>& out, int32_t first, int32_t last,
                                  float divisor) {
    for (int32_t a = first; a <= last; ++a) {
        volatile float fa = static_cast<float>(a);
        volatile float fd = divisor;
        out.push_back(fa * mathx::pi / fd);
    }
}

[[gnu::noinline]] void OldAngles(std::vector<int32_t>& out, int reachX, int reachY) {
    for (int dy = -reachY; dy <= reachY; ++dy)
        for (int dx = -reachX; dx <= reachX; ++dx)
            out.push_back(mathx::AngleTo(0, 0, dx, dy));
}

// v truncated toward zero to a float; long double's 64 bits put the true sine so close that
// no float step lies between.
float Truncated(long double v) {
    float f = static_cast<float>(v);
    if (std::fabs(static_cast<long double>(f)) > std::fabs(v)) f = std::nextafter(f, 0.0f);
    return f;
}

// Every component is the true cosine or sine of the game's radians, truncated, times the length:
// so much the old C library's sinf and cosf got right at only 97 % of the headings.
TEST(AngleExactness, EveryHeadingGivesTheTrueVectorTruncated) {
    std::vector<float> radians;
    {
        OldFloatMode mode;
        OldRadians(radians, kFirstAngle, kLastAngle, 108000.0f);
    }
    int differing = 0;
    for (int32_t a = kFirstAngle; a <= kLastAngle; ++a) {
        const float theta = radians[static_cast<size_t>(a - kFirstAngle)];
        const float c = Truncated(std::cos(static_cast<long double>(theta)));
        const float s = Truncated(std::sin(static_cast<long double>(theta)));
        const mathx::Vec2 v = mathx::PolarToXY(a, 1 << 23);
        const mathx::Vec2 short_ = mathx::PolarToXY(a, -77);
        const bool same = mathx::Cos(theta) == c && mathx::Sin(theta) == s &&
                          v.x == static_cast<int32_t>(c * 8388608.0) &&
                          v.y == static_cast<int32_t>(s * 8388608.0) &&
                          short_.x == static_cast<int32_t>(c * -77.0) &&
                          short_.y == static_cast<int32_t>(s * -77.0);
        if (!same && ++differing <= 10) ADD_FAILURE() << "angle " << a;
    }
    EXPECT_EQ(differing, 0);
}

TEST(AngleExactness, TheSwayIsTheTrueSineTruncated) {
    constexpr int32_t reach = 100000;
    for (const int32_t divisor : {60, 7, 1000}) {
        std::vector<float> radians;
        {
            OldFloatMode mode;
            OldRadians(radians, -reach, reach, static_cast<float>(divisor));
        }
        int differing = 0;
        for (int32_t t = -reach; t <= reach; ++t) {
            const float theta = radians[static_cast<size_t>(t + reach)];
            const float s = Truncated(std::sin(static_cast<long double>(theta)));
            if (mathx::ScaledSin(60, t, divisor) != static_cast<int32_t>(s * 60.0) &&
                ++differing <= 10)
                ADD_FAILURE() << "step " << t << " divisor " << divisor;
        }
        EXPECT_EQ(differing, 0) << divisor;
    }
}

TEST(AngleExactness, AimingGivesTheSameAnglesAsInTheOldFloatMode) {
    std::vector<int32_t> old;
    {
        OldFloatMode mode;
        OldAngles(old, kAimReachX, kAimReachY);
    }
    size_t i = 0;
    int differing = 0;
    for (int dy = -kAimReachY; dy <= kAimReachY; ++dy)
        for (int dx = -kAimReachX; dx <= kAimReachX; ++dx)
            if (mathx::AngleTo(0, 0, dx, dy) != old[i++] && ++differing <= 10)
                ADD_FAILURE() << dx << "," << dy;
    EXPECT_EQ(differing, 0);
}
#endif

// AngleTo goes through the C library's atan2, which may differ from one library to another in
// its last bit. That cannot move a truncated angle unless the exact angle lies that close to a
// whole unit; over the aiming range none comes within 1e-7 units of one, a million times more
// than any library's error.
TEST(AngleExactness, NoAimingAngleLiesCloseEnoughToAWholeUnitForTheLibraryToMatter) {
    double nearest = 1.0;
    for (int dy = -kAimReachY; dy <= kAimReachY; ++dy)
        for (int dx = -kAimReachX; dx <= kAimReachX; ++dx) {
            if (dx == 0 || dy == 0) continue;
            const double v = std::atan2(dy, dx) * 108000.0 / static_cast<double>(mathx::pi);
            const double frac = std::fabs(v - std::trunc(v));
            nearest = std::min(nearest, std::min(frac, 1.0 - frac));
        }
    EXPECT_GT(nearest, 1e-7) << nearest;
}

}  // namespace
