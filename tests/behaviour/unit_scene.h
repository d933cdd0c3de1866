// SPDX-License-Identifier: MIT
// A cleared entity table with the game entity, the player units' and the shots' behaviours and
// the gunner's draw routine installed, and the input word fed through the recording platform.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "behaviour/attributes.h"
#include "behaviour/player_units.h"
#include "behaviour/shots.h"
#include "behaviour/spawn.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "entity/update.h"
#include "gfx/draw_queue.h"
#include "input/input.h"
#include "mathx/random.h"
#include "platform/input.h"
#include "platform/recording.h"
#include "settings/game_state.h"
#include "settings/varstore.h"

namespace units {

// Raw buttons of the keyboard under the default assignment.
constexpr uint32_t kNone = 0;
constexpr uint32_t kUp = plat::kPadUp;
constexpr uint32_t kDown = plat::kPadDown;
constexpr uint32_t kLeft = plat::kPadLeft;
constexpr uint32_t kRight = plat::kPadRight;
constexpr uint32_t kShot = plat::PadButton(1);         // Z
constexpr uint32_t kBeamerLeft = plat::PadButton(5);   // S
constexpr uint32_t kBeamerRight = plat::PadButton(6);  // D
constexpr uint32_t kBeam = kBeamerLeft | kBeamerRight;

constexpr int kRoleGunner = 1;
constexpr int kRoleBeamer = 2;
constexpr int32_t kPlanetLife = 6400;

class Scene : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::recording::Reset();
        settings::ResetKeySlots();
        input::ResetInput();
        input::SampleInput();
        input::ResetInput();
        entity::ClearRoutines();
        entity::SetBehaviour(kind::player, behaviour::UpdatePlayerUnit);
        entity::SetBehaviour(kind::shot, behaviour::UpdateShot);
        entity::SetDrawRoutine(behaviour::kDrawGunner, behaviour::DrawGunner);
        entity::ResetEntities();
        mathx::SeedRandom(0);
        gfx::ResetDrawQueue();
        game = entity::CreateEntity(100, 720, 20, 0, type::game);
        entity::SetGameEntityId(game);
        entity::Set(attr::hp, game, kPlanetLife);
        settings::VarSet(slot::gameState, settings::StateWaves);
    }
    void TearDown() override {
        entity::ClearRoutines();
        entity::SetGameEntityId(0);
    }

    // The units as the title menu makes them.
    int Gunner(int32_t x, int32_t y) {
        int id = entity::CreateEntity(x, y, 8, behaviour::kDrawGunner, type::gunner);
        entity::Set(attr::hp, id, behaviour::kGunnerHp);
        entity::Set(attr::radius, id, 16);
        entity::Set(attr::flags, id, flag::playerUnit | behaviour::kUnitTargetFlags);
        entity::LinkChild(id, game, kRoleGunner);
        return id;
    }
    int Beamer(int32_t x, int32_t y) {
        int id = entity::CreateEntity(x, y, 8, behaviour::kDrawGunner, type::beamer);
        entity::Set(attr::hp, id, behaviour::kBeamerHp);
        entity::Set(attr::flags, id, flag::playerUnit | behaviour::kUnitTargetFlags);
        entity::LinkChild(id, game, kRoleBeamer);
        return id;
    }
    // An enemy with no behaviour of its own: it only stands there and can be hit.
    static int Target(int32_t x, int32_t y, int32_t hp, int32_t radius = 16,
                      int32_t flags = flag::countsAsEnemy | flag::hitByClassB) {
        int id = entity::CreateEntity(x, y, 8, 0, type::drone);
        entity::Set(attr::hp, id, hp);
        entity::Set(attr::radius, id, radius);
        entity::Set(attr::flags, id, flags);
        return id;
    }

    // One frame as the main loop runs it, with these raw buttons held.
    static void Frame(uint32_t held = kNone) {
        plat::recording::SetPadState(plat::kInputKeyAndPad1, held);
        input::SampleInput();
        gfx::ResetDrawQueue();
        entity::UpdateEntities();
        entity::RunActions();
    }
    static void Frames(int n, uint32_t held = kNone) {
        for (int i = 0; i < n; ++i)
            Frame(held);
    }

    // Shots of a type now in the table, in list order.
    static std::vector<int> Shots(int32_t shotType) {
        std::vector<int> ids;
        for (int id = entity::Get(attr::next, entity::MarkerOf(kind::shot - 1));
             id != entity::MarkerOf(kind::shot); id = entity::Get(attr::next, id)) {
            if (entity::Get(attr::value, id) == shotType) ids.push_back(id);
        }
        return ids;
    }
    static int CountKind(int k) {
        int n = 0;
        for (int id = entity::Get(attr::next, entity::MarkerOf(k - 1)); id != entity::MarkerOf(k);
             id = entity::Get(attr::next, id)) {
            ++n;
        }
        return n;
    }

    // The commands pushed since the queue was last emptied, in push order.
    static std::vector<gfx::DrawCommand> Pushed() {
        std::vector<gfx::DrawCommand> out;
        for (int i = 0; i < gfx::DrawCommandCount(); ++i)
            out.push_back(gfx::drawQueue[gfx::kFirstCommand + i]);
        return out;
    }

    int game = 0;
};

}  // namespace units
