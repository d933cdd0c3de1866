// SPDX-License-Identifier: MIT
#include "platform/frame_scale.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace plat::frame {

namespace {

// For each window pixel along one side: the picture pixel it starts in and the weight (of 256)
// of the next one.
struct Axis {
    int from = -1, to = -1;  // the sizes the table was worked out for
    int first[kMaxScaledSide];
    uint16_t next[kMaxScaledSide];
};
Axis across, down;

void Prepare(Axis* a, int from, int to) {
    if (a->from == from && a->to == to) return;
    a->from = from;
    a->to = to;
    for (int i = 0; i < std::min(to, kMaxScaledSide); ++i) {
        int first = 0, next = 0;
        if (to >= from) {
            // Window pixel i spans [i * from, (i + 1) * from) in 1/to of a picture pixel; it
            // reaches at most into one more picture pixel, which weighs what it covers.
            first = static_cast<int>(int64_t{i} * from / to);
            const int64_t edge = int64_t{first + 1} * to;
            const int64_t end = int64_t{i + 1} * from;
            if (end > edge) next = static_cast<int>((end - edge) * 256 / from);
        } else {
            // Its centre, between the two picture pixels around it.
            const int64_t centre = (int64_t{2 * i + 1} * from - to) * 128 / to;  // in 1/256
            const int64_t at = std::max<int64_t>(centre, 0);
            first = static_cast<int>(at >> 8);
            next = static_cast<int>(at & 255);
            if (first >= from - 1) {
                first = from - 1;
                next = 0;
            }
        }
        a->first[i] = first;
        a->next[i] = static_cast<uint16_t>(next);
    }
}

uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t rb = ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8;
    const uint32_t g = ((a & 0xFF00) * (256 - w) + (b & 0xFF00) * w) >> 8;
    return (rb & 0xFF00FF) | (g & 0xFF00);
}

// One picture row across the window's width.
void ScaleRow(const uint32_t* src, uint32_t* out, int w) {
    for (int x = 0; x < w; ++x) {
        const int i = across.first[x];
        const uint32_t n = across.next[x];
        out[x] = n == 0 ? src[i] : Mix(src[i], src[i + 1], n);
    }
}

// Whole-number scales: each pixel repeated k times, each row k times.
void ScaleWhole(const uint32_t* src, int srcPitch, int srcW, int srcH, uint32_t* dst, int dstPitch,
                int k) {
    for (int y = 0; y < srcH; ++y) {
        const uint32_t* in = src + static_cast<std::ptrdiff_t>(y) * srcPitch;
        uint32_t* first = dst + static_cast<std::ptrdiff_t>(y) * k * dstPitch;
        if (k == 1) {
            std::memcpy(first, in, static_cast<size_t>(srcW) * 4);
            continue;
        }
        uint32_t* o = first;
        for (int x = 0; x < srcW; ++x, o += k)
            std::fill(o, o + k, in[x]);
        for (int r = 1; r < k; ++r)
            std::memcpy(first + static_cast<std::ptrdiff_t>(r) * dstPitch, first,
                        static_cast<size_t>(srcW) * k * 4);
    }
}

uint32_t rowA[kMaxScaledSide], rowB[kMaxScaledSide];

}  // namespace

void Scale(const uint32_t* src, int srcPitch, int srcW, int srcH, uint32_t* dst, int dstPitch,
           int dstW, int dstH) {
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return;
    const int w = std::min(dstW, kMaxScaledSide), h = std::min(dstH, kMaxScaledSide);
    if (dstW == w && dstH == h && w % srcW == 0 && h % srcH == 0 && w / srcW == h / srcH) {
        ScaleWhole(src, srcPitch, srcW, srcH, dst, dstPitch, w / srcW);
        return;
    }
    Prepare(&across, srcW, dstW);
    Prepare(&down, srcH, dstH);
    // The two picture rows scaled across last, and their row numbers.
    uint32_t* upper = rowA;
    uint32_t* lower = rowB;
    int upperRow = -1, lowerRow = -1;
    for (int y = 0; y < h; ++y) {
        const int r = down.first[y];
        const uint32_t n = down.next[y];
        uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
        if (upperRow != r) {
            if (lowerRow == r) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            } else {
                ScaleRow(src + static_cast<std::ptrdiff_t>(r) * srcPitch, upper, w);
                upperRow = r;
            }
        }
        if (n == 0) {
            std::memcpy(out, upper, static_cast<size_t>(w) * 4);
            continue;
        }
        if (lowerRow != r + 1) {
            ScaleRow(src + static_cast<std::ptrdiff_t>(r + 1) * srcPitch, lower, w);
            lowerRow = r + 1;
        }
        for (int x = 0; x < w; ++x)
            out[x] = Mix(upper[x], lower[x], n);
    }
}

}  // namespace plat::frame
