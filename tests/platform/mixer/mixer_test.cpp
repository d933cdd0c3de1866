// SPDX-License-Identifier: MIT
// The mixer on rendered buffers: levels, voices, loops, streams, resampling and the absence of
// clicks, sample by sample.
#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/alloc_counter.h"

namespace {

namespace mx = plat::mixer;

constexpr float kUnit = 1.0f / 32768.0f;

// A sound whose every frame holds the same level.
int AddLevel(float level, int frames, int rate = 44100, int voices = 3) {
    std::vector<int16_t> pcm(frames, static_cast<int16_t>(level * 32768.0f));
    return mx::AddMemorySound(std::move(pcm), 1, rate, voices);
}

// A sound whose frame i holds i + 1 (in 1/32768), so every output sample names its frame.
int AddCounting(int frames, int rate, int voices = 3) {
    std::vector<int16_t> pcm(frames);
    for (int i = 0; i < frames; ++i)
        pcm[i] = static_cast<int16_t>(i + 1);
    return mx::AddMemorySound(std::move(pcm), 1, rate, voices);
}

int AddSine(double hz, double seconds, int rate, float amplitude) {
    int frames = static_cast<int>(seconds * rate);
    std::vector<int16_t> pcm(frames * 2);
    for (int i = 0; i < frames; ++i) {
        auto v = static_cast<int16_t>(amplitude * 32767.0 * std::sin(2 * M_PI * hz * i / rate));
        pcm[2 * i] = pcm[2 * i + 1] = v;
    }
    return mx::AddMemorySound(std::move(pcm), 2, rate, 1);
}

// Left channel of n rendered frames.
std::vector<float> RenderLeft(int n, int deviceRate = 44100) {
    std::vector<float> buf(2 * n);
    mx::Render(buf.data(), n, deviceRate);
    std::vector<float> left(n);
    for (int i = 0; i < n; ++i)
        left[i] = buf[2 * i];
    return left;
}

float MaxStep(const std::vector<float>& s) {
    float m = 0;
    for (size_t i = 1; i < s.size(); ++i)
        m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

// A stream whose frame i (counted from the start of the track) holds (i % 20000) + 1, in
// stereo, decoded a few hundred frames at a time as a real decoder would.
class CountingStream : public mx::StreamDecoder {
  public:
    CountingStream(int64_t frames, int rate) : frames_(frames), rate_(rate) {}
    int Rate() const override { return rate_; }
    int Channels() const override { return 2; }
    int64_t Frames() const override { return frames_; }
    int Read(int16_t* out, int n) override {
        int got = static_cast<int>(std::min<int64_t>({n, 300, frames_ - pos_}));
        for (int i = 0; i < got; ++i) {
            out[2 * i] = out[2 * i + 1] = static_cast<int16_t>((pos_ + i) % 20000 + 1);
        }
        pos_ += got;
        return got;
    }
    bool Seek(int64_t frame) override {
        pos_ = frame;
        return true;
    }

  private:
    int64_t frames_;
    int64_t pos_ = 0;
    int rate_;
};

float CountingValue(int64_t frame) {
    return static_cast<float>(frame % 20000 + 1) * kUnit;
}

class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override { mx::Reset(); }
    void TearDown() override { mx::Reset(); }
};

TEST_F(MixerTest, VolumeIsAnAttenuationOfOneDecibelPerHundred) {
    struct Case {
        int volume;
        float gain;
    };
    const Case cases[] = {
        {10000, 1.0f},     {9000, 0.316228f}, {9900, 0.891251f}, {5000, 0.00316228f},
        {1, 1.00115e-05f}, {0, 0.0f},         {-20, 0.0f},       {20000, 1.0f},
    };
    for (const Case& c : cases) {
        mx::Reset();
        int h = AddLevel(0.5f, 4000);
        ASSERT_GE(h, 0);
        mx::SetVolume(h, c.volume);
        mx::Play(h, false, true);
        std::vector<float> out = RenderLeft(1000);
        EXPECT_NEAR(out[500] / 0.5f, c.gain, c.gain * 1e-3f + 1e-7f) << "volume " << c.volume;
    }
}

TEST_F(MixerTest, AFourthPlayRestartsTheOldestOfThreeVoices) {
    int h = AddCounting(20000, 44100, 3);
    // Plays 100 frames apart; the fourth takes the place of the first.
    for (int k = 0; k < 4; ++k) {
        mx::Play(h, false, true);
        RenderLeft(100);
    }
    // Output frame 0 of this buffer is 400 frames after the first play. Past the first voice's
    // fade-out, only the three latest plays sound: frames 300-k, 200-k and 100-k from their
    // starts, counted from 1.
    std::vector<float> out = RenderLeft(600);
    for (int k : {300, 450, 599}) {
        float expected = static_cast<float>((300 + k + 1) + (200 + k + 1) + (100 + k + 1)) * kUnit;
        EXPECT_NEAR(out[k], expected, 1e-6f) << "frame " << k;
    }
    EXPECT_EQ(mx::Playing(h), 1);
}

TEST_F(MixerTest, ThreeOverlappingPlaysAllSound) {
    int h = AddLevel(0.1f, 20000, 44100, 3);
    for (int k = 0; k < 3; ++k) {
        mx::Play(h, false, true);
        RenderLeft(100);
    }
    EXPECT_NEAR(RenderLeft(10)[5], 0.3f, 1e-3f);
}

TEST_F(MixerTest, ALoopingSoundGoesOnFromItsLoopPoint) {
    struct Case {
        int rate;
        int frames;
        int loopMs;
        int loopFrame;
    };
    const Case cases[] = {
        {1000, 1000, 250, 250},
        {44100, 8820, 100, 4410},
        {22050, 4000, 0, 0},
        // A point beyond the end loops the whole sound.
        {1000, 500, 900, 0},
    };
    for (const Case& c : cases) {
        mx::Reset();
        int h = AddCounting(c.frames, c.rate);
        mx::SetLoopPoint(h, c.loopMs);
        mx::Play(h, true, true);
        std::vector<float> out = RenderLeft(c.frames + 10, c.rate);
        EXPECT_FLOAT_EQ(out[c.frames - 1], c.frames * kUnit) << "rate " << c.rate;
        // Frame n holds n + 1.
        EXPECT_FLOAT_EQ(out[c.frames], (c.loopFrame + 1) * kUnit) << "rate " << c.rate;
        EXPECT_FLOAT_EQ(out[c.frames + 1], (c.loopFrame + 2) * kUnit) << "rate " << c.rate;
        EXPECT_EQ(mx::Playing(h), 1);
    }
}

TEST_F(MixerTest, APlayOnceEndsInSilenceAndStopsPlaying) {
    int h = AddCounting(1000, 1000);
    mx::Play(h, false, true);
    std::vector<float> out = RenderLeft(1200, 1000);
    EXPECT_FLOAT_EQ(out[999], 1000 * kUnit);
    for (int i = 1000; i < 1200; ++i)
        ASSERT_EQ(out[i], 0.0f) << i;
    EXPECT_EQ(mx::Playing(h), 0);
}

TEST_F(MixerTest, ResamplesToTheDeviceRateKeepingPitchLevelAndLength) {
    struct Case {
        int sourceRate;
        int deviceRate;
    };
    const Case cases[] = {
        {22050, 44100}, {48000, 44100}, {22050, 48000}, {44100, 48000}, {48000, 22050}};
    for (const Case& c : cases) {
        mx::Reset();
        int h = AddSine(441.0, 1.0, c.sourceRate, 0.5f);
        mx::Play(h, false, true);
        std::vector<float> out = RenderLeft(c.deviceRate + 100, c.deviceRate);
        int crossings = 0;
        double sumSquares = 0;
        for (int i = 1; i < c.deviceRate; ++i) {
            if ((out[i - 1] < 0) != (out[i] < 0)) ++crossings;
            sumSquares += out[i] * out[i];
        }
        double rms = std::sqrt(sumSquares / c.deviceRate);
        EXPECT_NEAR(crossings, 882, 2) << c.sourceRate << " -> " << c.deviceRate;
        EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0), 0.01) << c.sourceRate << " -> " << c.deviceRate;
        // One second of source is one second at the device, give or take a frame or two.
        for (int i = c.deviceRate + 3; i < c.deviceRate + 100; ++i)
            ASSERT_EQ(out[i], 0.0f);
        EXPECT_GT(std::fabs(out[c.deviceRate - 12]), 0.0f);
        EXPECT_EQ(mx::Playing(h), 0);
    }
}

// Interpolating straight between neighbouring frames would take 1.5 to 2 dB off these tones.
TEST_F(MixerTest, ResampledHighTonesKeepTheirLevel) {
    struct Case {
        double hz;
        int sourceRate;
        int deviceRate;
    };
    const Case cases[] = {{8000, 44100, 48000}, {5000, 22050, 48000}, {9000, 48000, 44100}};
    for (const Case& c : cases) {
        mx::Reset();
        int h = AddSine(c.hz, 1.0, c.sourceRate, 0.5f);
        mx::Play(h, false, true);
        std::vector<float> out = RenderLeft(c.deviceRate / 2, c.deviceRate);
        double sumSquares = 0;
        for (int i = 1000; i < c.deviceRate / 2; ++i)
            sumSquares += out[i] * out[i];
        double db = 20 * std::log10(std::sqrt(sumSquares / (c.deviceRate / 2 - 1000)) /
                                    (0.5 / std::sqrt(2.0)));
        EXPECT_NEAR(db, 0.0, 0.5) << c.hz << " Hz at " << c.sourceRate << " -> " << c.deviceRate;
    }
}

TEST_F(MixerTest, StopsVolumeStepsAndStolenVoicesDoNotClick) {
    enum class Change { Stop, VolumeToSilence, VolumeUp, Steal };
    for (Change change : {Change::Stop, Change::VolumeToSilence, Change::VolumeUp, Change::Steal}) {
        mx::Reset();
        int h = AddLevel(0.5f, 40000, 44100, 1);
        if (change == Change::VolumeUp) mx::SetVolume(h, 0);
        mx::Play(h, false, true);
        RenderLeft(1000);
        switch (change) {
            case Change::Stop:
                mx::Stop(h);
                break;
            case Change::VolumeToSilence:
                mx::SetVolume(h, 0);
                break;
            case Change::VolumeUp:
                mx::SetVolume(h, 10000);
                break;
            case Change::Steal:
                mx::Play(h, false, true);
                break;
        }
        std::vector<float> out = RenderLeft(2000);
        // A jump of 0.5 within one frame is a click; the ramp spreads it over about 5 ms.
        EXPECT_LT(MaxStep(out), 0.005f) << static_cast<int>(change);
        float end = change == Change::VolumeUp || change == Change::Steal ? 0.5f : 0.0f;
        EXPECT_NEAR(out.back(), end, 1e-4f) << static_cast<int>(change);
    }
}

TEST_F(MixerTest, LoudMixesAreBentBelowFullScaleNotWrapped) {
    int h = AddLevel(0.7f, 4000, 44100, 4);
    float previous = 0;
    for (int voicesOn = 1; voicesOn <= 4; ++voicesOn) {
        mx::Play(h, false, true);
        float level = RenderLeft(600)[599];
        EXPECT_LT(level, 1.0f);
        EXPECT_GT(level, previous);
        previous = level;
    }
}

TEST_F(MixerTest, AStreamPlaysEveryFrameOfALongTrackInOrder) {
    const int64_t frames = 400000;  // nine seconds, many times the ring
    int h = mx::AddStreamSound(std::make_unique<CountingStream>(frames, 44100));
    ASSERT_GE(h, 0);
    mx::PumpStreams();
    mx::Play(h, false, true);
    // What the feeder does when the play wakes it.
    mx::PumpStreams();
    int64_t played = 0;
    bool inOrder = true;
    while (played < frames + 2000) {
        std::vector<float> out = RenderLeft(512);
        for (int i = 0; i < 512 && inOrder; ++i, ++played) {
            float expected = played < frames ? CountingValue(played) : 0.0f;
            if (out[i] != expected) {
                ADD_FAILURE() << "frame " << played << ": " << out[i] / kUnit << " for "
                              << expected / kUnit;
                inOrder = false;
            }
        }
        if (!inOrder) break;
        mx::PumpStreams();
    }
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(mx::Playing(h), 0);
}

TEST_F(MixerTest, ALoopingStreamRestartsAtItsLoopPointAndFromTheStartOnReplay) {
    const int64_t frames = 50000;
    int h = mx::AddStreamSound(std::make_unique<CountingStream>(frames, 1000));
    mx::SetLoopPoint(h, 7000);  // frame 7000 at 1000 Hz
    mx::PumpStreams();
    mx::Play(h, true, true);
    std::vector<float> all;
    while (all.size() < static_cast<size_t>(frames + 1000)) {
        std::vector<float> out = RenderLeft(400, 1000);
        all.insert(all.end(), out.begin(), out.end());
        mx::PumpStreams();
    }
    EXPECT_EQ(all[frames - 1], CountingValue(frames - 1));
    EXPECT_EQ(all[frames], CountingValue(7000));
    EXPECT_EQ(all[frames + 999], CountingValue(7999));

    // Playing it again from the start drops what was decoded ahead for the old play.
    mx::Play(h, true, true);
    mx::PumpStreams();
    std::vector<float> again = RenderLeft(2000, 1000);
    for (int i = 300; i < 2000; ++i)
        ASSERT_EQ(again[i], CountingValue(i)) << i;
}

// Rendering for nobody (a headless run without a capture) moves every voice on as rendering
// into a buffer does: a mix that skips some chunks and keeps others gives the same samples in
// the chunks it keeps, and the same sounds end at the same chunk.
TEST_F(MixerTest, UnheardChunksMoveTheVoicesOnAsHeardOnesDo) {
    struct Run {
        std::vector<std::vector<float>> chunks;
        std::vector<int> playing;
    };
    auto play = [](bool skipOdd) {
        mx::Reset();
        const int once = AddCounting(700, 1000);  // resampled, ends part way
        const int loop = AddCounting(300, 44100);
        mx::SetLoopPoint(loop, 2);
        const int track = mx::AddStreamSound(std::make_unique<CountingStream>(5000, 22050));
        mx::PumpStreams();
        mx::Play(once, false, true);
        mx::Play(loop, true, true);
        mx::Play(track, false, true);
        Run run;
        std::vector<float> buf(2 * 128);
        for (int chunk = 0; chunk < 24; ++chunk) {
            if (chunk == 5) mx::SetVolume(loop, 7000);  // a ramp down across the chunks
            if (chunk == 9) mx::Stop(loop);             // and a release
            mx::PumpStreams();
            const bool heard = !(skipOdd && chunk % 2 == 1);
            mx::Render(heard ? buf.data() : nullptr, 128, 1500);
            run.chunks.push_back(heard ? buf : std::vector<float>());
            run.playing.push_back(mx::Playing(once) * 4 + mx::Playing(loop) * 2 +
                                  mx::Playing(track));
        }
        return run;
    };
    const Run all = play(false);
    const Run some = play(true);
    EXPECT_EQ(some.playing, all.playing);
    EXPECT_NE(all.playing.front(), all.playing.back());  // the sounds did end meanwhile
    for (size_t c = 0; c < all.chunks.size(); c += 2)
        EXPECT_EQ(some.chunks[c], all.chunks[c]) << "chunk " << c;
}

// A stream that counts how often it was read.
class ReadCountingStream : public CountingStream {
  public:
    ReadCountingStream(int64_t frames, int rate, int* reads)
        : CountingStream(frames, rate), reads_(reads) {}
    int Read(int16_t* out, int n) override {
        ++*reads_;
        return CountingStream::Read(out, n);
    }

  private:
    int* reads_;
};

// A mixer nobody will hear (a headless run without a capture) decodes no stream, yet every play
// ends, loops and has come as far, chunk by chunk, as in a mixer that is heard.
TEST_F(MixerTest, AnUnheardMixerDecodesNothingAndKeepsEveryPlayWhereItWouldBe) {
    struct Run {
        std::vector<std::vector<int64_t>> played;
        std::vector<std::vector<int>> playing;
        int reads = 0;
    };
    auto play = [](bool unheard) {
        mx::Reset();
        mx::SetUnheard(unheard);
        Run run;
        const int once = AddCounting(700, 1000);  // resampled, ends part way
        const int loop = AddCounting(300, 44100);
        mx::SetLoopPoint(loop, 2);
        const int track =
            mx::AddStreamSound(std::make_unique<ReadCountingStream>(12000, 48000, &run.reads));
        mx::SetLoopPoint(track, 100);
        const int short_track =
            mx::AddStreamSound(std::make_unique<ReadCountingStream>(5000, 22050, &run.reads));
        const int handles[] = {once, loop, track, short_track};
        mx::PumpStreams();
        mx::Play(once, false, true);
        mx::Play(loop, true, true);
        mx::Play(track, true, true);
        std::vector<float> buf(2 * 1024);
        for (int chunk = 0; chunk < 60; ++chunk) {
            if (chunk == 3) mx::Play(short_track, false, true);
            if (chunk == 5) mx::SetVolume(loop, 7000);  // a ramp down across the chunks
            if (chunk == 9) mx::Stop(loop);             // and a release
            if (chunk == 12) mx::Play(once, false, true);
            if (chunk == 20) mx::Play(track, true, true);  // from the start again
            if (chunk == 40) mx::Stop(track);
            mx::PumpStreams();
            // Chunks of uneven length, as a frame's time gives them.
            const int frames = 700 + 37 * (chunk % 9);
            mx::Render(unheard ? nullptr : buf.data(), frames, 48000);
            run.played.emplace_back();
            run.playing.emplace_back();
            for (int h : handles) {
                run.played.back().push_back(mx::PlayedFrames(h));
                run.playing.back().push_back(mx::Playing(h));
            }
        }
        // Two short sounds rendered a frame at a time: each ends on the very frame it would.
        const int blips[] = {AddCounting(500, 48000), AddCounting(450, 44100)};
        for (int b : blips)
            mx::Play(b, false, true);
        for (int i = 0; i < 600; ++i) {
            mx::Render(unheard ? nullptr : buf.data(), 1, 48000);
            run.playing.push_back({mx::Playing(blips[0]), mx::Playing(blips[1])});
        }
        return run;
    };
    const Run heard = play(false);
    const Run unheard = play(true);
    EXPECT_EQ(unheard.reads, 0);
    EXPECT_GT(heard.reads, 0);
    EXPECT_EQ(unheard.played, heard.played);
    EXPECT_EQ(unheard.playing, heard.playing);
    // The looping track went round its loop, and every sound ended meanwhile.
    EXPECT_GT(heard.played[19][2], 12000);
    EXPECT_EQ(heard.playing[59], std::vector<int>({0, 0, 0, 0}));
    EXPECT_EQ(heard.playing.back(), std::vector<int>({0, 0}));
}

TEST_F(MixerTest, RenderingAllocatesNothing) {
    std::vector<int> effects;
    for (int i = 0; i < 32; ++i)
        effects.push_back(AddSine(200 + 10 * i, 0.5, 22050, 0.05f));
    int track = mx::AddStreamSound(std::make_unique<CountingStream>(200000, 44100));
    mx::PumpStreams();
    mx::Play(track, true, true);
    std::vector<float> buf(2 * 1024);
    testsupport::StartCountingAllocations();
    for (int pass = 0; pass < 20; ++pass) {
        for (int e : effects)
            mx::Play(e, false, true);
        mx::SetVolume(track, 5000 + 100 * pass);
        mx::Render(buf.data(), 1024, 48000);
    }
    EXPECT_EQ(testsupport::StopCountingAllocations(), 0);
}

}  // namespace
