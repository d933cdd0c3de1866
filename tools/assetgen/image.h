// SPDX-License-Identifier: MIT
// A straight-alpha RGBA picture and the few operations every generated picture goes through
// before it is written: taking it off a Cairo surface, bleeding colour into transparent pixels,
// keeping clear of the loader's key colour, and deterministic PNG encoding.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Image {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgba;  // row-major, 4 bytes a pixel, straight (not premultiplied) alpha

    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

// Un-premultiplies an ARGB32 image surface.
Image FromSurface(cairo_surface_t* surface);

// Gives every fully transparent pixel the mean colour of its nearest visible pixels, so that
// bilinear filtering next to a sprite's edge blends towards the sprite's colour rather than
// towards black.
void BleedTransparent(Image& image);

// The sheet loader keys out pure green (0, 255, 0); nudge any such pixel off it.
void AvoidKeyColour(Image& image);

// Deterministic PNG bytes: fixed compression settings, no time or text chunks.
std::vector<uint8_t> EncodePng(const Image& image);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool WritePng(const std::string& path, const Image& image);

}  // namespace assetgen
