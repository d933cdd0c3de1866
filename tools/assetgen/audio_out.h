// SPDX-License-Identifier: MIT
// Writing sounds: 16-bit PCM WAV for the effects, Ogg Vorbis for the music.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// `samples` interleaved, -1..1.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels, int rate);
// Quality as libvorbisenc takes it (-0.1 .. 1). The stream serial is fixed, so the same samples
// always give the same bytes.
bool WriteOgg(const std::string& path, const std::vector<float>& samples, int channels, int rate,
              float quality);

}  // namespace assetgen
