// SPDX-License-Identifier: MIT
// Reads back the 24-bit BMP pictures the headless platform writes, to look at their pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pictures {

struct Rgb {
    int r, g, b;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;  // the whole file
    uint32_t offset = 0;
    bool topDown = false;

    Rgb At(int x, int y) const {
        int row = topDown ? y : height - 1 - y;
        size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
        size_t i = offset + static_cast<size_t>(row) * stride + static_cast<size_t>(x) * 3;
        return {bytes[i + 2], bytes[i + 1], bytes[i]};
    }
};

inline uint32_t Le32(const std::vector<uint8_t>& b, size_t i) {
    return b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (static_cast<uint32_t>(b[i + 3]) << 24);
}

// False unless it is an uncompressed 24-bit BMP.
inline bool ReadBmp(const std::string& path, Picture* p) {
    std::ifstream in(path, std::ios::binary);
    p->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const std::vector<uint8_t>& b = p->bytes;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
    if ((b[28] | (b[29] << 8)) != 24 || Le32(b, 30) != 0) return false;
    p->offset = Le32(b, 10);
    p->width = static_cast<int32_t>(Le32(b, 18));
    int32_t h = static_cast<int32_t>(Le32(b, 22));
    p->topDown = h < 0;
    p->height = h < 0 ? -h : h;
    size_t stride = (static_cast<size_t>(p->width) * 3 + 3) / 4 * 4;
    return p->width > 0 && b.size() >= p->offset + stride * static_cast<size_t>(p->height);
}

// Pixels of the rectangle (cut to the picture) that pass the test.
template <typename Test>
int Count(const Picture& p, int x1, int y1, int x2, int y2, Test test) {
    int n = 0;
    for (int y = std::max(y1, 0); y < std::min(y2, p.height); ++y) {
        for (int x = std::max(x1, 0); x < std::min(x2, p.width); ++x)
            n += test(p.At(x, y)) ? 1 : 0;
    }
    return n;
}

}  // namespace pictures
