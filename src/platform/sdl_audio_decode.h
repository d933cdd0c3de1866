// SPDX-License-Identifier: MIT
// Internal to the SDL backend: turning a sound file's bytes into what the mixer plays.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/mixer.h"

namespace plat::detail {

struct DecodedSound {
    std::vector<int16_t> pcm;  // interleaved
    int channels = 0;          // 1 or 2
    int rate = 0;
};

// A sound decoded whole keeps at most this many frames (almost six minutes at 48 kHz): a few
// kilobytes of Ogg Vorbis can stand for hours of silence.
constexpr int64_t kMaxDecodedFrames = int64_t{1} << 24;

// Any WAV SDL reads, as 16-bit frames at its own rate; more than two channels keep the first
// two.
bool DecodeWav(const std::vector<uint8_t>& bytes, DecodedSound* out);
// A whole Ogg Vorbis file, up to kMaxDecodedFrames.
bool DecodeOgg(const std::vector<uint8_t>& bytes, DecodedSound* out);
// An Ogg Vorbis file decoded as it plays; it keeps the bytes. nullptr when they are not one.
std::unique_ptr<mixer::StreamDecoder> OpenOggStream(std::vector<uint8_t> bytes);

}  // namespace plat::detail
