// SPDX-License-Identifier: MIT
// The runner's capture is what a player hears: the configuration screen's music, captured with
// --wav, is the track as vorbisfile itself decodes it, only quieter. The game runs its thread
// with truncating floats; a decoder or mixer caught in that environment garbles the music.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/decode.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

// The left channel of interleaved stereo.
std::vector<float> Left(const Sound& s) {
    std::vector<float> out(s.Frames());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = s.samples[i * s.channels];
    return out;
}

double Dot(const std::vector<float>& a, size_t at, const std::vector<float>& b, size_t from,
           size_t n, size_t stride) {
    double sum = 0;
    for (size_t k = 0; k < n; k += stride)
        sum += static_cast<double>(a[at + k]) * b[from + k];
    return sum;
}

// Where in `in` the stretch of `track` from `from` on lies: a coarse search on every 8th sample
// and lag, then every lag around the best.
size_t FindStretch(const std::vector<float>& in, const std::vector<float>& track, size_t from,
                   size_t n) {
    size_t best = 0;
    double top = -1e300;
    for (size_t lag = 0; lag + n <= in.size(); lag += 8) {
        const double d = Dot(in, lag, track, from, n, 8);
        if (d > top) top = d, best = lag;
    }
    const size_t lo = best >= 8 ? best - 8 : 0;
    top = -1e300;
    for (size_t lag = lo; lag <= best + 8 && lag + n <= in.size(); ++lag) {
        const double d = Dot(in, lag, track, from, n, 1);
        if (d > top) top = d, best = lag;
    }
    return best;
}

double Correlation(const std::vector<float>& a, size_t at, const std::vector<float>& b, size_t from,
                   size_t n) {
    double ma = 0, mb = 0;
    for (size_t k = 0; k < n; ++k)
        ma += a[at + k], mb += b[from + k];
    ma /= n, mb /= n;
    double ab = 0, aa = 0, bb = 0;
    for (size_t k = 0; k < n; ++k) {
        const double x = a[at + k] - ma, y = b[from + k] - mb;
        ab += x * y, aa += x * x, bb += y * y;
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

TEST(CapturedMusic, IsTheTrackAsVorbisfileDecodesIt) {
    const fs::path dir = fs::current_path() / "captured-music";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // CONFIG chosen on the title; its music then plays on alone, the menu's sounds long over.
    std::ofstream(dir / "script.txt") << "60 -\n1 down\n10 -\n1 z\n700 -\n";
    const fs::path wav = dir / "music.wav";
    const std::string command = std::string(SKYVORDEN_HEADLESS) + " --dir " +
                                (dir / "work").string() + " --frames 770 --input " +
                                (dir / "script.txt").string() + " --wav " + wav.string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    Sound captured, track;
    ASSERT_TRUE(DecodeWav(ReadBytes(wav.string()), &captured));
    ASSERT_TRUE(DecodeOgg(AssetPath("bgm01.ogg"), &track));
    ASSERT_EQ(captured.rate, track.rate) << "the comparison assumes no resampling";
    const std::vector<float> in = Left(captured), ref = Left(track);
    const size_t rate = static_cast<size_t>(track.rate);
    // Two seconds into the track, for four seconds.
    const size_t from = 2 * rate, n = 4 * rate;
    ASSERT_GE(ref.size(), from + n);
    const size_t at = FindStretch(in, ref, from, rate / 10);
    ASSERT_LE(at + n, in.size()) << "the capture ends before four seconds of music";
    EXPECT_GT(Correlation(in, at, ref, from, n), 0.999);
}

}  // namespace
}  // namespace assets_test
