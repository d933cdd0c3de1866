// SPDX-License-Identifier: MIT
// Our own blitter for the software frame: an image turned, scaled or mirrored straight into the
// pixels of a 32-bit frame, with the blending and modulation SDL's software blits use. SDL's own
// software path builds a turned copy of the image for every such draw (tens of microseconds for
// a spark) and its triangle rasteriser is slower still; this one costs a few nanoseconds a
// pixel and allocates nothing.
#pragma once

#include <cstdint>

namespace plat::soft {

// RGBA bytes (red first), `pitch` bytes from one row to the next.
struct Source {
    const uint8_t* rgba;
    int pitch;
    int w, h;
    // Where a blend or an add can show anything: the box round the texels whose alpha is not 0
    // (right and bottom exclusive; empty when there are none). Pixels that can only reach
    // keyed-out texels are passed over. Unset, the whole image.
    bool seenKnown = false;
    int seenX1 = 0, seenY1 = 0, seenX2 = 0, seenY2 = 0;
    // A border of the image's own edge texels lies round it, one texel wide (see Bordered).
    bool bordered = false;
};

// Sets the seen box from the image's pixels: worth keeping beside them, and finding again when
// they change.
void FindSeenBox(Source* src);

// A filtered pixel near an image's edge reads texels clamped to the edge, a slow path of its
// own. A copy with a one-texel border of the edge texels round it gives the same bytes from the
// plain reads, so that every pixel of a turned or scaled sprite takes the fast path. Worth it
// where texels that can show touch the edge: a sprite with a keyed-out rim never reads it.
bool ShowsAtItsEdges(const Source& src);
constexpr int BorderedBytes(int w, int h) {
    return (w + 2) * (h + 2) * 4;
}
// Fills `out`, BorderedBytes(src.w, src.h) of it, and returns the copy's view, with src's seen
// box.
Source Bordered(const Source& src, uint8_t* out);

// XRGB8888 pixels, `pitch` pixels a row, drawn only inside the clip (right and bottom
// exclusive), which must lie inside the frame.
struct Frame {
    uint32_t* pixels;
    int pitch;
    int clipX1, clipY1, clipX2, clipY2;
};

enum class Blend { copy, blend, add };

struct Paint {
    Blend blend;
    int r, g, b;    // colour modulation, 0..255 (255 leaves a channel as it is)
    int alpha;      // alpha modulation, 0..255
    bool filtered;  // bilinear; otherwise the nearest texel
};

// `src` over the rectangle x, y, w, h, turned `angle` radians clockwise on screen about the
// rectangle's centre; mirrored left-right and/or upside down within the rectangle before the
// turn. A pixel is drawn when its centre falls inside the turned rectangle.
void DrawAffine(const Frame& frame, const Source& src, int x, int y, int w, int h, double angle,
                bool mirrorX, bool mirrorY, const Paint& paint);

namespace detail {

// The same drawing with every pixel of the turned image's box tested and filtered on its own:
// the slow, plain form of DrawAffine, which must draw exactly the same bytes.
void DrawAffinePerPixel(const Frame& frame, const Source& src, int x, int y, int w, int h,
                        double angle, bool mirrorX, bool mirrorY, const Paint& paint);

}  // namespace detail

}  // namespace plat::soft
