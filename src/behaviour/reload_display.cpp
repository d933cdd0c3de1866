// SPDX-License-Identifier: MIT
#include "behaviour/reload_display.h"

#include "gfx/draw_queue.h"
#include "gfx/images.h"
#include "gfx/text.h"
#include "screen/layers.h"

namespace behaviour::detail {
namespace {

constexpr int kTextX = 4;
constexpr int kBarLeft = 4;
// Leaves the fill one pixel per frame: it starts at x = 5, so progress 179 ends at 184, still
// inside the frame.
constexpr int kBarRight = 186;
constexpr int kFramesPerDigit = 30;
constexpr int kCountdownFrom = 6;
constexpr int kBlinkPeriod = 8;
constexpr int kMarkerImage = gfx::kImageReloadMarker;
constexpr int kMarkerTurnPerFrame = 3000;  // angle units
constexpr uint32_t kColourBar = 0xFF0000FF;
constexpr uint32_t kColourDigit = 0xFF7F7FFF;

}  // namespace

// Everything is worked out from `progress` and nothing is kept between calls, so the caller pushes
// the display anew each frame with its own count.
void PushReloadDisplay(const ReloadDisplay& d, int32_t x, int32_t y, int32_t progress) {
    // Four frames on, four off: progress 0..3 shows the notice, 4..7 hides it.
    if (progress % kBlinkPeriod < kBlinkPeriod / 2)
        gfx::PushText(kTextX, d.textY, screen::layer::hud, d.textIndex);
    const int barTop = d.textY + 16;
    // The frame goes in after the bar, so it is drawn beneath it.
    gfx::SetColourWord(gfx::PushRect(kBarLeft + 1, barTop + 1, kBarLeft + 1 + progress, barTop + 3,
                                     screen::layer::hud, 1),
                       kColourBar);
    gfx::PushRect(kBarLeft, barTop, kBarRight, barTop + 4, screen::layer::hud, 1);
    // Integer division holds each digit for 30 frames: progress 0..29 gives 6, 150..179 gives 1,
    // and 190 gives 0.
    const int digit = gfx::kImageDigit0 + kCountdownFrom - progress / kFramesPerDigit;
    gfx::SetColourWord(gfx::PushRotatedImage(x, y, screen::layer::countdown,
                                             static_cast<uint32_t>(digit), 1000, 0),
                       kColourDigit);
    gfx::PushRotatedImage(x, y, d.markerLayer, kMarkerImage, 1000, kMarkerTurnPerFrame * progress);
}

}  // namespace behaviour::detail
