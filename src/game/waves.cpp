// SPDX-License-Identifier: MIT
#include "game/waves.h"

#include <algorithm>
#include <cstdint>

#include "behaviour/art.h"
#include "behaviour/attributes.h"
#include "behaviour/draw.h"
#include "behaviour/enemies.h"
#include "behaviour/game_view.h"
#include "behaviour/mothership_patterns.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/queries.h"
#include "entity/table.h"
#include "game/colours.h"
#include "game/wave_tables.h"
#include "gfx/draw_queue.h"
#include "gfx/text.h"
#include "mathx/angle.h"
#include "screen/layers.h"
#include "screen/screen.h"
#include "settings/game_state.h"
#include "settings/varstore.h"
#include "sound/sound.h"

namespace game {
namespace {

// Runs one frame of the waves state, with the game entity's age as its clock and waveIndex as its
// place in the wave tables. A wave is announced, opens with a sweep and recovery, sends in its
// motherships, then ends once no counted enemy is left. Setting age back to 0 restarts this
// timetable for the next wave or starts the next state's timer. Age and waveIndex are read once at
// the top, so the rest of a frame keeps the old values.
constexpr int kBannerLayer = screen::layer::hud;
constexpr int kSweepLayer = screen::layer::waveOpening;
constexpr int kRingLayer = screen::layer::cursorBar;
constexpr int kNoticeLayer = screen::layer::notice;

constexpr int32_t kAnnounceAt = 4;
constexpr int32_t kOpeningFrames = 60;  // recovery, sweep and the first spawn
constexpr int32_t kSpawnEvery = 30;
// Four slots need at most the spawn frames 60, 90, 120 and 150, so the last ship is sent before
// this test begins.
constexpr int32_t kEndTestAfter = 240;
constexpr int32_t kGameOverShake = 90;

constexpr int32_t kEnterX = 100;
constexpr int32_t kEnterY = 0;
constexpr int32_t kEnterHeading = mathx::down;
constexpr int32_t kEnterSpeed = 4096;  // 16 pixels a frame

// Slides in at 8 pixels a frame, drifts back at 1 from frame 12, sweeps on from frame 60 while
// fading out; gone at frame 77. Velocities in 1/256 pixel per frame.
void MakeBanner(int32_t x, int32_t y, int32_t text, int32_t slide, int32_t drift) {
    const int banner = entity::CreateEffect(x, y, kBannerLayer, behaviour::kDrawText);
    // A full table: the wave runs without it.
    if (!entity::IsEntity(banner)) return;
    entity::Set(attr::value, banner, text);
    entity::FadeIn(banner, 0, 16);
    entity::ScheduleAction(banner, entity::ActSetVelocity, 0, 1, slide, 0);
    entity::ScheduleAction(banner, entity::ActSetVelocity, 12, 9, drift, 0);
    entity::ScheduleAction(banner, entity::ActSetVelocity, 60, 1, slide, 0);
    entity::FadeOutAndKill(banner, 60, 16);
}

void Announce(int32_t wave) {
    // The two lines mirror each other: this one runs from x -16 to about 80 and drifts back to
    // about 32, the other from 176 to about 80 and back to about 128.
    MakeBanner(-16, 320, gfx::kTextVague, 2048, -256);
    MakeBanner(176, 336, gfx::kTextWaveNameFirst + wave, -2048, 256);
    sound::PlayEffect(sound::kEffectWaveStart);
    entity::SetGame(attr::spawnCursor, 0);
}

// At most one mothership every 30 frames; empty slots are passed over in the same frame.
void SpawnNext(int32_t wave) {
    int32_t s = entity::GetGame(attr::spawnCursor);
    int32_t entry = kEmptySlot;
    int32_t slot = 0;
    // Stops at the first filled slot: {-1, -1, -1, 2} gives slot 3, entry 2 and cursor 4 in one
    // call.
    while (s < kSpawnSlots && entry < 0) {
        slot = s;
        entry = kWaveSpawnTable[wave][s];
        ++s;
    }
    if (entry >= 0) {
        sound::PlayEffect(sound::kEffectAlarm);
        const int ship = behaviour::SpawnEnemy(kEnterX, kEnterY, kEnterHeading, kEnterSpeed,
                                               behaviour::MothershipType(entry));
        if (entity::IsEntity(ship)) entity::Set(attr::hoverRow, ship, slot);
    }
    // Moves on even if the ship could not be made, so a full table costs the wave that ship.
    entity::SetGame(attr::spawnCursor, s);
}

}  // namespace

void UpdateWaves() {
    const int32_t t = entity::GetGame(attr::age);
    const int32_t w = entity::GetGame(attr::waveIndex);

    if (t == kAnnounceAt) Announce(w);

    if (t > kAnnounceAt && t < kOpeningFrames) {
        // Dark blue opening from the middle while it fades.
        const int rect = gfx::PushRect(0, 360 - 6 * t, screen::kWidth, 360 + 6 * t, kSweepLayer, 1);
        // Only the opacity byte falls, from 235 at frame 5 to 19 at frame 59; from frame 64 on the
        // subtraction would borrow from the blue.
        gfx::SetColourWord(rect, static_cast<uint32_t>(0x80FF - 4 * t));
    }

    if (t == kOpeningFrames) {
        entity::SpawnSparkRing(100, 320, kRingLayer, behaviour::kFlareSpark, 64, 1200);
        entity::SetGame(attr::attackLock, 0);
    }

    if (t >= kOpeningFrames && entity::GetGame(attr::spawnCursor) < kSpawnSlots &&
        t % kSpawnEvery == 0) {
        SpawnNext(w);
    }

    if (t > kEndTestAfter && entity::CountFlagged(flag::countsAsEnemy) == 0) {
        const int32_t next = w + 1;
        if (next >= kWaveCount) {
            settings::VarSet(settings::slot::gameState, settings::StateEnding);
            sound::StopMusic();
        } else {
            entity::SetGame(attr::waveIndex, next);
            entity::SetGame(attr::waveLevel, kWaveLevelTable[next]);
        }
        entity::SetGame(attr::age, 0);
    }

    if (entity::GetGame(attr::planetHitTimer) > 0 && t % 8 < 4) {
        const int text = t >= kOpeningFrames ? gfx::kTextPlanetDamaged : gfx::kTextRecovery;
        gfx::SetColourWord(gfx::PushText(26, 672, kNoticeLayer, text), kColourHeadline);
    }

    const int32_t life = entity::GetGame(attr::hp);
    int32_t py = entity::GetGame(attr::y);
    // Comes after the end test, so a planet lost in the frame that clears the last wave gives the
    // game over, not the ending. Coming before the recovery, it also keeps a dead planet from
    // gaining life.
    if (life <= 0) {
        settings::VarSet(settings::slot::gameState, settings::StateGameOver);
        sound::StopMusic();
        entity::SetGame(attr::age, 0);
        entity::SetGame(attr::planetHitTimer, kGameOverShake);
    } else if (t < kOpeningFrames) {
        // Added in frames 1 to 59, so wave 0 gives back 59 * 2 = 118.
        entity::SetGame(attr::hp, life + RecoveryBonus(w));
        py += 1;
    }
    // Claws pull the planet up; each wave start lets it sink back towards its rest.
    entity::SetGame(attr::y, std::min(py, behaviour::kPlanetRestY));

    if (t >= kOpeningFrames) entity::IncGame(attr::playTime);
}

}  // namespace game
