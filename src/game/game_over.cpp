// SPDX-License-Identifier: MIT
// The two ends of a game: the game over, where the planet goes up in a white flash and leaves
// the screen, and the ending. Either waits for shot to begin a new run.
#include <cstdint>

#include "behaviour/art.h"
#include "behaviour/attributes.h"
#include "behaviour/game_view.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "game/colours.h"
#include "game/screens.h"
#include "gfx/draw_queue.h"
#include "gfx/text.h"
#include "input/input.h"
#include "mathx/angle.h"
#include "mathx/random.h"
#include "screen/layers.h"
#include "screen/screen.h"
#include "settings/game_state.h"
#include "sound/sound.h"

namespace game {
namespace {

// The flash, the bursts round the planet and a blast every 8 frames last this long; then the
// planet is gone and the words show.
constexpr int32_t kBlastFrames = behaviour::kGameOverBlastFrames;
// Shot starts a new run from here, so a player still firing does not skip the screen.
constexpr int32_t kAcceptShotFrame = 90;

constexpr int32_t kBurstDistance = 128;
constexpr int kBurstSparks = 16;
constexpr int32_t kBurstSpeed = 800;

// White; the opacity grows by 4 a frame from 15.
constexpr uint32_t kFlashColour = 0xFFFFFF0F;
constexpr uint32_t kFlashStep = 4;

// Far enough below the screen that nothing of the planet shows.
constexpr int32_t kPlanetGoneY = 1200;

constexpr int kGameOverX = 52;
constexpr int kEndingX = 18;
constexpr int kHeadlineY = 320;

void PushHeadline(int x, int textIndex) {
    int cmd = gfx::PushText(x, kHeadlineY, screen::layer::hud, textIndex);
    gfx::SetColourWord(cmd, kColourHeadline);
}

void NewRunOnShot(int32_t t) {
    if (t >= kAcceptShotFrame && input::IsConfirmPressed()) {
        sound::PlayEffect(sound::kEffectConfirm);
        entity::SetGame(attr::exitRequest, settings::ExitNewRun);
    }
}

}  // namespace

void UpdateGameOver(int32_t t) {
    if (t < kBlastFrames) {
        if (t % 8 == 0) sound::PlayEffect(sound::kEffectSmallBlast);
        const int32_t a = mathx::Random(mathx::fullTurn);
        const entity::Pos planet = entity::GetPos(entity::GameEntityId());
        const mathx::Vec2 d = mathx::PolarToXY(a, kBurstDistance);
        entity::SpawnSparkBurst(planet.x + d.x, planet.y + d.y, screen::layer::sparks,
                                behaviour::kFlareSpark, kBurstSparks, kBurstSpeed);
        int cmd = gfx::PushRect(0, 0, screen::kWidth, screen::kHeight, screen::layer::overlay, 1);
        gfx::SetColourWord(cmd, kFlashColour + kFlashStep * static_cast<uint32_t>(t));
    }
    if (t >= kBlastFrames) PushHeadline(kGameOverX, gfx::kTextGameOver);
    if (t == kBlastFrames) {
        sound::PlayEffect(sound::kEffectBigBlast);
        entity::SetGame(attr::y, kPlanetGoneY);
    }
    if (t == kAcceptShotFrame) sound::PlayEffect(sound::kEffectGameOver);
    NewRunOnShot(t);
}

void UpdateEnding(int32_t t) {
    if (t % 8 < 4) PushHeadline(kEndingX, gfx::kTextCongratulations);
    NewRunOnShot(t);
}

}  // namespace game
