// SPDX-License-Identifier: MIT
// The blitter's span path against its per-pixel form: the same bytes in the frame, pixel for
// pixel, over scales, turns, mirrors, clips, blends, tints and images cut from a sheet whose
// neighbours must never bleed in, or copied with a border of their own edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/soft_blit.h"

namespace {

using plat::soft::Blend;

constexpr int kFrameW = 120, kFrameH = 100;

// An image cut from a larger sheet: junk all round it, keyed-out texels (with colour under
// them), opaque ones, translucent ones and flat patches of one colour, the inside of most
// sprites.
struct Sheet {
    std::vector<uint8_t> bytes;
    int pitch = 0;
    int w = 0, h = 0;
    bool seen = false;  // the cut carries its seen box
    plat::soft::Source Cut() const {
        plat::soft::Source src{bytes.data() + pitch * 2 + 3 * 4, pitch, w, h};
        if (seen) plat::soft::FindSeenBox(&src);
        return src;
    }
};

// Keys out everything but an inner box of the image, as round a spark's glow (colour stays
// under the keyed-out texels, and the junk round the cut stays too); the cut then carries the
// box of what is left.
void KeepOnlyInside(Sheet* s, int x1, int y1, int x2, int y2) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (x < x1 || x >= x2 || y < y1 || y >= y2)
                s->bytes[static_cast<size_t>((y + 2) * s->pitch + (x + 3) * 4 + 3)] = 0;
    s->seen = true;
}

Sheet MakeSheet(int w, int h, std::mt19937& rng) {
    Sheet s;
    s.w = w;
    s.h = h;
    s.pitch = (w + 7) * 4;
    s.bytes.resize(static_cast<size_t>(s.pitch) * (h + 4));
    for (auto& b : s.bytes)
        b = static_cast<uint8_t>(rng());
    const uint32_t flat = rng() | 0xFF000000u;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* t = s.bytes.data() + (y + 2) * s.pitch + (x + 3) * 4;
            const unsigned kind = rng() % 8;
            if (kind < 2) {
                t[3] = 0;
            } else if (kind < 4) {
                t[3] = 255;
            } else if (kind < 6 && x < w / 2) {
                for (int c = 0; c < 4; ++c)
                    t[c] = static_cast<uint8_t>(flat >> (8 * c));
            }
        }
    }
    return s;
}

struct Case {
    int srcW, srcH;
    int x, y, w, h;
    double angle;
    bool mirrorX, mirrorY;
    Blend blend;
    int r, g, b, alpha;
    bool filtered;
    int clipX1, clipY1, clipX2, clipY2;
    // An inner box (x1, y1, x2, y2) left unkeyed, the rest keyed out; all zero: the image as
    // it comes.
    int keep[4] = {0, 0, 0, 0};
};

std::string Describe(const Case& c) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "src %dx%d at %d,%d size %dx%d angle %.9g mirror %d%d blend %d tint %d,%d,%d "
                  "alpha %d filtered %d clip %d,%d-%d,%d kept %d,%d-%d,%d",
                  c.srcW, c.srcH, c.x, c.y, c.w, c.h, c.angle, c.mirrorX, c.mirrorY,
                  static_cast<int>(c.blend), c.r, c.g, c.b, c.alpha, c.filtered, c.clipX1, c.clipY1,
                  c.clipX2, c.clipY2, c.keep[0], c.keep[1], c.keep[2], c.keep[3]);
    return text;
}

// Draws the case both ways on the same noisy frame (its unused top bytes noisy too), and the
// fast way again from a bordered copy of the image; true when the drawing changed the frame at
// all.
bool ExpectSameBytes(const Case& c, std::mt19937& rng) {
    Sheet sheet = MakeSheet(c.srcW, c.srcH, rng);
    if (c.keep[2] > 0) KeepOnlyInside(&sheet, c.keep[0], c.keep[1], c.keep[2], c.keep[3]);
    std::vector<uint8_t> copy(static_cast<size_t>(plat::soft::BorderedBytes(c.srcW, c.srcH)));
    const plat::soft::Source bordered = plat::soft::Bordered(sheet.Cut(), copy.data());
    std::vector<uint32_t> before(kFrameW * kFrameH);
    for (auto& p : before)
        p = static_cast<uint32_t>(rng());
    std::vector<uint32_t> fast = before, slow = before, fromCopy = before;
    plat::soft::Paint paint{c.blend, c.r, c.g, c.b, c.alpha, c.filtered};
    auto frameOf = [&](std::vector<uint32_t>& pixels) {
        return plat::soft::Frame{pixels.data(), kFrameW, c.clipX1, c.clipY1, c.clipX2, c.clipY2};
    };
    plat::soft::DrawAffine(frameOf(fast), sheet.Cut(), c.x, c.y, c.w, c.h, c.angle, c.mirrorX,
                           c.mirrorY, paint);
    plat::soft::DrawAffine(frameOf(fromCopy), bordered, c.x, c.y, c.w, c.h, c.angle, c.mirrorX,
                           c.mirrorY, paint);
    plat::soft::detail::DrawAffinePerPixel(frameOf(slow), sheet.Cut(), c.x, c.y, c.w, c.h, c.angle,
                                           c.mirrorX, c.mirrorY, paint);
    auto same = [&](const std::vector<uint32_t>& drawn, const char* how) {
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i] != slow[i]) {
                ADD_FAILURE() << Describe(c) << ": pixel " << i % kFrameW << "," << i / kFrameW
                              << " is " << std::hex << drawn[i] << " " << how << ", per pixel "
                              << slow[i];
                return false;
            }
        }
        return true;
    };
    if (same(fast, "by spans")) same(fromCopy, "from the bordered copy");
    return fast != before;
}

constexpr double kPi = 3.14159265358979323846;

TEST(SoftBlit, SpansDrawTheSameBytesAsThePerPixelPath) {
    // The shapes the game draws (sparks of 8 or 16 doubled, a 64 sprite at 1.5 turned), the
    // turns that land exactly on axes, mirrors, clips through the image, images off the frame.
    const Case table[] = {
        {8, 8, 40, 40, 16, 16, 0.0, false, false, Blend::add, 255, 255, 255, 255, true, 0, 0, 120,
         100},
        {8, 8, 40, 40, 12, 12, 0.0, false, false, Blend::add, 255, 200, 90, 160, true, 0, 0, 120,
         100},
        {16, 16, 30, 30, 32, 32, 0.7, false, false, Blend::add, 255, 255, 255, 255, true, 0, 0, 120,
         100},
        {64, 64, 10, 10, 96, 96, 0.4, false, false, Blend::blend, 255, 255, 255, 255, true, 0, 0,
         120, 100},
        {64, 64, -30, -20, 96, 96, 2.1, true, false, Blend::blend, 128, 255, 64, 200, true, 5, 7,
         90, 80},
        {32, 16, 20, 20, 48, 24, kPi / 2, false, true, Blend::blend, 255, 255, 255, 255, true, 0, 0,
         120, 100},
        {32, 16, 20, 20, 48, 24, kPi, true, true, Blend::add, 255, 255, 255, 255, true, 0, 0, 120,
         100},
        {32, 16, 20, 20, 48, 24, -kPi / 2, false, false, Blend::copy, 255, 255, 255, 255, true, 0,
         0, 120, 100},
        {24, 24, 50, 30, 24, 24, 1e-9, false, false, Blend::blend, 255, 255, 255, 255, true, 0, 0,
         120, 100},
        {24, 24, 50, 30, 24, 24, 0.3, false, false, Blend::copy, 90, 255, 255, 255, false, 0, 0,
         120, 100},
        {24, 24, 50, 30, 24, 24, 0.3, true, false, Blend::add, 255, 255, 255, 255, false, 0, 0, 120,
         100},
        {5, 3, 10, 60, 40, 9, 0.0, false, false, Blend::blend, 255, 255, 255, 77, true, 0, 0, 120,
         100},
        {1, 1, 10, 10, 7, 7, 0.2, false, false, Blend::add, 255, 255, 255, 255, true, 0, 0, 120,
         100},
        {2, 2, 10, 10, 9, 9, 0.0, false, false, Blend::blend, 255, 255, 255, 255, true, 0, 0, 120,
         100},
        {16, 16, 100, 85, 32, 32, 0.0, false, false, Blend::add, 255, 255, 255, 255, true, 0, 0,
         120, 100},
        {16, 16, -16, -16, 32, 32, 0.5, false, true, Blend::add, 255, 255, 255, 255, true, 0, 0,
         120, 100},
        {16, 16, 40, 40, 8, 8, 0.9, false, false, Blend::blend, 255, 255, 255, 255, true, 0, 0, 120,
         100},
        {16, 16, 40, 40, 32, 32, 0.0, false, false, Blend::blend, 255, 255, 255, 255, true, 48, 48,
         49, 60},
        // Faded out to nothing, and drawn anyway.
        {16, 16, 40, 40, 32, 32, 0.4, false, false, Blend::add, 255, 255, 255, 0, true, 0, 0, 120,
         100},
        // Unturned at their own size, as the backdrop and most sprites are drawn: texel for
        // pixel, with the runs of four the plain copies take, clipped through one.
        {64, 16, 7, 20, 64, 16, 0.0, false, false, Blend::blend, 255, 255, 255, 255, true, 0, 0,
         120, 100},
        {64, 16, 7, 20, 64, 16, 0.0, false, false, Blend::copy, 255, 255, 255, 255, true, 9, 0, 70,
         100},
        {64, 16, 7, 20, 64, 16, 0.0, false, false, Blend::add, 255, 255, 255, 255, true, 0, 0, 120,
         100},
        {31, 13, -5, 90, 31, 13, 0.0, true, false, Blend::blend, 255, 255, 255, 255, true, 0, 0,
         120, 100},
        {31, 13, 50, 3, 31, 13, 0.0, false, false, Blend::blend, 200, 255, 255, 128, true, 0, 0,
         120, 100},
        // Only an inner box left, as round a spark's glow: what lies beyond its reach is passed
        // over, and must be exactly what could not show.
        {22,  22,  30,  20,  44,   44, 0.6, false, false, Blend::add,
         255, 255, 127, 192, true, 0,  0,   120,   100,   {5, 4, 17, 19}},
        {22,  22,  30,  20,  33,   33, 2.5, true, false, Blend::blend,
         255, 255, 255, 255, true, 0,  0,   120,  100,   {1, 1, 21, 21}},
        {22,  22,  30,  20,  30,    30, 1.1, false, true, Blend::add,
         255, 255, 255, 255, false, 0,  0,   120,   100,  {8, 0, 9, 22}},
        {22,  22,  30,  20,  30,   30, 0.0, false, false, Blend::blend,
         255, 255, 255, 255, true, 0,  0,   120,   100,   {3, 3, 3, 3}},
        // One colour stretched over a rectangle, as filled boxes are.
        {1, 1, 10, 10, 90, 60, 0.0, false, false, Blend::copy, 255, 255, 255, 255, true, 0, 0, 120,
         100},
        {2, 2, 10, 10, 90, 60, 0.0, false, false, Blend::blend, 255, 255, 255, 255, false, 0, 0,
         120, 100},
    };
    std::mt19937 rng(1234);
    int changed = 0;
    for (const Case& c : table)
        changed += ExpectSameBytes(c, rng);
    // Only the one-pixel clip may miss, and the faded-out drawing does.
    EXPECT_GE(changed, static_cast<int>(std::size(table)) - 2);

    // And a sweep of drawings picked at random, for the corners a table misses.
    const Blend blends[] = {Blend::copy, Blend::blend, Blend::add};
    const int sizes[] = {1, 2, 3, 5, 8, 13, 16, 31, 64};
    changed = 0;
    constexpr int kSweep = 4000;
    for (int i = 0; i < kSweep; ++i) {
        Case c{};
        c.srcW = sizes[rng() % std::size(sizes)];
        c.srcH = rng() % 4 == 0 ? c.srcW : sizes[rng() % std::size(sizes)];
        // A fifth at the image's own size, the rest scaled.
        const double scale = rng() % 5 == 0 ? 1.0 : 0.4 + (rng() % 1000) / 400.0;
        c.w = std::max(1, static_cast<int>(c.srcW * scale));
        c.h = rng() % 3 == 0
                  ? std::max(1, static_cast<int>(c.srcH * (0.4 + (rng() % 1000) / 400.0)))
                  : std::max(1, static_cast<int>(c.srcH * scale));
        c.x = static_cast<int>(rng() % (kFrameW + 40)) - 20 - c.w / 2;
        c.y = static_cast<int>(rng() % (kFrameH + 40)) - 20 - c.h / 2;
        switch (rng() % 4) {
            case 0:
                c.angle = 0.0;
                break;
            case 1:
                c.angle = (static_cast<int>(rng() % 8) - 4) * kPi / 2;
                break;
            default:
                c.angle = (static_cast<int>(rng() % 20001) - 10000) / 1000.0;
                break;
        }
        c.mirrorX = rng() % 2 != 0;
        c.mirrorY = rng() % 2 != 0;
        c.blend = blends[rng() % 3];
        const bool tinted = rng() % 2 != 0;
        c.r = tinted ? static_cast<int>(rng() % 256) : 255;
        c.g = tinted ? static_cast<int>(rng() % 256) : 255;
        c.b = tinted ? static_cast<int>(rng() % 256) : 255;
        c.alpha = rng() % 2 != 0 ? static_cast<int>(rng() % 256) : 255;
        c.filtered = rng() % 4 != 0;
        c.clipX1 = rng() % 2 != 0 ? static_cast<int>(rng() % 40) : 0;
        c.clipY1 = rng() % 2 != 0 ? static_cast<int>(rng() % 40) : 0;
        c.clipX2 = rng() % 2 != 0 ? kFrameW - static_cast<int>(rng() % 40) : kFrameW;
        c.clipY2 = rng() % 2 != 0 ? kFrameH - static_cast<int>(rng() % 40) : kFrameH;
        if (rng() % 3 == 0) {  // a third keep only an inner box (the table has an empty one)
            const auto w = static_cast<unsigned>(c.srcW), h = static_cast<unsigned>(c.srcH);
            c.keep[0] = static_cast<int>(rng() % (w / 2 + 1));
            c.keep[1] = static_cast<int>(rng() % (h / 2 + 1));
            c.keep[2] = std::min(c.srcW, c.keep[0] + 1 + static_cast<int>(rng() % w));
            c.keep[3] = std::min(c.srcH, c.keep[1] + 1 + static_cast<int>(rng() % h));
        }
        changed += ExpectSameBytes(c, rng);
        if (HasFailure()) break;  // one case is enough to read
    }
    // Most drawings land on the frame, so the sweep compares real pictures.
    EXPECT_GT(changed, kSweep / 2);
}

}  // namespace
