// SPDX-License-Identifier: MIT
// The update list (ordered by kind, then by creation), creation and removal, clearing, parent/
// child links and the spark spawners.
#pragma once

#include <cstdint>

namespace entity {

constexpr int headSentinel = 1;
constexpr int tailSentinel = 2;
// Slots 3..10: the entities of kind k stand just before marker k + 3.
constexpr int MarkerOf(int k) {
    return k + 3;
}

// Clears all 2000 slots, builds the sentinels and markers, resets the allocator, the current
// entity and the action table. Once at start-up.
void ResetEntities();

// Links id into the update list just before node.
void InsertBefore(int node, int id);

// Each returns the new id or -1 when the table is full (nothing changed then). The current entity
// is the same on return as on entry, so a behaviour may create entities mid-update.
int CreateEntity(int32_t x, int32_t y, int32_t layer, int32_t image, int32_t typeWord);
int CreateEffect(int32_t x, int32_t y, int32_t layer, int32_t image);
// heading in angle units, speed in 1/256 pixel per frame.
int CreateMovingEntity(int32_t x, int32_t y, int32_t layer, int32_t image, int32_t heading,
                       int32_t speed, int32_t typeWord);
int CreateMovingEffect(int32_t x, int32_t y, int32_t layer, int32_t image, int32_t heading,
                       int32_t speed);

// Unlinks the entity (if its slot is used) and zeroes the slot. Behaviours never call these: they
// set flag::kill and the update pass removes the entity.
void RemoveEntity(int id);
// Drops the entity's scheduled actions, then removes it.
void KillEntity(int id);
// Removes every entity of kind k (1..7) that is not flag::persistent.
void ClearKind(int k);
// Kinds 2..6 and every scheduled action; at the start of every run.
void ClearPlayfield();

// Links are checked when read: a gone child or parent reads as 0.
int LinkChild(int child, int parent, int role);  // returns role
int GetChild(int parent, int role);
int GetParent(int child);
void UnlinkChild(int parent, int role);

// A short-lived spark: fades from frame 8 and dies at frame 16. Returns the id or -1.
int SpawnSpark(int32_t x, int32_t y, int32_t layer, int32_t image, int32_t heading, int32_t speed,
               int32_t scale);
// count sparks in random directions at speed..2*speed.
void SpawnSparkBurst(int32_t x, int32_t y, int32_t layer, int32_t image, int count, int32_t speed);
// count sparks evenly round a circle from a random start.
void SpawnSparkRing(int32_t x, int32_t y, int32_t layer, int32_t image, int count, int32_t speed);

}  // namespace entity
