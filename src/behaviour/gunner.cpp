// SPDX-License-Identifier: MIT
// The gunner: flown with the direction keys over the lower playfield, twin guns on the shot
// button, repairs itself when left alone for 30 frames.
#include <algorithm>
#include <cstdint>

#include "behaviour/art.h"
#include "behaviour/attributes.h"
#include "behaviour/game_view.h"
#include "behaviour/player_units.h"
#include "behaviour/reload_display.h"
#include "behaviour/spawn.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "gfx/draw_queue.h"
#include "gfx/images.h"
#include "gfx/text.h"
#include "input/input.h"
#include "mathx/angle.h"
#include "screen/layers.h"
#include "settings/game_state.h"
#include "settings/varstore.h"
#include "sound/sound.h"

namespace behaviour {
namespace {

// Runs and draws the gunner, with hp serving as both its life and its state. Above 0 it flies,
// fires and repairs; at exactly 0 it has just been destroyed; below 0 it counts the reload up
// towards its return. UpdateGunner works on local copies of hp and cooldown and stores them at the
// end, and DrawGunner reads them back to choose between ship and reload display and to place the
// guns.
constexpr int32_t kStep = 5;  // pixels per frame on each axis
constexpr int32_t kMinX = 8;
constexpr int32_t kMaxX = 192;
constexpr int32_t kMinY = 32;
constexpr int32_t kMaxY = 640;

constexpr int32_t kGunSpread = 6000;     // 10 degrees either side of straight up
constexpr int32_t kMuzzleDistance = 32;  // pixels
constexpr int32_t kShotSpeed = 8000;     // 1/256 pixel per frame
constexpr int32_t kCooldownAfterVolley = 6;
// The cooldown drops before it is tested, so after a volley sets 6 the next frames see 5, 4, 3, 2
// and then 1, which fires.
constexpr int32_t kReadyBelow = 2;  // holding shot fires a pair every 5 frames
constexpr int32_t kMuzzleSparkSpeed = 400;

constexpr int32_t kRepairPerFrame = 18;

constexpr int32_t kImageBody = gfx::kImageGunner;  // four frames, 4 frames each
constexpr uint32_t kImageLeftGun = gfx::kImageMirrored | gfx::kImageLeftGun;
constexpr uint32_t kImageRightGun = gfx::kImageMirrored | gfx::kImageRightGun;
constexpr uint32_t kImageGlow = gfx::kImageAdditive | gfx::kImageGunnerGlow;
constexpr int32_t kGlowTurnPerFrame = 3000;  // angle units; a full turn every 72 frames
constexpr int32_t kGlowTurnFrames = mathx::fullTurn / kGlowTurnPerFrame;
// The glow's angle restarts after kGlowTurnFrames, so those frames must make exactly one full turn
// or it would jump: 72 * 3000 = 216000.
static_assert(kGlowTurnFrames * kGlowTurnPerFrame == mathx::fullTurn);

constexpr uint32_t kColourDamageBar = 0xFF0000FF;
constexpr uint32_t kColourDamageFrame = 0x000000FF;
constexpr uint32_t kTintFlashYellow = 0xFFFF7FFF;
constexpr uint32_t kTintFlashBlue = 0x7F7FFFFF;
constexpr uint32_t kTintNone = 0xFFFFFFFF;

constexpr detail::ReloadDisplay kReload = {gfx::kTextGuunerReload, 24, screen::layer::countdown};

// The loop runs for d = -1 and 1, one gun each. The spread only places the muzzles; both shots fly
// parallel, straight ahead of the ship.
void FireVolley(int32_t x, int32_t y, int32_t a) {
    for (int d = -1; d <= 1; d += 2) {
        const mathx::Vec2 o = mathx::PolarToXY(a + mathx::up + kGunSpread * d, kMuzzleDistance);
        behaviour::SpawnShot(x + o.x, y + o.y, a + mathx::up, kShotSpeed, shot::gunner);
        entity::SpawnSpark(x + o.x, y + o.y, screen::layer::sparks, kFlareSpark, a + mathx::up,
                           kMuzzleSparkSpeed, 1000);
    }
    sound::PlayEffect(sound::kEffectGunnerShot);
}

void PushTinted(int32_t x, int32_t y, int layer, uint32_t imageWord, int32_t angle, uint32_t tint) {
    gfx::SetColourWord(gfx::PushRotatedImage(x, y, layer, imageWord, 1000, angle), tint);
}

}  // namespace

void UpdateGunner() {
    if (IsGameOverPastBlast()) {
        entity::SetFlagsCur(flag::kill);
        return;
    }
    int32_t x = entity::GetCur(attr::x);
    int32_t y = entity::GetCur(attr::y);
    const int32_t a = entity::GetCur(attr::angle);
    int32_t n = entity::GetCur(attr::gunCooldown);
    int32_t h = entity::GetCur(attr::hp);

    // No steering during a reload, which is why the gunner returns where it was lost. Opposite
    // keys cancel out.
    if (h > 0) {
        if (input::IsHeld(input::kUp)) y -= kStep;
        if (input::IsHeld(input::kDown)) y += kStep;
        if (input::IsHeld(input::kLeft)) x -= kStep;
        if (input::IsHeld(input::kRight)) x += kStep;
        x = std::clamp(x, kMinX, kMaxX);
        y = std::clamp(y, kMinY, kMaxY);
        entity::SetPosCur(x, y);
    }
    if (n > 0) --n;
    if (input::IsHeld(input::kShot) && h > 0 && n < kReadyBelow) {
        FireVolley(x, y, a);
        n = kCooldownAfterVolley;
    }
    // Must precede the repair test below: a hit sets flash to 30, and repair resumes in the frame
    // it gets down to 0.
    entity::DecToZeroCur(attr::flash);

    if (h < 0) {
        ++h;
        if (h >= 0) {
            // Back where it was destroyed.
            entity::SetFlagsCur(kUnitTargetFlags);
            // Refilled in the same step that reaches 0, since a stored 0 would be taken for a new
            // destruction in the next frame.
            h = kGunnerHp;
        }
    } else if (h == 0) {
        // Only an hp of exactly 0 starts a reload, so damage must stop at 0, as HitPlayerUnit
        // does. A negative hp would pass for a reload already under way.
        h = -kReloadFrames;
        detail::BurstUnit(x, y);
        // Nothing can hit it while it reloads.
        entity::ClearFlagsCur(kUnitTargetFlags);
        sound::PlayEffect(sound::kEffectGunnerLost);
    } else if (entity::GetCur(attr::flash) == 0) {
        h = std::min(h + kRepairPerFrame, kGunnerHp);
    }
    entity::SetCur(attr::hp, h);
    entity::SetCur(attr::gunCooldown, n);
}

void DrawGunner() {
    const int32_t x = entity::GetCur(attr::x);
    const int32_t y = entity::GetCur(attr::y);
    const int layer = entity::GetCur(attr::layer);
    const int32_t age = entity::GetCur(attr::age);
    const int32_t h = entity::GetCur(attr::hp);
    const int32_t n = entity::GetCur(attr::gunCooldown);
    const int32_t a = entity::GetCur(attr::angle);

    if (h < 1) {
        // Passes the frames reloaded so far: 0 at h = -kReloadFrames, rising by one a frame.
        detail::PushReloadDisplay(kReload, x, y, h + kReloadFrames);
        return;
    }
    if (h < kGunnerHp) {
        // One pixel for every 18 hp, so 450 hp draws 25.
        gfx::SetColourWord(
            gfx::PushRect(x - 25, y + 25, x - 25 + h / 18, y + 27, screen::layer::hud, 1),
            kColourDamageBar);
        gfx::SetColourWord(gfx::PushRect(x - 25, y + 24, x + 25, y + 28, screen::layer::hud, 1),
                           kColourDamageFrame);
    }
    uint32_t tint = kTintNone;
    if (entity::GetCur(attr::flash) > 0) tint = age % 8 >= 4 ? kTintFlashYellow : kTintFlashBlue;

    // Each body frame lasts 4 frames: age 13 shows the fourth, age 16 the first again.
    PushTinted(x, y, layer, static_cast<uint32_t>(kImageBody + (age / 4) % 4), a, tint);

    // The guns recoil along the ship's axis for the frames after a volley.
    const mathx::Vec2 r = mathx::PolarToXY(a + mathx::quarterTurn, 16 - n);
    // The same threshold as firing. A stored cooldown of 6 down to 2 draws the recoil pose,
    // shifted by 10 to 14 pixels; 1 or 0 draws the guns at rest, further apart.
    if (n >= kReadyBelow) {
        const mathx::Vec2 l = mathx::PolarToXY(a + mathx::halfTurn, 10);
        const mathx::Vec2 rt = mathx::PolarToXY(a + mathx::halfTurn, 9);
        PushTinted(x + l.x - r.x, y + l.y - r.y, layer, kImageLeftGun, a + mathx::quarterTurn,
                   tint);
        PushTinted(x - rt.x - r.x, y - rt.y - r.y, layer, kImageRightGun, a + mathx::quarterTurn,
                   tint);
    } else {
        const mathx::Vec2 l = mathx::PolarToXY(a + mathx::halfTurn, 16);
        const mathx::Vec2 rt = mathx::PolarToXY(a + mathx::halfTurn, 15);
        PushTinted(x + l.x + r.x, y + l.y + r.y, layer, kImageLeftGun, a + mathx::up, tint);
        PushTinted(x - rt.x + r.x, y - rt.y + r.y, layer, kImageRightGun, a + mathx::up, tint);
    }
    // The glow's turn repeats every 72 frames; taking the age modulo that keeps the angle in
    // range however long the gunner lives.
    PushTinted(x, y, layer - 1, kImageGlow, kGlowTurnPerFrame * (age % kGlowTurnFrames), tint);
}

}  // namespace behaviour
