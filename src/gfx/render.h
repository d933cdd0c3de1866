// SPDX-License-Identifier: MIT
// The render pass, which turns the draw queue into platform drawing, and the immediate drawing
// the quit box, the frame-rate overlay and the text routines use outside the queue.
#pragma once

#include <cstdint>

namespace gfx {

// Draws the queue back to front: sub-lists 0..63, one clip rectangle per layer. Images not
// loaded yet are requested and loaded at the end, so they show from the next frame. Leaves blend
// and brightness as the last command set them.
void RenderDrawQueue();

// Blend mode as in plat::BlendMode; the parameter is clamped to 0..255. Skips the platform call
// when nothing changes. Code that sets the blend mode on the platform directly must call
// ResetBlend before relying on this again.
void SetBlend(int mode, int param);
// No blending, white brightness.
void ResetBlend();
int BlendCacheMode();
int BlendCacheParam();

// Per-layer clip rectangles (right and bottom exclusive); the loading step sets them all to the
// whole screen.
struct ClipRect {
    int32_t x1, y1, x2, y2;
};
extern ClipRect layerClip[32];
void ResetLayerClips();

// Top-left at x, y, mirrored when bit 24 is set. No check of the image: an unloaded one draws
// nothing.
void DrawImageNow(int x, int y, uint32_t imageWord);
// Over the rectangle x1, y1 .. x2, y2; bit 24 ignored.
void DrawStretchedNow(int x1, int y1, int x2, int y2, uint32_t imageWord);

// Copies what is shown into image 8191 (the quit box's backdrop and the opening fade).
void CaptureScreen();

// The overlay in the bottom-right corner: frames per second from `measuredRate` (fps x 100), in
// red when above the target rate, pale yellow otherwise.
void DrawFrameRate(int measuredRate);

}  // namespace gfx
