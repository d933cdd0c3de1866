// SPDX-License-Identifier: MIT
// Every effect and track decoded the way the game's platform will decode it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/decode.h"

namespace assets_test {
namespace {

const float kCeiling = std::pow(10.0f, -1.0f / 20);  // -1 dBFS

float Peak(const Sound& s) {
    float p = 0;
    for (float v : s.samples)
        p = std::max(p, std::fabs(v));
    return p;
}

std::string EffectPath(int n) {
    char name[32];
    // The game tries the WAV first and the Ogg only when there is none.
    std::snprintf(name, sizeof name, "se%02d.wav", n);
    if (!ReadBytes(AssetPath(name)).empty()) return AssetPath(name);
    std::snprintf(name, sizeof name, "se%02d.ogg", n);
    return AssetPath(name);
}

TEST(Effects, AreShortCleanAndWithinHeadroom) {
    for (int n = 0; n < 32; ++n) {
        SCOPED_TRACE("effect " + std::to_string(n));
        Sound s;
        ASSERT_TRUE(DecodeSound(EffectPath(n), &s));
        ASSERT_GT(s.rate, 0);
        const double seconds = static_cast<double>(s.Frames()) / s.rate;
        EXPECT_GE(seconds, 0.03);
        EXPECT_LE(seconds, 3.5);
        const float peak = Peak(s);
        EXPECT_LE(peak, kCeiling);
        // The softest sits 9.5 dB under the loudest; several overlap in a fight, so each keeps
        // 9 dB of headroom under the mixer's limiter.
        EXPECT_LE(peak, std::pow(10.0f, -10.0f / 20)) << "loud enough to push the limiter";
        EXPECT_GE(peak, std::pow(10.0f, -23.0f / 20)) << "too quiet to hear beside the others";
        // Effects start and stop many times a second: a step at either end is a click.
        for (int c = 0; c < s.channels; ++c) {
            EXPECT_LE(std::fabs(s.samples[c]), 0.01f);
            EXPECT_LE(std::fabs(s.samples[s.samples.size() - s.channels + c]), 0.01f);
        }
    }
}

class Tracks : public ::testing::TestWithParam<int> {};

// The game loops each track from its end back to 1 ms; that join must be no harsher than any
// step inside the music.
TEST_P(Tracks, AreRealLengthWithinHeadroomAndLoopWithoutAClick) {
    Sound s;
    ASSERT_TRUE(DecodeOgg(AssetPath("bgm0" + std::to_string(GetParam()) + ".ogg"), &s));
    ASSERT_EQ(s.channels, 2);
    const double seconds = static_cast<double>(s.Frames()) / s.rate;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
    EXPECT_LE(Peak(s), kCeiling);
    ASSERT_EQ(s.rate % 1000, 0) << "1 ms must be a whole number of frames";
    const size_t loop = s.rate / 1000, last = s.Frames() - 1;
    for (int c = 0; c < 2; ++c) {
        float worst = 0;
        for (size_t i = 1; i < s.Frames(); ++i)
            worst = std::max(worst, std::fabs(s.samples[i * 2 + c] - s.samples[(i - 1) * 2 + c]));
        const float seam = std::fabs(s.samples[loop * 2 + c] - s.samples[last * 2 + c]);
        EXPECT_LE(seam, worst) << "channel " << c;
        // Not silence at the seam either: the music runs straight through it.
        EXPECT_GT(worst, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(BothTracks, Tracks, ::testing::Values(0, 1));

TEST(OggFiles, PassOgginfo) {
    for (const char* name : {"bgm00.ogg", "bgm01.ogg"}) {
        const std::string cmd =
            std::string(SKYVORDEN_OGGINFO) + " '" + AssetPath(name) + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << name;
    }
    for (int n = 0; n < 32; ++n) {
        const std::string path = EffectPath(n);
        if (path.compare(path.size() - 4, 4, ".ogg") != 0) continue;
        const std::string cmd = std::string(SKYVORDEN_OGGINFO) + " '" + path + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << path;
    }
}

}  // namespace
}  // namespace assets_test
