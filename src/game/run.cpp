// SPDX-License-Identifier: MIT
#include "game/run.h"

#include "behaviour/attributes.h"
#include "behaviour/draw.h"
#include "behaviour/game_view.h"
#include "behaviour/player_units.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "game/config_screen.h"
#include "game/screens.h"
#include "game/waves.h"
#include "mathx/random.h"
#include "screen/layers.h"
#include "settings/game_state.h"
#include "settings/savefile.h"
#include "settings/varstore.h"

namespace game {
namespace {

// The planet's centre sits on the bottom edge, so its upper half shows.
constexpr int kPlanetX = 100;

// The flags every player unit carries: it is a unit, and shots of both classes look for it.
constexpr int32_t kPlayerUnitFlags = flag::playerUnit | flag::hitByClassA | flag::hitByClassB;

// Where the configuration screen's first row stands.
constexpr int kConfigX = 16;
constexpr int kConfigY = 320;

}  // namespace

int StartRun() {
    // Every run replays the same random stream.
    mathx::SeedRandom(0);

    int game = entity::CreateEntity(0, 0, screen::layer::hud, 0, type::game);
    entity::SetGameEntityId(game);
    if (!entity::IsEntity(game)) return -1;
    entity::SetPos(kPlanetX, behaviour::kPlanetRestY, game);

    int backdrop = entity::CreateEntity(0, 0, screen::layer::backdrop, behaviour::kDrawBackdrop,
                                        type::backdrop);
    if (!entity::IsEntity(backdrop)) return -1;
    entity::LinkChild(backdrop, game, role::backdrop);

    settings::VarSet(slot::gameState, settings::StateTitle);
    return game;
}

int SpawnPlayerUnit(int32_t x, int32_t y, int32_t typeWord) {
    int id = entity::CreateEntity(x, y, screen::layer::units, behaviour::kDrawGunner, typeWord);
    if (!entity::IsEntity(id)) return -1;
    entity::Set(attr::flags, id, kPlayerUnitFlags);
    // Whole, as a gunner counts it; the start sets the beamer's own.
    entity::Set(attr::hp, id, behaviour::kGunnerHp);
    return id;
}

void UpdateGameState() {
    const int32_t t = entity::GetGame(attr::age);
    entity::DecToZeroGame(attr::planetHitTimer);
    switch (settings::VarGet(slot::gameState)) {
        case settings::StateConfig:
            // Settings reach the disk only here and at start-up, never at exit.
            if (UpdateConfigScreen(kConfigX, kConfigY) == kConfigExit) {
                settings::WriteSaveFile();
                settings::VarSet(slot::gameState, settings::StateTitle);
            }
            break;
        case settings::StateTitle:
            UpdateTitleMenu(t);
            break;
        case settings::StateGameOver:
            UpdateGameOver(t);
            break;
        case settings::StateWaves:
            UpdateWaves();
            break;
        case settings::StateEnding:
            UpdateEnding(t);
            break;
        default:
            break;
    }
}

}  // namespace game
