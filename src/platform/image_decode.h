// SPDX-License-Identifier: MIT
// Internal: image file decoding (PNG, JPEG) into 8-bit RGBA, and PNG writing. Shared by the SDL
// backend, the picture tests and the fuzz target; no SDL here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::image {

// Larger pictures are refused before their pixels are allocated (16 Mpixel, 64 MiB of RGBA).
constexpr uint32_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t{1} << 24;

struct Rgba {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, rows top down, R G B A
};

// PNG (any colour type, alpha kept) or JPEG, told apart by their signatures. False, with `out`
// empty, for anything else, a damaged file or a picture over the limits.
bool Decode(const uint8_t* data, size_t size, Rgba* out);

// Makes every pixel of exactly this colour fully transparent (and black, so filtering does not
// bleed the key colour into the edges). `tolerance` > 0 also takes near colours, for lossy files.
void KeyOut(Rgba* image, int r, int g, int b, int tolerance);

// True when the data starts like a JPEG file (lossy: callers key it out with a tolerance).
bool IsJpeg(const uint8_t* data, size_t size);

// 8-bit RGBA PNG into memory; false on failure.
bool EncodePng(const Rgba& image, std::vector<uint8_t>* out);

}  // namespace plat::image
