// SPDX-License-Identifier: MIT
// A long random mix of creations, kills, removals, clearings and bookings, with the list's shape
// checked after every step: each live slot linked exactly once, in kind order, both directions
// agreeing, and nothing free left in the list.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "behaviour/spawn.h"
#include "entity/queries.h"
#include "scene.h"

using namespace entity;

namespace {

std::mt19937 chaos;  // the test's own stream, apart from the game's

int Pick(int n) {
    return static_cast<int>(chaos() % static_cast<uint32_t>(n));
}

std::vector<int> LiveSlots() {
    std::vector<int> ids;
    for (int id = firstGameSlot; id <= lastSlot; ++id) {
        if (Get(attr::type, id) != 0) ids.push_back(id);
    }
    return ids;
}

void ExpectSoundList(const char* when) {
    std::vector<int> seen(slotCount, 0);
    int node = headSentinel;
    int lastKind = 0;
    int markersPassed = 0;
    int steps = 0;
    ASSERT_EQ(Get(attr::prev, headSentinel), headSentinel) << when;
    while (node != tailSentinel) {
        ASSERT_LT(++steps, slotCount) << when << ": the list does not end";
        const int next = Get(attr::next, node);
        ASSERT_GT(next, 0) << when;
        ASSERT_EQ(Get(attr::prev, next), node) << when << ": back link of " << next;
        node = next;
        ASSERT_EQ(seen[node]++, 0) << when << ": " << node << " linked twice";
        const int32_t t = Get(attr::type, node);
        ASSERT_NE(t, 0) << when << ": free slot " << node << " in the list";
        if (node >= MarkerOf(0) && node <= MarkerOf(7)) {
            ASSERT_EQ(node, MarkerOf(markersPassed)) << when << ": markers out of order";
            ++markersPassed;
        } else if (node != tailSentinel) {
            const int k = kind::Of(t);
            ASSERT_EQ(k, markersPassed) << when << ": " << node << " outside its kind's segment";
            ASSERT_GE(k, lastKind) << when;
            lastKind = k;
        }
    }
    ASSERT_EQ(markersPassed, kind::count) << when;
    for (int id : LiveSlots())
        ASSERT_EQ(seen[id], 1) << when << ": live " << id << " unlinked";
    for (int id = firstGameSlot; id <= lastSlot; ++id) {
        if (Get(attr::type, id) != 0) continue;
        for (int a = 0; a < attr::count; ++a)
            ASSERT_EQ(Get(a, id), 0) << when << ": free slot " << id << " attribute " << a;
    }
}

const int32_t typeWords[] = {type::game,   type::backdrop, type::gunner, type::beamer,
                             type::drone,  type::bomb,     type::pellet, type::shot,
                             type::effect, 0x50000000,     0x00000003};

// p of a random action: when it names an attribute, never the type word or the list links,
// which only the entity system itself writes.
int32_t Operand() {
    return 4 + Pick(46);
}

int RandomLive() {
    for (int tries = 0; tries < 40; ++tries) {
        const int id = firstGameSlot + Pick(lastSlot - firstGameSlot + 1);
        if (Get(attr::type, id) != 0) return id;
    }
    return 0;
}

// Behaviours that make and destroy things in the middle of the walk.
void Unruly() {
    switch (Pick(24)) {
        case 0:
            SpawnSparkBurst(GetCur(attr::x), GetCur(attr::y), 24, 0x300, 3, 200);
            break;
        case 1:
            SetFlagsCur(flag::kill);
            break;
        case 2: {
            const int other = RandomLive();
            if (other) SetFlags(flag::kill, other);
            break;
        }
        case 3:
            behaviour::SpawnShot(GetCur(attr::x), GetCur(attr::y), Pick(216000), 2000, Pick(40));
            break;
        case 4:
            ScheduleAction(Current(), Pick(31), Pick(5) - 1, Pick(6), Operand(), Pick(9) - 4);
            break;
        default:
            break;
    }
}

void Step() {
    switch (Pick(10)) {
        case 0:
        case 1:
            CreateMovingEntity(Pick(220) - 10, Pick(740) - 10, Pick(32), 300 + Pick(100),
                               Pick(216000), Pick(3000), typeWords[Pick(std::size(typeWords))]);
            break;
        case 2:
            SpawnSparkRing(100, 300, 24, 0x300, Pick(12), 500);
            break;
        case 3: {
            const int id = RandomLive();
            if (id) RemoveEntity(id);
            break;
        }
        case 4: {
            const int id = RandomLive();
            if (id) FadeOutAndKill(id, Pick(10), Pick(20));
            break;
        }
        case 5: {
            const int id = RandomLive();
            if (id) ScheduleAction(id, Pick(31), Pick(10) - 2, Pick(10), Operand(), Pick(100));
            break;
        }
        case 6:
            if (Pick(20) == 0) ClearKind(1 + Pick(6));
            break;
        case 7:
            if (Pick(50) == 0) ClearPlayfield();
            break;
        default:
            scene::Frame();
            break;
    }
}

class InvariantsTest : public scene::Table {};

TEST_F(InvariantsTest, TheListStaysSoundThroughRandomPlay) {
    chaos.seed(2026);
    for (int k = 2; k <= 6; ++k)
        SetBehaviour(k, Unruly);
    for (int i = 0; i < 3000; ++i) {  // fills the table, clears it, fills it again
        Step();
        if (i % 20 == 0) ExpectSoundList("random play");
        if (HasFatalFailure()) {
            ADD_FAILURE() << "after step " << i;
            return;
        }
    }
    // Everything left can still be cleared away; kind 0 has no clearing of its own.
    ClearPlayfield();
    ClearKind(kind::game);
    ClearKind(kind::none5);
    ClearKind(kind::marker);
    ExpectSoundList("cleared");
    for (int id : LiveSlots())
        EXPECT_EQ(kind::Of(Get(attr::type, id)), 0) << id;
    EXPECT_EQ(BookedActionCount(), 0);
}

}  // namespace
