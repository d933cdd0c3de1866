// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cfenv>

#include "mathx/angle.h"

namespace {

// Runs each case under each rounding mode a caller might have left: the answers never change.
class AngleTest : public ::testing::TestWithParam<int> {
  protected:
    // The rounding mode outlives a test, so TearDown puts it back to nearest; otherwise the plain
    // tests below could run in whichever mode came last.
    void SetUp() override { std::fesetround(GetParam()); }
    void TearDown() override { std::fesetround(FE_TONEAREST); }
};

// Angles count 216000 to the turn and need not be normalised. The fraction is cut toward zero:
// 27000 at length 100 is 70.7, so 70, and 81000 at 256 is -181.02, so -181. A quarter turn gives
// 99 because the sine lands just under 1.
TEST_P(AngleTest, PolarToXYTruncatesEachComponent) {
    const struct {
        int32_t angle, length, x, y;
    } cases[] = {
        {0, 100, 100, 0},
        {54000, 100, 0, 99},
        {108000, 100, -99, 0},
        {162000, 100, 0, -99},
        {27000, 100, 70, 70},
        {0, -5, -5, 0},
        {216000, 100, 99, 0},
        {-54000, 100, 0, -99},
        {54000, 8000, 0, 7999},
        {162000, 8000, 0, -7999},
        {162000 + 6000, 32, 5, -31},
        {162000 - 6000, 32, -5, -31},
        {0, 0, 0, 0},
        {81000, 256, -181, 181},
    };
    for (const auto& c : cases) {
        const mathx::Vec2 v = mathx::PolarToXY(c.angle, c.length);
        EXPECT_EQ(v.x, c.x) << c.angle << " " << c.length;
        EXPECT_EQ(v.y, c.y) << c.angle << " " << c.length;
    }
}

// Two equal points give 54000. Off the axes the fraction is cut: (1000, 1) is 34.38 units, so 34,
// and (10, 10) gives 26999, not 27000. A negative y difference gives no negative angle: (10, -10)
// is 189001, one turn more than -26999.
TEST_P(AngleTest, AngleToPointsFromTheFirstPointToTheSecond) {
    const struct {
        int32_t x2, y2, angle;
    } cases[] = {
        {10, 0, 0},      {0, 10, 54000},     {-10, 0, 108000}, {0, -10, 162000},  {0, 0, 54000},
        {10, 10, 26999}, {-10, -10, 135001}, {-10, 10, 80999}, {10, -10, 189001}, {1000, 1, 34},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mathx::AngleTo(0, 0, c.x2, c.y2), c.angle) << c.x2 << "," << c.y2;
        // Only the difference counts.
        EXPECT_EQ(mathx::AngleTo(50, -70, 50 + c.x2, -70 + c.y2), c.angle) << c.x2 << "," << c.y2;
    }
}

// The swaying motherships' wave: 60 x Sin(T x pi / 60), truncated, never quite reaching 60.
TEST_P(AngleTest, ScaledSinTruncatesTowardZero) {
    // Step 15 is an eighth turn: 60 x 0.7071 = 42.4, so 42. Step 105 gives -42, not -43.
    const struct {
        int32_t step, value;
    } cases[] = {{0, 0}, {15, 42}, {30, 59}, {60, 0}, {90, -59}, {105, -42}, {120, 0}, {-30, -59}};
    for (const auto& c : cases)
        EXPECT_EQ(mathx::ScaledSin(60, c.step, 60), c.value) << c.step;
}

INSTANTIATE_TEST_SUITE_P(CallerRoundingModes, AngleTest,
                         ::testing::Values(FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD),
                         [](const auto& info) {
                             switch (info.param) {
                                 case FE_TONEAREST:
                                     return "ToNearest";
                                 case FE_TOWARDZERO:
                                     return "TowardZero";
                                 case FE_UPWARD:
                                     return "Upward";
                                 // Stands for FE_DOWNWARD; a fifth mode in the list would also
                                 // land here and repeat the name, which GoogleTest rejects.
                                 default:
                                     return "Downward";
                             }
                         });

// Results lie in 0 to 215999, so a whole turn either way becomes 0.
TEST(NormalizeAngle, FoldsIntoOneTurn) {
    const struct {
        int32_t in, out;
    } cases[] = {{-1, 215999}, {216000, 0},    {431999, 215999}, {-216000, 0},
                 {0, 0},       {54000, 54000}, {-54000, 162000}};
    for (const auto& c : cases)
        EXPECT_EQ(mathx::NormalizeAngle(c.in), c.out) << c.in;
}

TEST(DistanceSquared, SumsTheSquaredDifferences) {
    EXPECT_EQ(mathx::DistanceSquared(100, 100, 132, 100), 1024);
    EXPECT_EQ(mathx::DistanceSquared(-3, 4, 0, 0), 25);
    EXPECT_EQ(mathx::DistanceSquared(5, 5, 5, 5), 0);
}

// Zero, several set bits and negative values give -1. 0x80000000 has one bit set but is negative
// as an int32_t.
TEST(BitIndex, NamesTheOneSetBit) {
    const struct {
        int32_t v;
        int index;
    } cases[] = {
        {1, 0},  {2, 1},           {0x40000000, 30}, {0x30, -1},
        {0, -1}, {0x7FFFFFFF, -1}, {-8, -1},         {static_cast<int32_t>(0x80000000u), -1}};
    for (const auto& c : cases)
        EXPECT_EQ(mathx::BitIndex(c.v), c.index) << std::hex << c.v;
}

}  // namespace
