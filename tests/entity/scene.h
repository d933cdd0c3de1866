// SPDX-License-Identifier: MIT
// A freshly reset entity table with no routines installed, and small helpers to read it back.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "behaviour/attributes.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "entity/update.h"
#include "mathx/random.h"

namespace scene {

class Table : public ::testing::Test {
  protected:
    void SetUp() override {
        entity::ClearRoutines();
        entity::SetPlaySoundHook(nullptr);
        entity::ResetEntities();
        entity::SetGameEntityId(0);
        mathx::SeedRandom(0);
    }
    void TearDown() override {
        entity::ClearRoutines();
        entity::SetPlaySoundHook(nullptr);
    }
};

// Ids from the head sentinel to the tail sentinel, both included.
inline std::vector<int> ListOrder() {
    std::vector<int> ids;
    int id = entity::headSentinel;
    for (int steps = 0; steps < 2100; ++steps) {
        ids.push_back(id);
        if (id == entity::tailSentinel) break;
        id = entity::Get(attr::next, id);
    }
    return ids;
}

// Ids of the game's own entities in list order, without sentinels and markers.
inline std::vector<int> Entities() {
    std::vector<int> ids;
    for (int id : ListOrder()) {
        if (entity::Get(attr::type, id) != type::marker) ids.push_back(id);
    }
    return ids;
}

// One frame of the entity system as the main loop runs it.
inline void Frame() {
    entity::UpdateEntities();
    entity::RunActions();
}

inline void Frames(int n) {
    for (int i = 0; i < n; ++i)
        Frame();
}

inline int Alpha(int id) {
    return entity::Get(attr::colour, id) & 0xFF;
}

// Uses every slot but `spare` (0 for none) by writing type words straight into the table.
inline void FillTableExcept(int spare) {
    for (int id = entity::firstGameSlot; id <= entity::lastSlot; ++id) {
        if (id != spare && entity::Get(attr::type, id) == 0)
            entity::Set(attr::type, id, type::effect);
    }
}

}  // namespace scene
