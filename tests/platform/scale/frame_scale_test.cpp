// SPDX-License-Identifier: MIT
// The frame scaled for a window: uniform blocks at whole-number scales, blocks with one blended
// seam between them at a fraction, the picture's own pixels at 1:1.
#include "platform/frame_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kW = 20, kH = 30;

// Every pixel its own colour, and neighbours far apart, so that a blend shows.
uint32_t Colour(int x, int y) {
    return (static_cast<uint32_t>(x * 12 + 7) << 16) | (static_cast<uint32_t>(y * 8 + 3) << 8) |
           static_cast<uint32_t>((x * 37 + y * 53) & 255);
}

std::vector<uint32_t> Picture() {
    std::vector<uint32_t> p(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            p[y * kW + x] = Colour(x, y);
    return p;
}

std::vector<uint32_t> Scaled(int w, int h, int pitch) {
    const std::vector<uint32_t> src = Picture();
    std::vector<uint32_t> out(static_cast<size_t>(pitch) * h, 0xDEADBEEF);
    plat::frame::Scale(src.data(), kW, kW, kH, out.data(), pitch, w, h);
    return out;
}

// Each channel of `c` lies between those of a and b.
bool Between(uint32_t c, uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
        const int v = (c >> shift) & 255, lo = std::min((a >> shift) & 255, (b >> shift) & 255),
                  hi = std::max((a >> shift) & 255, (b >> shift) & 255);
        if (v < lo || v > hi) return false;
    }
    return true;
}

TEST(FrameScale, WholeScalesMakeUniformBlocksOfThePicturesPixels) {
    for (int k : {1, 2, 3}) {
        // A pitch wider than the picture: nothing lands past its width.
        const int pitch = kW * k + 5;
        const std::vector<uint32_t> out = Scaled(kW * k, kH * k, pitch);
        int uniform = 0;
        for (int by = 0; by < kH; ++by)
            for (int bx = 0; bx < kW; ++bx) {
                bool same = true;
                for (int y = by * k; y < (by + 1) * k; ++y)
                    for (int x = bx * k; x < (bx + 1) * k; ++x)
                        same = same && out[y * pitch + x] == Colour(bx, by);
                uniform += same;
            }
        EXPECT_EQ(uniform, kW * kH) << k << "x";
        for (int y = 0; y < kH * k; ++y)
            EXPECT_EQ(out[y * pitch + kW * k], 0xDEADBEEFu) << k << "x row " << y;
    }
}

// At 2.5x each pixel keeps a solid block two or three wide, and only where two blocks meet is
// one window pixel a blend, of those two alone.
TEST(FrameScale, AFractionalScaleBlendsOnlyTheSeamsBetweenBlocks) {
    const int w = kW * 5 / 2, h = kH * 5 / 2;
    const std::vector<uint32_t> out = Scaled(w, h, w);
    int pure = 0, seams = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = out[y * w + x];
            // The picture pixel under the window pixel's top-left corner.
            const int sx = x * 2 / 5, sy = y * 2 / 5;
            if (c == Colour(sx, sy)) {
                ++pure;
                continue;
            }
            ++seams;
            const int nx = std::min(sx + 1, kW - 1), ny = std::min(sy + 1, kH - 1);
            EXPECT_TRUE(Between(c, Colour(sx, sy), Colour(nx, ny)) ||
                        Between(c, Colour(sx, sy), Colour(nx, sy)) ||
                        Between(c, Colour(sx, sy), Colour(sx, ny)) ||
                        Between(c, Colour(nx, sy), Colour(sx, ny)))
                << x << "," << y;
        }
    // One window column in five and one row in five are seams: 16 of 25 pixels are pure.
    EXPECT_EQ(pure, (w - kW / 2) * (h - kH / 2));
    EXPECT_EQ(pure + seams, w * h);
    // The corners are the picture's own.
    EXPECT_EQ(out[0], Colour(0, 0));
    EXPECT_EQ(out[(h - 1) * w + w - 1], Colour(kW - 1, kH - 1));
}

TEST(FrameScale, SmallerThanThePictureEveryPixelComesFromItsNeighbourhood) {
    const int w = kW / 2, h = kH / 2;
    const std::vector<uint32_t> out = Scaled(w, h, w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_TRUE(Between(out[y * w + x], Colour(2 * x, 2 * y), Colour(2 * x + 1, 2 * y + 1)))
                << x << "," << y;
}

}  // namespace
