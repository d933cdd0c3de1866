// SPDX-License-Identifier: MIT
// The SDL audio on the headless backend: sounds loaded through the game-file layer, mixed on
// the virtual clock into a captured WAV file, which is read back here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_backend.h"
#include "platform/headless.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector rather than an error, so callers check the
// size before they index into it.
std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// Puts together up to four little-endian bytes, lowest first: 0x22 0x56 becomes 0x5622, which is
// 22050. The result is not sign-extended, so the sample loop below casts it to int16_t to get
// negative levels back.
uint32_t Le(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}

// 0.2 s of a constant quarter-scale level, mono 16-bit at 22050 Hz.
void WriteLevelWav(const fs::path& p) {
    const int frames = 4410;
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0,  0, 0, 0, 'W', 'A', 'V', 'E',
                              'f', 'm', 't', ' ', 16, 0, 0, 0, 1,   0,   1,   0};
    auto put = [&b](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // Rate, bytes per second (22050 * 2), bytes per frame and bits per sample: these four fields
    // must agree with each other and with the samples written below.
    put(22050, 4);
    put(44100, 4);
    put(2, 2);
    put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(frames * 2, 4);
    // 0x2000 is 8192, and 8192 / 32768 = 0.25, the RMS expected of the effect later on.
    for (int i = 0; i < frames; ++i)
        put(0x2000, 2);
    // The RIFF size leaves out its own first 8 bytes: 44 + 8820 bytes in all gives 8856. It can
    // only be filled in once everything else has been appended.
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

struct Capture {
    std::vector<int16_t> left, right;
    int rate = 0;
    // Takes a span in seconds. There is no range check: `to` must lie above `from`, or the
    // division is by zero, and inside the captured length.
    double Rms(const std::vector<int16_t>& ch, double from, double to) const {
        double sum = 0;
        size_t a = static_cast<size_t>(from * rate), z = static_cast<size_t>(to * rate);
        for (size_t i = a; i < z; ++i)
            sum += std::pow(ch[i] / 32768.0, 2);
        return std::sqrt(sum / (z - a));
    }
};

TEST(SdlAudioTest, HeadlessRunsMixEffectsAndStreamedMusicIntoTheCapture) {
    fs::create_directories("dat/svdat");
    WriteLevelWav("dat/svdat/se00.wav");
    fs::copy_file(fs::path(SKYVORDEN_MIXER_FIXTURES) / "tone441.ogg", "dat/svdat/bgm00.ogg",
                  fs::copy_options::overwrite_existing);
    // A capture left by an earlier run must not be mistaken for this one's.
    fs::remove("capture.wav");

    plat::headless::SetAudioCapture("capture.wav");
    plat::detail::StartAudio(true);
    plat::SetSoundKind(plat::kSoundInMemory);
    int effect = plat::LoadSound("dat\\svdat\\se00.wav", 3);
    // se01.wav was not written above, so its load has to fail.
    EXPECT_EQ(plat::LoadSound("dat\\svdat\\se01.wav", 3), -1);
    plat::SetSoundKind(plat::kSoundStreamed);
    int music = plat::LoadSound("dat\\svdat\\bgm00.ogg", 3);
    ASSERT_GE(effect, 0);
    ASSERT_GE(music, 0);
    plat::SetLoopPoint(1, music);

    // Clock values are absolute milliseconds, and capture time is the value minus 5000: the effect
    // starts at 0.5 s, the volume drops at 3.0 s, the music stops at 3.5 s and the file ends at
    // 3.6 s.
    plat::detail::AdvanceAudioClock(5000);  // the capture starts at the first reading
    plat::PlaySound(music, plat::kPlayLoop, true);
    plat::detail::AdvanceAudioClock(5500);
    plat::PlaySound(effect, plat::kPlayOnce, true);
    plat::detail::AdvanceAudioClock(8000);
    EXPECT_EQ(plat::SoundPlaying(music), 1);
    EXPECT_EQ(plat::SoundPlaying(effect), 0);
    plat::SetSoundVolume(9000, music);
    plat::detail::AdvanceAudioClock(8500);
    plat::StopSound(music);
    EXPECT_EQ(plat::SoundPlaying(music), 0);
    plat::detail::AdvanceAudioClock(8600);
    plat::detail::StopAudio();

    std::vector<uint8_t> wav = ReadAll("capture.wav");
    ASSERT_GE(wav.size(), 44u);
    ASSERT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(Le(wav.data() + 22, 2), 2u);
    EXPECT_EQ(Le(wav.data() + 34, 2), 16u);
    Capture c;
    c.rate = static_cast<int>(Le(wav.data() + 24, 4));
    // A frame is two channels of two bytes, hence the division by 4.
    uint32_t frames = Le(wav.data() + 40, 4) / 4;
    EXPECT_EQ(frames, static_cast<uint32_t>(c.rate * 36 / 10));
    ASSERT_EQ(wav.size(), 44u + frames * 4);
    for (uint32_t i = 0; i < frames; ++i) {
        c.left.push_back(static_cast<int16_t>(Le(wav.data() + 44 + 4 * i, 2)));
        c.right.push_back(static_cast<int16_t>(Le(wav.data() + 46 + 4 * i, 2)));
    }
    // The RMS of a sine with amplitude 0.5, about 0.354. The windows below stay a little inside
    // each change, so that its exact sample does not matter.
    const double tone = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(c.Rms(c.left, 0.0, 0.5), tone, 0.02);           // the music alone
    EXPECT_LT(c.Rms(c.right, 0.0, 0.5), 0.01);                  // its right channel is silent
    EXPECT_NEAR(c.Rms(c.right, 0.52, 0.68), 0.25, 0.01);        // the effect on both sides
    EXPECT_LT(c.Rms(c.right, 0.75, 2.9), 0.01);                 // and gone after 0.2 s
    EXPECT_NEAR(c.Rms(c.left, 1.1, 2.9), tone, 0.02);           // the music looped on
    // 10 dB down is a factor of 10^(-10/20) = 0.316, which leaves about 0.112.
    EXPECT_NEAR(c.Rms(c.left, 3.1, 3.45), tone * 0.316, 0.01);  // 10 dB down
    EXPECT_LT(c.Rms(c.left, 3.52, 3.6), 0.001);                 // stopped
}

}  // namespace
