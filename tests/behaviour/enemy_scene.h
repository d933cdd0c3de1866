// SPDX-License-Identifier: MIT
// A cleared table with the enemies' behaviour and drawing, a game entity (the planet) in the waves
// state and, on request, the player's units and enemies: the stage for enemy and pattern scenes.
// The wave schedule itself does not run here, so nothing comes in that a test did not make.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "behaviour/attributes.h"
#include "behaviour/draw.h"
#include "behaviour/enemies.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "entity/update.h"
#include "gfx/draw_queue.h"
#include "screen/layers.h"
#include "settings/game_state.h"
#include "settings/varstore.h"

namespace scene {

class Enemies : public ::testing::Test {
  protected:
    void SetUp() override {
        entity::ClearRoutines();
        entity::SetBehaviour(kind::enemy, behaviour::UpdateEnemy);
        entity::SetDrawRoutine(behaviour::kDrawMothership, behaviour::DrawMothership);
        entity::ResetEntities();
        gfx::ResetDrawQueue();
        game = entity::CreateEntity(0, 0, screen::layer::hud, 0, type::game);
        ASSERT_GT(game, 0);
        entity::SetGameEntityId(game);
        entity::SetPos(100, 720, game);
        settings::VarSet(slot::gameState, settings::StateWaves);
        entity::Set(attr::hp, game, 6400);
        SetLevel(0);
    }
    void TearDown() override {
        entity::ClearRoutines();
        settings::VarSet(slot::gameState, 0);
    }

    void SetLevel(int32_t level, int32_t wave = 1) {
        entity::Set(attr::waveLevel, game, level);
        entity::Set(attr::waveIndex, game, wave);
    }

    // Flies in from the top centre as the wave schedule sends it.
    int Mothership(int32_t typeWord, int32_t row = 0) {
        int id = behaviour::SpawnEnemy(100, 0, 54000, 4096, typeWord);
        EXPECT_GT(id, 0);
        entity::Set(attr::hoverRow, id, row);
        return id;
    }

    // Already settled on its line at the middle of the screen, in `pattern` from its first frame.
    int SettledMothership(int32_t typeWord, int pattern = 0, int32_t row = 0) {
        int id = behaviour::SpawnEnemy(100, 80 + 120 * row, 0, 0, typeWord);
        EXPECT_GT(id, 0);
        entity::Set(attr::hoverRow, id, row);
        entity::Set(attr::pattern, id, pattern);
        return id;
    }

    // A unit the hit tests can find; it does nothing itself.
    int Unit(int32_t typeWord, int32_t x, int32_t y, int roleOnGame) {
        int id = entity::CreateEntity(x, y, 8, 8, typeWord);
        EXPECT_GT(id, 0);
        entity::Set(attr::flags, id, flag::playerUnit | flag::hitByClassA | flag::hitByClassB);
        entity::Set(attr::hp, id, typeWord == type::gunner ? 900 : 10);
        if (typeWord == type::gunner) entity::Set(attr::radius, id, 16);
        entity::LinkChild(id, game, roleOnGame);
        return id;
    }

    // One frame as the frame loop runs it, with a fresh draw queue.
    static void Frame() {
        gfx::ResetDrawQueue();
        entity::UpdateEntities();
        entity::RunActions();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    int game = 0;
};

// Live entities of this type word made at or after the given allocation serial.
inline int CountMadeSince(int32_t typeWord, int32_t serial) {
    int n = 0;
    for (int id = entity::firstGameSlot; id <= entity::lastSlot; ++id) {
        if (entity::Get(attr::type, id) == typeWord && entity::Get(attr::serial, id) >= serial) ++n;
    }
    return n;
}

inline int CountLive(int32_t typeWord) {
    return CountMadeSince(typeWord, 0);
}

// Commands in sub-list s (layer L normal is 2L, additive 2L + 1).
inline int CountInSubList(int s) {
    int n = 0;
    for (int i = gfx::drawQueue[s].next; gfx::drawQueue[i].kind != gfx::kCmdLayerHead;
         i = gfx::drawQueue[i].next) {
        ++n;
    }
    return n;
}

}  // namespace scene
