// SPDX-License-Identifier: MIT
// Sound files into mixer frames: WAV through SDL's loader, Ogg Vorbis whole and streamed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sdl_audio_decode.h"
#include "support/largest_allocation.h"

namespace {

namespace dt = plat::detail;

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

std::vector<uint8_t> ReadFixture(const char* name) {
    return ReadFile(std::string(SKYVORDEN_MIXER_FIXTURES) + "/" + name);
}

// The Ogg fuzz target's seeds: small files of every shape, and what it found.
std::vector<uint8_t> ReadOggSeed(const char* name) {
    return ReadFile(std::string(SKYVORDEN_OGG_SEEDS) + "/" + name);
}

std::vector<int16_t> ReadAllOfStream(std::vector<uint8_t> bytes) {
    std::vector<int16_t> all;
    auto stream = dt::OpenOggStream(std::move(bytes));
    if (stream == nullptr) return all;
    int16_t chunk[2 * 333];
    for (int n; (n = stream->Read(chunk, 333)) > 0;)
        all.insert(all.end(), chunk, chunk + stream->Channels() * n);
    return all;
}

void Put(std::vector<uint8_t>* b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A WAV file of `frames` frames whose every sample is `sample` (already in the format's coding).
std::vector<uint8_t> MakeWav(int format, int channels, int rate, int bits, uint32_t sample,
                             int frames) {
    int bytesPerSample = bits / 8;
    uint32_t dataBytes = static_cast<uint32_t>(frames * channels * bytesPerSample);
    std::vector<uint8_t> b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    Put(&b, 36 + dataBytes, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(&b, 16, 4);
    Put(&b, format, 2);
    Put(&b, channels, 2);
    Put(&b, rate, 4);
    Put(&b, rate * channels * bytesPerSample, 4);
    Put(&b, channels * bytesPerSample, 2);
    Put(&b, bits, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put(&b, dataBytes, 4);
    for (int i = 0; i < frames * channels; ++i)
        Put(&b, sample, bytesPerSample);
    return b;
}

TEST(SoundDecodeTest, WavFilesOfEveryCommonKindBecome16BitFrames) {
    struct Case {
        const char* what;
        int format, channels, rate, bits;
        uint32_t sample;
        int16_t expected;
    };
    float half = 0.5f;
    uint32_t halfBits;
    std::memcpy(&halfBits, &half, 4);
    const Case cases[] = {
        {"8-bit mono", 1, 1, 11025, 8, 0xC0, 0x4000},
        {"16-bit stereo", 1, 2, 44100, 16, 0xE000, -0x2000},
        {"float mono", 3, 1, 48000, 32, halfBits, 0x4000},
        {"16-bit four channels", 1, 4, 22050, 16, 0x1234, 0x1234},
    };
    for (const Case& c : cases) {
        dt::DecodedSound s;
        ASSERT_TRUE(dt::DecodeWav(MakeWav(c.format, c.channels, c.rate, c.bits, c.sample, 300), &s))
            << c.what;
        EXPECT_EQ(s.rate, c.rate) << c.what;
        EXPECT_EQ(s.channels, c.channels >= 2 ? 2 : 1) << c.what;
        ASSERT_EQ(s.pcm.size(), static_cast<size_t>(300 * s.channels)) << c.what;
        EXPECT_NEAR(s.pcm[150], c.expected, 2) << c.what;
    }
}

TEST(SoundDecodeTest, BrokenFilesAreRefused) {
    std::vector<uint8_t> wav = MakeWav(1, 1, 22050, 16, 0, 100);
    std::vector<uint8_t> cut(wav.begin(), wav.begin() + 30);
    std::vector<uint8_t> junk(4000, 0x5A);
    std::memcpy(junk.data(), "OggS", 4);
    dt::DecodedSound s;
    EXPECT_FALSE(dt::DecodeWav(cut, &s));
    EXPECT_FALSE(dt::DecodeWav(junk, &s));
    EXPECT_FALSE(dt::DecodeOgg(junk, &s));
    EXPECT_FALSE(dt::DecodeOgg(wav, &s));
    EXPECT_EQ(dt::OpenOggStream(junk), nullptr);
    EXPECT_EQ(dt::OpenOggStream({}), nullptr);
}

// A data chunk of no bytes is a sound of no length, in every sample format (SDL hands back no
// buffer at all for it).
TEST(SoundDecodeTest, AnEmptyWavIsASoundOfNoLength) {
    struct Case {
        int format, channels, bits;
    };
    const Case cases[] = {{1, 1, 16}, {1, 2, 8}, {3, 2, 32}, {1, 4, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        dt::DecodedSound s;
        ASSERT_TRUE(dt::DecodeWav(MakeWav(c.format, c.channels, 11025, c.bits, 0, 0), &s));
        EXPECT_TRUE(s.pcm.empty());
        EXPECT_EQ(s.rate, 11025);
        EXPECT_EQ(s.channels, c.channels >= 2 ? 2 : 1);
    }
    // One byte of a 16-bit sample: less than a frame.
    std::vector<uint8_t> half = MakeWav(1, 1, 11025, 16, 0, 0);
    half[40] = 1;
    half.push_back(0);
    dt::DecodedSound s;
    if (dt::DecodeWav(half, &s)) {
        EXPECT_TRUE(s.pcm.empty());
    }
}

// A few hundred bytes that say their data chunk holds 2 GB: what is there is decoded, and nothing
// near the stated size is ever asked for.
TEST(SoundDecodeTest, AWavClaimingMoreDataThanItHoldsAsksForNoMoreThanItHolds) {
    std::vector<uint8_t> wav = MakeWav(1, 2, 22050, 16, 0x0400, 64);
    const uint8_t claim[4] = {0x00, 0x01, 0x00, 0x81};  // 0x81000100 bytes
    std::memcpy(wav.data() + 40, claim, 4);
    // The watch sees a request of known size, so that a small largest one below means something.
    testsupport::StartWatchingAllocationSizes();
    void* volatile probe = std::malloc(size_t{1} << 21);
    std::free(probe);
    ASSERT_GE(testsupport::StopWatchingAllocationSizes(), size_t{1} << 21);
    dt::DecodedSound s;
    testsupport::StartWatchingAllocationSizes();
    bool ok = dt::DecodeWav(wav, &s);
    size_t largest = testsupport::StopWatchingAllocationSizes();
    EXPECT_LT(largest, size_t{1} << 20);
    ASSERT_TRUE(ok);
    EXPECT_EQ(s.pcm.size(), 2u * 64);
}

// Each link of a chained file has its own channel count. The sound takes the first link's, and
// every link is read as what it is: the first two channels of a wider one, a mono one in both.
// (vorbisfile 1.3.7 may start a chain past its first link, so either is what comes out.)
TEST(SoundDecodeTest, AChainedOggReadsEachLinkWithItsOwnChannels) {
    dt::DecodedSound mono, stereo;
    ASSERT_TRUE(dt::DecodeOgg(ReadOggSeed("mono.ogg"), &mono));
    ASSERT_TRUE(dt::DecodeOgg(ReadOggSeed("stereo.ogg"), &stereo));
    ASSERT_EQ(mono.channels, 1);
    ASSERT_EQ(stereo.channels, 2);
    std::vector<int16_t> left, doubled;
    for (size_t i = 0; i < stereo.pcm.size(); i += 2)
        left.push_back(stereo.pcm[i]);
    for (int16_t v : mono.pcm)
        doubled.insert(doubled.end(), {v, v});
    auto joined = [](std::vector<int16_t> a, const std::vector<int16_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* file;
        int channels;
        std::vector<int16_t> whole, lastLink;
    };
    const Case cases[] = {
        {"chained-mono-stereo.ogg", 1, joined(mono.pcm, left), left},
        {"chained-stereo-mono.ogg", 2, joined(stereo.pcm, doubled), doubled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dt::DecodedSound chained;
        ASSERT_TRUE(dt::DecodeOgg(ReadOggSeed(c.file), &chained));
        EXPECT_EQ(chained.channels, c.channels);
        EXPECT_TRUE(chained.pcm == c.whole || chained.pcm == c.lastLink)
            << chained.pcm.size() << " samples";
        EXPECT_EQ(ReadAllOfStream(ReadOggSeed(c.file)), chained.pcm);
    }
}

// Found by the fuzz target: a chained file whose second link breaks off in its headers, a link
// of no channels.
TEST(SoundDecodeTest, ALinkWithoutChannelsEndsTheSoundCleanly) {
    const std::vector<uint8_t> bytes = ReadOggSeed("crash-link-without-channels.ogg");
    dt::DecodedSound s;
    if (dt::DecodeOgg(bytes, &s)) {
        EXPECT_TRUE(s.channels == 1 || s.channels == 2);
        EXPECT_EQ(s.pcm.size() % static_cast<size_t>(s.channels), 0u);
    }
    ReadAllOfStream(bytes);
}

// The fixture: one second at 22050 Hz, a 441 Hz sine at half scale on the left, silence on the
// right.
TEST(SoundDecodeTest, AWholeOggKeepsItsRateChannelsLengthAndTone) {
    dt::DecodedSound s;
    ASSERT_TRUE(dt::DecodeOgg(ReadFixture("tone441.ogg"), &s));
    EXPECT_EQ(s.rate, 22050);
    ASSERT_EQ(s.channels, 2);
    ASSERT_EQ(s.pcm.size(), 2u * 22050);
    double left = 0, right = 0;
    int crossings = 0;
    for (size_t i = 0; i < 22050; ++i) {
        left += std::pow(s.pcm[2 * i] / 32768.0, 2);
        right += std::pow(s.pcm[2 * i + 1] / 32768.0, 2);
        if (i > 0 && (s.pcm[2 * i - 2] < 0) != (s.pcm[2 * i] < 0)) ++crossings;
    }
    EXPECT_NEAR(std::sqrt(left / 22050), 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_LT(std::sqrt(right / 22050), 0.01);
    EXPECT_NEAR(crossings, 882, 4);
}

TEST(SoundDecodeTest, AStreamedOggReadsAndSeeksLikeTheWholeOne) {
    dt::DecodedSound whole;
    ASSERT_TRUE(dt::DecodeOgg(ReadFixture("tone441.ogg"), &whole));
    auto stream = dt::OpenOggStream(ReadFixture("tone441.ogg"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Rate(), 22050);
    EXPECT_EQ(stream->Channels(), 2);
    EXPECT_EQ(stream->Frames(), 22050);
    std::vector<int16_t> all;
    int16_t chunk[2 * 333];
    for (int n; (n = stream->Read(chunk, 333)) > 0;)
        all.insert(all.end(), chunk, chunk + 2 * n);
    EXPECT_EQ(all, whole.pcm);
    for (int64_t at : {11025, 0, 22000}) {
        ASSERT_TRUE(stream->Seek(at));
        ASSERT_EQ(stream->Read(chunk, 10), 10);
        for (int i = 0; i < 20; ++i)
            EXPECT_NEAR(chunk[i], whole.pcm[2 * at + i], 2) << at;
    }
}

// A file cut short anywhere (the set-up headers take its first few kilobytes) is refused or
// gives what came before the cut, and never more.
TEST(SoundDecodeTest, ACutOggIsRefusedOrShorter) {
    const std::vector<uint8_t> whole = ReadFixture("tone441.ogg");
    for (size_t keep : {size_t{0}, size_t{60}, size_t{1000}, size_t{3000}, whole.size() - 600,
                        whole.size() - 1}) {
        std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<long>(keep));
        dt::DecodedSound s;
        if (dt::DecodeOgg(bytes, &s)) {
            EXPECT_LT(s.pcm.size(), 2u * 22050) << keep;
        }
        auto stream = dt::OpenOggStream(bytes);
        if (stream != nullptr) {
            int16_t chunk[2 * 256];
            int64_t frames = 0;
            for (int n; (n = stream->Read(chunk, 256)) > 0;)
                frames += n;
            EXPECT_LE(frames, 22050) << keep;
        }
    }
}

}  // namespace
