// SPDX-License-Identifier: MIT
// The title menu: the title picture, START / CONFIG / QUIT under a cursor bar, and a choice that
// blinks for 30 frames before it acts.
#include <cstdint>

#include "behaviour/attributes.h"
#include "behaviour/game_view.h"
#include "behaviour/player_units.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "game/colours.h"
#include "game/run.h"
#include "game/screens.h"
#include "gfx/draw_queue.h"
#include "gfx/images.h"
#include "gfx/text.h"
#include "input/input.h"
#include "screen/layers.h"
#include "screen/screen.h"
#include "settings/game_state.h"
#include "settings/varstore.h"
#include "sound/sound.h"

namespace game {
namespace {

constexpr int kImageTitle = gfx::kImageTitle;
constexpr int kTitleX = 100;
constexpr int kTitleY = 240;

constexpr int kItemCount = 3;
constexpr int kItemStart = 0;
constexpr int kItemConfig = 1;
constexpr int kItemQuit = 2;
constexpr int kItemX = 16;
constexpr int kItemY = 320;
constexpr int kItemSpacing = 16;
// The bar runs across the screen behind the chosen item's letters.
constexpr int kBarTop = 4;
constexpr int kBarBottom = 12;

// The menu does not take a choice in its first frames, so a button still held from the last
// run or mashed through the fade does not start a game.
constexpr int32_t kFirstShotFrame = 30;
// Frames from the press to the action; the chosen item blinks meanwhile.
constexpr int32_t kConfirmFrames = 30;

constexpr int32_t kGunnerX = 100;
constexpr int32_t kGunnerY = 600;
constexpr int32_t kGunnerRadius = 16;
// On the planet's rim.
constexpr int32_t kBeamerX = 100;
constexpr int32_t kBeamerY = 680;

void DrawMenu(int k, int32_t d) {
    gfx::PushRotatedImage(kTitleX, kTitleY, screen::layer::hud, kImageTitle, gfx::kDefaultScale, 0);
    for (int i = 0; i < kItemCount; ++i) {
        const int y = kItemY + kItemSpacing * i;
        int cmd = gfx::PushText(kItemX, y, screen::layer::hud, gfx::kTextStart + i);
        if (i != k) {
            gfx::SetColourWord(cmd, kColourDimmed);
            continue;
        }
        // 4 frames hidden, 4 shown, while a choice is being confirmed.
        gfx::SetColourWord(cmd, d > 0 && d % 8 < 4 ? kColourHidden : kColourHeadline);
        cmd = gfx::PushRect(0, y + kBarTop, screen::kWidth, y + kBarBottom, screen::layer::hud, 1);
        gfx::SetColourWord(cmd, kColourCursorBar);
    }
}

void StartGame() {
    int beamer = SpawnPlayerUnit(kBeamerX, kBeamerY, type::beamer);
    if (entity::IsEntity(beamer)) {
        entity::Set(attr::hp, beamer, behaviour::kBeamerHp);
        entity::LinkChild(beamer, entity::GameEntityId(), role::beamer);
    }
    // Without a gunner there is no game: the menu stays, and a beamer made above stays too.
    int gunner = SpawnPlayerUnit(kGunnerX, kGunnerY, type::gunner);
    if (entity::IsEntity(gunner)) {
        entity::Set(attr::radius, gunner, kGunnerRadius);
        entity::LinkChild(gunner, entity::GameEntityId(), role::gunner);
        settings::VarSet(slot::gameState, settings::StateWaves);
        sound::PlayMusic(sound::kTrackWaves);
        entity::SetGame(attr::hp, behaviour::kPlanetFullLife);
        entity::SetGame(attr::age, 0);
    }
    entity::SetGame(attr::playTime, 0);
    entity::SetGame(attr::waveLevel, 0);
    entity::SetGame(attr::waveIndex, 0);
}

void Act(int item) {
    switch (item) {
        case kItemStart:
            StartGame();
            break;
        case kItemConfig:
            sound::PlayMusic(sound::kTrackConfig);
            settings::VarSet(slot::gameState, settings::StateConfig);
            break;
        case kItemQuit:
            entity::SetGame(attr::exitRequest, settings::ExitQuit);
            break;
        default:
            break;
    }
}

}  // namespace

int StepCursor(int cursor, int count) {
    if (input::IsPressed(input::kUp)) {
        sound::PlayEffect(sound::kEffectCursor);
        --cursor;
    }
    if (input::IsPressed(input::kDown)) {
        sound::PlayEffect(sound::kEffectCursor);
        ++cursor;
    }
    return (cursor + count) % count;
}

void UpdateTitleMenu(int32_t t) {
    int k = entity::GetGame(attr::menuCursor);
    int32_t d = entity::GetGame(attr::menuConfirm);
    DrawMenu(k, d);

    if (d <= 0) {
        k = StepCursor(k, kItemCount);
        entity::SetGame(attr::menuCursor, k);
        if (t >= kFirstShotFrame && input::IsConfirmPressed()) {
            sound::PlayEffect(sound::kEffectConfirm);
            d = 1;
        }
    } else if (d < kConfirmFrames) {
        ++d;
    } else {
        d = 0;
        Act(k);
    }
    entity::SetGame(attr::menuConfirm, d);
}

}  // namespace game
