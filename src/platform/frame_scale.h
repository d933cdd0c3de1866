// SPDX-License-Identifier: MIT
// The frame scaled to the size it is shown at in a window. Pixel art wants every pixel to stay a
// block of its own: at a whole-number scale each pixel becomes a uniform k x k block; at a scale
// between two whole numbers each pixel still covers a block of the smaller or larger width, and
// only the one row or column of window pixels where two of them meet is blended, by how much of
// it each covers (a sharp fit rather than a smoothed one). Smaller than the picture, the window
// pixels are filtered from the two nearest pixels each way.
#pragma once

#include <cstdint>

namespace plat::frame {

// The largest window side Scale draws into; wider or taller ones are drawn only that far.
constexpr int kMaxScaledSide = 16384;

// XRGB8888 pixels, pitches in pixels. Allocates nothing.
void Scale(const uint32_t* src, int srcPitch, int srcW, int srcH, uint32_t* dst, int dstPitch,
           int dstW, int dstH);

}  // namespace plat::frame
