// SPDX-License-Identifier: MIT
// Reading the generated files back the way a player's machine would: PNG through libpng,
// WAV by its RIFF chunks, Ogg Vorbis through vorbisfile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets_test {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // straight alpha
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

struct Sound {
    int channels = 0, rate = 0;
    std::vector<float> samples;  // interleaved, -1..1
    size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

std::vector<uint8_t> ReadBytes(const std::string& path);
bool DecodePng(const std::vector<uint8_t>& bytes, Picture* out);
bool DecodeWav(const std::vector<uint8_t>& bytes, Sound* out);
bool DecodeOgg(const std::string& path, Sound* out);
// WAV or Ogg by the file's extension.
bool DecodeSound(const std::string& path, Sound* out);

std::string AssetPath(const std::string& name);  // in the build's dat/svdat folder

}  // namespace assets_test
