#include "game/run.h"

#include "behaviour/attributes.h"
#include "behaviour/draw.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "mathx/random.h"
#include "settings/game_state.h"
#include "settings/varstore.h"

namespace game {
namespace {

constexpr int kGameLayer = 20;
constexpr int kBackdropLayer = 0;
constexpr int kRoleBackdrop = 3;
// The planet's centre sits on the bottom edge, so its upper half shows.
constexpr int kPlanetX = 100;
constexpr int kPlanetY = 720;

}  // namespace

int StartRun() {
    // Every run replays the same random stream.
    mathx::SeedRandom(0);

    int game = entity::CreateEntity(0, 0, kGameLayer, 0, type::game);
    entity::SetGameEntityId(game);
    if (game < 0) return -1;
    entity::SetPos(kPlanetX, kPlanetY, game);

    int backdrop =
        entity::CreateEntity(0, 0, kBackdropLayer, behaviour::kDrawBackdrop, type::backdrop);
    if (backdrop < 0) return -1;
    entity::LinkChild(backdrop, game, kRoleBackdrop);

    settings::VarSet(slot::gameState, settings::StateTitle);
    return game;
}

void UpdateGameState() {
    entity::DecToZeroGame(attr::planetHitTimer);
}

}  // namespace game
