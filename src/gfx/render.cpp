// SPDX-License-Identifier: MIT
#include "gfx/render.h"

#include "gfx/draw_queue.h"
#include "gfx/fonts.h"
#include "gfx/images.h"
#include "gfx/text.h"
#include "platform/video.h"
#include "screen/screen.h"
#include "settings/varstore.h"

namespace gfx {

// Turns the queued commands into platform calls and provides the drawing that bypasses the queue.
// The pass walks each drawn sub-list, sets blend and tint from the command's colour word, looks
// the image up in the image table and hands the command to a switch on its kind. Images without a
// handle are skipped and requested, and the requests are served after the last sub-list. Blend
// changes go through a cached mode and parameter, which ResetBlend brings back in line with the
// platform.
ClipRect layerClip[32];

namespace {

// Last mode and parameter sent to the platform from here. The starting zeros say nothing about the
// platform's real state, so a ResetBlend has to come before the first SetBlend that relies on
// them.
int blendMode = 0;
int blendParam = 0;

// Single precision on purpose: the game's float maths is single precision throughout.
constexpr float kScaleUnit = 0.001f;
constexpr float kPi = 3.1415927f;
constexpr float kHalfTurn = 108000.0f;  // angle units

constexpr int kTextModeFont = 1;
constexpr int kFontStyleA = 0;

// A sub-list has no end marker of its own: its last command links to the next head, so any index
// below 65 ends the walk. An empty sub-list ends at once.
bool IsHead(int index) {
    return index < kFirstCommand;
}

// The caller has already rejected negative handles. Text needs n because its image word carries
// the text index plus one, which keeps entry 0 distinct from "no image". Unknown kinds draw
// nothing.
void DrawCommandNow(const DrawCommand& c, int n, int h) {
    switch (c.kind) {
        case kCmdImage:
            plat::DrawGraphic(c.x, c.y, h, true);
            break;
        case kCmdMirroredImage:
            plat::DrawMirroredGraphic(c.x, c.y, h, true);
            break;
        case kCmdRotatedImage:
        case kCmdMirroredRotatedImage: {
            // Scale 1000 becomes 1.0; angle 54000 becomes pi/2, a quarter turn.
            float scale = static_cast<float>(c.scale) * kScaleUnit;
            float angle = static_cast<float>(c.angle) * kPi / kHalfTurn;
            plat::DrawRotatedGraphic(c.x, c.y, scale, angle, h, true,
                                     c.kind == kCmdMirroredRotatedImage);
            break;
        }
        case kCmdStretchedImage:
            plat::DrawStretchedGraphic(c.x, c.y, c.x2, c.y2, h, true);
            break;
        case kCmdOutlineRect:
            plat::DrawBox(c.x, c.y, c.x2, c.y2, gfx::colourWhite, false);
            break;
        case kCmdText:
            if (c.angle <= 0) {
                DrawUiText(c.x, c.y, n - 1, c.value, c.scale);
            } else if (c.angle == kTextModeFont) {
                DrawUiTextFont(c.x, c.y, n - 1, kFontStyleA);
            }
            break;
        case kCmdNumber:
            // Number commands reuse geometry fields: x2 is the cell count, angle the glyph base,
            // scale the digit spacing, and a positive y2 asks for leading zeros.
            DrawNumberNow(c.x, c.y, c.value, c.x2, c.angle, c.scale, c.y2 > 0);
            break;
        default:
            break;
    }
}

}  // namespace

void SetBlend(int mode, int param) {
    // Clamped before the comparison, so 300 after 255 in the same mode counts as no change.
    if (param < 0) param = 0;
    if (param > 255) param = 255;
    if (mode == blendMode && param == blendParam) return;
    plat::SetBlendMode(mode, param);
    blendMode = mode;
    blendParam = param;
}

void ResetBlend() {
    // Sent without consulting the cache, since the platform's state may have been changed behind
    // it.
    plat::SetBlendMode(plat::kBlendNone, 255);
    plat::SetDrawBrightness(255, 255, 255);
    blendMode = plat::kBlendNone;
    blendParam = 255;
}

int BlendCacheMode() {
    return blendMode;
}
int BlendCacheParam() {
    return blendParam;
}

void ResetLayerClips() {
    const int width = screen::kWidth;
    const int height = screen::kHeight;
    for (ClipRect& clip : layerClip)
        clip = {0, 0, width, height};
}

void RenderDrawQueue() {
    ResetBlend();
    bool blendSet = false;
    bool tinted = false;
    // Stops before sub-list 64, whose head only ends the walk of sub-list 63.
    for (int s = 0; s < kSubListCount - 1; ++s) {
        // Both sub-lists of a layer share one clip, so it is set on the even one: 6 and 7 both
        // draw inside layerClip[3]. After the pass the area stays that of layer 31.
        if (s % 2 == 0) {
            const ClipRect& clip = layerClip[s / 2];
            plat::SetDrawArea(clip.x1, clip.y1, clip.x2, clip.y2);
        }
        bool additive = s % 2 == 1;
        for (int i = drawQueue[s].next; !IsHead(i); i = drawQueue[i].next) {
            const DrawCommand& c = drawQueue[i];
            int n = static_cast<int>(static_cast<uint32_t>(c.imageWord) & kImageNumberMask);
            // Skipped before the colour is read, so image 0 leaves blend and brightness untouched.
            if (n == kImageNone) continue;

            uint32_t colour = static_cast<uint32_t>(c.colourWord);
            int alpha = static_cast<int>(colour & 0xFF);
            if (alpha < 255) {
                SetBlend(additive ? plat::kBlendAdd : plat::kBlendAlpha, alpha);
                blendSet = true;
            } else if (additive) {
                SetBlend(plat::kBlendAdd, 255);
                blendSet = true;
            } else if (blendSet) {
                // This also whitens the brightness, so it must run before the tint below is
                // applied, or it would wipe the tint.
                ResetBlend();
                blendSet = false;
            }

            if ((colour & kColourUntintedBits) != kColourUntintedBits) {
                plat::SetDrawBrightness(static_cast<int>(colour >> 24),
                                        static_cast<int>((colour >> 16) & 0xFF),
                                        static_cast<int>((colour >> 8) & 0xFF));
                tinted = true;
            } else if (tinted) {
                plat::SetDrawBrightness(255, 255, 255);
                tinted = false;
            }

            // Numbers past the table are never loaded; nothing to request for them.
            if (n >= kImageCount) continue;
            int h = imageTable[n];
            // Covers both not loaded and already requested; RequestImage ignores the latter, so
            // many commands may ask for one image.
            if (h < 0) {
                RequestImage(n);
                continue;
            }
            DrawCommandNow(c, n, h);
        }
    }
    LoadRequestedImages();
}

void DrawImageNow(int x, int y, uint32_t imageWord) {
    // Unlike the pass, this never requests a missing image.
    int h = ImageHandle(static_cast<int>(imageWord & kImageNumberMask));
    if (imageWord & kImageMirrored) {
        plat::DrawMirroredGraphic(x, y, h, true);
    } else {
        plat::DrawGraphic(x, y, h, true);
    }
}

void DrawStretchedNow(int x1, int y1, int x2, int y2, uint32_t imageWord) {
    int h = ImageHandle(static_cast<int>(imageWord & kImageNumberMask));
    plat::DrawStretchedGraphic(x1, y1, x2, y2, h, true);
}

void CaptureScreen() {
    const int width = screen::kWidth;
    const int height = screen::kHeight;
    // What is shown lives in the front buffer. The target must go back to the back buffer
    // afterwards, or later drawing would land on the visible screen.
    plat::SetDrawTarget(plat::kFrontBuffer);
    plat::CopyScreenToGraphic(0, 0, width, height, imageTable[kImageCapture]);
    plat::SetDrawTarget(plat::kBackBuffer);
}

void DrawFrameRate(int measuredRate) {
    int frameSkip = settings::VarGet(settings::slot::frameSkip);
    // Skip settings 0, 1, 2, 3 give divisors 1, 2, 3, 4 and so targets of 60, 30, 20, 15; values
    // outside are held to the nearest end.
    int k = frameSkip < 0 ? 1 : (frameSkip > 3 ? 4 : frameSkip + 1);
    int target = 60 / k;

    // The render pass leaves the last command's blend and tint in force.
    ResetBlend();
    int shown = measuredRate / 100;
    if (shown > target) {
        plat::SetDrawBrightness(255, 63, 63);
    } else {
        // The colour is settled before the adjustment: 5994 truncates to 59, stays yellow and
        // reads 60.
        plat::SetDrawBrightness(255, 255, 127);
        // A rate a hair under the target reads as the target.
        if (shown > 0 && shown < target) shown += 1;
    }
    const int width = screen::kWidth;
    const int height = screen::kHeight;
    // Three 11-pixel cells span width - 55 to width - 22, with the label starting at width - 24.
    DrawNumberNow(width - 55, height - 14, shown, 3, kGlyphBaseDigits, kTextAdvance, false);
    DrawImageNow(width - 24, height - 15, kImageRateLabel);
    plat::SetDrawBrightness(255, 255, 255);
}

}  // namespace gfx
