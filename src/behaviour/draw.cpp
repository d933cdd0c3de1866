// SPDX-License-Identifier: MIT
#include "behaviour/draw.h"

#include <algorithm>
#include <cstdint>

#include "behaviour/attributes.h"
#include "behaviour/game_view.h"
#include "entity/table.h"
#include "gfx/draw_queue.h"
#include "gfx/images.h"
#include "gfx/text.h"
#include "mathx/angle.h"
#include "screen/layers.h"
#include "screen/screen.h"

namespace behaviour {
namespace {

// Image words in entity attributes keep flag bits 28-31 for themselves.
constexpr uint32_t kDrawnImageBits = 0x0FFFFFFF;

constexpr uint32_t kColourBlack = 0x000000FF;
constexpr uint32_t kColourLifeHigh = 0x7F7FFFFF;  // blue
constexpr uint32_t kColourLifeMid = 0xFFFF7FFF;   // yellow
constexpr uint32_t kColourLifeLow = 0xFF7F7FFF;   // red

constexpr int kTileSize = 256;           // pixels, the backdrop tile
constexpr int kTileScrollPerFrame = 3;   // pixels, upward
constexpr int kTilesBelow = 768;         // rows of tiles start until they pass this y
constexpr int kPlanetTurnPerFrame = 39;  // angle units

constexpr int kLifeBarHalfWidth = 80;  // pixels
constexpr int kLifePerPixel = 40;
static_assert(2 * kLifeBarHalfWidth * kLifePerPixel == kPlanetFullLife, "a full bar is full life");
constexpr int kLifeBlueAbove = 3200;
constexpr int kLifeRedUpTo = 1600;

constexpr int kClockBlinkFrames = 60;

// The shake after a hit on the planet, a fixed pattern from the state timer t: small for
// entities, strong for the backdrop and planet. Computed in 64 bits so a long run cannot
// overflow it.
struct Offset {
    int x, y;
};

bool IsShaking() {
    return entity::GetGame(attr::planetHitTimer) > 0;
}

Offset SmallShake(int64_t t) {
    return {static_cast<int>(13 * t % 7) - 3, static_cast<int>(9 * t % 5) - 2};
}

Offset StrongShake(int64_t t) {
    return {2 * static_cast<int>(7 * t % 13) - 12, static_cast<int>(5 * t % 19)};
}

int PushEntityImage(uint32_t imageWord, bool mayShake) {
    int x = entity::GetCur(attr::x);
    int y = entity::GetCur(attr::y);
    int32_t flags = entity::GetCur(attr::flags);
    if (mayShake && !(flags & flag::screenFixed) && IsShaking()) {
        Offset d = SmallShake(entity::GetGame(attr::age));
        x += d.x;
        y += d.y;
    }
    int layer = entity::GetCur(attr::layer);
    int scale = entity::GetCur(attr::scale);
    int angle = entity::GetCur(attr::angle);
    imageWord &= kDrawnImageBits;
    int cmd = (flags & flag::depthDrawn)
                  ? gfx::PushRotatedImageDepth(x, y, layer, imageWord, entity::GetCur(attr::z),
                                               scale, angle)
                  : gfx::PushRotatedImage(x, y, layer, imageWord, scale, angle);
    gfx::SetColourWord(cmd, static_cast<uint32_t>(entity::GetCur(attr::colour)));
    return cmd;
}

}  // namespace

int DrawDefault() {
    return PushEntityImage(static_cast<uint32_t>(entity::GetCur(attr::image)), true);
}

void DrawImage2() {
    PushEntityImage(static_cast<uint32_t>(entity::GetCur(attr::image2)), false);
}

void DrawStretched() {
    int cmd = DrawDefault();
    gfx::MakeStretched(cmd, entity::GetCur(attr::scale), entity::GetCur(attr::y2));
}

void DrawText() {
    int cmd = DrawDefault();
    gfx::MakeSheetText(cmd, entity::GetCur(attr::value));
}

void DrawFontText() {
    int cmd = DrawDefault();
    gfx::SetImageWord(cmd, static_cast<uint32_t>(entity::GetCur(attr::value)));
    gfx::MakeFontText(cmd);
}

void DrawNumber() {
    int cmd = DrawDefault();
    gfx::MakeNumber(cmd, entity::GetCur(attr::value), entity::GetCur(attr::digits), 0);
}

void DrawNumberZeros() {
    int cmd = DrawDefault();
    gfx::MakeNumber(cmd, entity::GetCur(attr::value), entity::GetCur(attr::digits), 1);
}

void DrawBackdrop() {
    int64_t t = entity::GetGame(attr::age);
    Offset s = IsShaking() ? StrongShake(t) : Offset{0, 0};
    const int width = screen::kWidth;
    const int height = screen::kHeight;

    // Pushed first, so drawn last of layer 0: the planet over the tiles over the black.
    entity::Pos planet = entity::GetPos(entity::GameEntityId());
    int turn = static_cast<int>(kPlanetTurnPerFrame * t % mathx::fullTurn);
    gfx::PushRotatedImage(planet.x + s.x, planet.y + s.y, screen::layer::backdrop,
                          gfx::kImageBackgroundPicture, gfx::kDefaultScale, turn);

    for (int y = s.y - static_cast<int>(kTileScrollPerFrame * t % kTileSize); y < kTilesBelow;
         y += kTileSize) {
        gfx::PushImage(s.x, y, screen::layer::backdrop, gfx::kImageBackgroundTile);
    }

    // The back buffer is never cleared between frames; this is what clears it.
    int black = gfx::PushRect(0, 0, width, height, screen::layer::backdrop, 1);
    gfx::SetColourWord(black, kColourBlack);

    int32_t life = entity::GetGame(attr::hp);
    if (life > 0) {
        // In the first wave the bar opens from the middle over its first 27 frames.
        int e = kLifeBarHalfWidth;
        if (entity::GetGame(attr::waveIndex) < 1 && 3 * t < kLifeBarHalfWidth) {
            e = static_cast<int>(3 * t);
        }
        int shown = std::min<int32_t>(life, kLifePerPixel * 2 * e);
        uint32_t colour = shown > kLifeBlueAbove  ? kColourLifeHigh
                          : shown <= kLifeRedUpTo ? kColourLifeLow
                                                  : kColourLifeMid;
        int mid = width / 2;
        int bar = gfx::PushRect(mid - e, 701, mid - e + shown / kLifePerPixel, 705,
                                screen::layer::hud, 1);
        gfx::SetColourWord(bar, colour);
        int frame = gfx::PushRect(mid - 1 - e, 700, mid + 1 + e, 706, screen::layer::hud, 1);
        gfx::SetColourWord(frame, kColourBlack);
    }

    int64_t playTime = entity::GetGame(attr::playTime);
    if (playTime > 0 && (t >= kClockBlinkFrames || t % 8 < 4)) {
        // Hundredths of a second at 60 frames a second.
        gfx::PushClock(0, 0, static_cast<int>(playTime * 5 / 3));
    }
}

}  // namespace behaviour
