// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "mathx/random.h"
#include "mt19937_reference.h"

namespace {

// Maxima the game draws with, and the top of the range so that 31 bits of every output count.
constexpr int32_t maxima[] = {0x7FFFFFFF, 216000, 1000, 0x0FFFFFFF, 0x3FFFFFFF, 7, 0, 1};

void ExpectStream(uint32_t seed) {
    reference::Mt19937 expected(seed);
    mathx::SeedRandom(seed);
    // Past two refills of the state, so that the twist is checked all the way round.
    for (int i = 0; i < 2000; ++i) {
        const int32_t max = maxima[i % std::size(maxima)];
        ASSERT_EQ(mathx::Random(max), reference::Scale(expected.Next(), max))
            << "seed " << seed << " draw " << i << " max " << max;
    }
}

TEST(Random, FollowsMt19937WithTheSeedings) {
    // 0 must stay 0: the game reseeds with it at every run.
    for (uint32_t seed : {4357u, 0u, 1u, 0xFFFFFFFFu, 19650218u})
        ExpectStream(seed);
}

TEST(Random, MatchesTheOutputsTheGeneratorsAuthorsPublishedForSeed4357) {
    // Draws 1-5 and 996-1000 as fractions of 2^32, to the eight places they were printed with.
    const struct {
        int draw;
        double value;
    } published[] = {{1, 0.66757648},   {2, 0.36908387},   {3, 0.72483069},   {4, 0.68775863},
                     {5, 0.57364694},   {996, 0.44807063}, {997, 0.06424586}, {998, 0.75766097},
                     {999, 0.40567560}, {1000, 0.23996701}};
    mathx::SeedRandom(4357);
    int drawn = 0;
    for (const auto& p : published) {
        int32_t r = 0;
        while (drawn < p.draw) {
            r = mathx::Random(0x7FFFFFFF);  // the output's top 31 bits
            ++drawn;
        }
        EXPECT_NEAR(r / 2147483648.0, p.value, 0.6e-8) << "draw " << p.draw;
    }
}

TEST(Random, ANegativeMaxStaysBetweenMaxPlusOneAndZero) {
    mathx::SeedRandom(5);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(mathx::Random(-1), 0);
        const int32_t r = mathx::Random(-5);
        ASSERT_TRUE(r >= -4 && r <= 0) << r;
    }
}

TEST(Random, StaysWithinZeroToMaxInclusive) {
    mathx::SeedRandom(99);
    bool sawZero = false, sawOne = false;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(mathx::Random(0), 0);
        const int32_t r = mathx::Random(1);
        ASSERT_TRUE(r == 0 || r == 1) << r;
        sawZero |= r == 0;
        sawOne |= r == 1;
    }
    EXPECT_TRUE(sawZero && sawOne);
}

TEST(Random, AReseedReplaysTheStream) {
    auto draw = [] {
        std::vector<int32_t> v;
        for (int i = 0; i < 1000; ++i)
            v.push_back(mathx::Random(216000));
        return v;
    };
    mathx::SeedRandom(0);
    const std::vector<int32_t> first = draw();
    mathx::Random(5);
    mathx::SeedRandom(0);
    EXPECT_EQ(draw(), first);
}

}  // namespace
