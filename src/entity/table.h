// SPDX-License-Identifier: MIT
// The entity table: 2000 slots of 128 masked 32-bit attributes, the slot allocator, the three
// accessor families (by id, on the current entity, on the game entity) and the two registers.
#pragma once

#include <cstdint>

#include "entity/attributes.h"
#include "entity/check.h"

namespace entity {

constexpr int slotCount = 2000;
// A walk along the update list ends after this many steps, so a list that has gone wrong still
// ends: one step more than a list of every slot takes.
constexpr int maxWalkSteps = slotCount + 1;
constexpr int firstSlot = 3;    // the allocator's scan runs over 3..1997
constexpr int lastSlot = 1997;  // 1998 and 1999 are never handed out
constexpr int firstGameSlot = 11;

// The one test for "no entity": HitTest, AllocateSlot and the Create and Spawn operations give
// -1 for it, GetChild and GetParent 0, and a link or lock that holds nobody holds 0.
constexpr bool IsEntity(int id) {
    return id > 0;
}

namespace detail {

// Attribute-major: attribute a of entity id is element a * slotCount + id.
extern int32_t table[attr::count * slotCount];
extern int current;
extern int gameEntity;

// Any odd constant spreads the mask over all bits; nothing outside the process sees it.
constexpr uint32_t maskMultiplier = 0x9E3779B1u;

inline uint32_t Mask(int a, int id) {
    return a < 4 ? 0u : static_cast<uint32_t>(a) * static_cast<uint32_t>(id) * maskMultiplier;
}

inline int32_t& Word(int a, int id) {
    SKYVORDEN_CHECK(a >= 0 && a < attr::count);
    SKYVORDEN_CHECK(id >= 0 && id < slotCount);
    return table[a * slotCount + id];
}

}  // namespace detail

struct Pos {
    int32_t x, y;
};
struct Pos3 {
    int32_t x, y, z;
};
struct PosVel {
    int32_t x, y, vx, vy;
};

// By id.
inline int32_t Get(int a, int id) {
    return static_cast<int32_t>(static_cast<uint32_t>(detail::Word(a, id)) ^ detail::Mask(a, id));
}
inline void Set(int a, int id, int32_t v) {
    detail::Word(a, id) = static_cast<int32_t>(static_cast<uint32_t>(v) ^ detail::Mask(a, id));
}
inline void Zero(int a, int id) {
    Set(a, id, 0);
}
inline void DecToZero(int a, int id) {
    int32_t v = Get(a, id);
    if (v > 0) Set(a, id, v - 1);
}
inline void SetFlags(int32_t bits, int id) {
    Set(attr::flags, id, Get(attr::flags, id) | bits);
}
inline Pos GetPos(int id) {
    return {Get(attr::x, id), Get(attr::y, id)};
}
inline Pos3 GetPos3(int id) {
    return {Get(attr::x, id), Get(attr::y, id), Get(attr::z, id)};
}
// Also sets the fine position, 256 per pixel.
inline void SetPos(int32_t x, int32_t y, int id) {
    Set(attr::x, id, x);
    Set(attr::y, id, y);
    Set(attr::fx, id, static_cast<int32_t>(static_cast<uint32_t>(x) * 256u));
    Set(attr::fy, id, static_cast<int32_t>(static_cast<uint32_t>(y) * 256u));
}

// The current entity. Not a stack: whoever changes it while it is in use saves and restores it.
inline void SetCurrent(int id) {
    SKYVORDEN_CHECK(id >= 0 && id < slotCount);
    detail::current = id;
}
inline int Current() {
    return detail::current;
}

inline int32_t GetCur(int a) {
    return Get(a, detail::current);
}
inline void SetCur(int a, int32_t v) {
    Set(a, detail::current, v);
}
inline void ZeroCur(int a) {
    Set(a, detail::current, 0);
}
inline void AddCur(int a, int32_t d) {
    Set(a, detail::current,
        static_cast<int32_t>(static_cast<uint32_t>(Get(a, detail::current)) +
                             static_cast<uint32_t>(d)));
}
inline void IncCur(int a) {
    AddCur(a, 1);
}
inline void DecToZeroCur(int a) {
    DecToZero(a, detail::current);
}
inline void SetFlagsCur(int32_t bits) {
    SetFlags(bits, detail::current);
}
// Leaves the flags alone unless at least one of the bits is set.
inline void ClearFlagsCur(int32_t bits) {
    int32_t f = GetCur(attr::flags);
    if (f & bits) SetCur(attr::flags, f & ~bits);
}
inline Pos GetPosCur() {
    return GetPos(detail::current);
}
inline Pos3 GetPos3Cur() {
    return GetPos3(detail::current);
}
inline PosVel GetPosVelCur() {
    int id = detail::current;
    return {Get(attr::x, id), Get(attr::y, id), Get(attr::vx, id), Get(attr::vy, id)};
}
inline void SetPosCur(int32_t x, int32_t y) {
    SetPos(x, y, detail::current);
}
inline void SetPosVelCur(int32_t x, int32_t y, int32_t vx, int32_t vy) {
    SetPos(x, y, detail::current);
    SetCur(attr::vx, vx);
    SetCur(attr::vy, vy);
}

// The run's game entity: 0 before the first run, -1 after a failed creation. The run set-up
// writes it.
inline int GameEntityId() {
    return detail::gameEntity;
}
inline void SetGameEntityId(int id) {
    detail::gameEntity = id;
}

inline int32_t GetGame(int a) {
    return Get(a, detail::gameEntity);
}
inline void SetGame(int a, int32_t v) {
    Set(a, detail::gameEntity, v);
}
inline void AddGame(int a, int32_t d) {
    Set(a, detail::gameEntity,
        static_cast<int32_t>(static_cast<uint32_t>(Get(a, detail::gameEntity)) +
                             static_cast<uint32_t>(d)));
}
inline void IncGame(int a) {
    AddGame(a, 1);
}
inline void DecToZeroGame(int a) {
    DecToZero(a, detail::gameEntity);
}

// Hands out a free slot (type word 0) with its serial stamped, or -1 when none is free. The
// caller fills in the type word and links it.
int AllocateSlot();

// Every attribute of the slot to 0.
void ZeroSlot(int id);

// The allocator's registers, for the table reset and for tests that need a given state.
int AllocationCursor();
void SetAllocationCursor(int slot);
int32_t AllocationSerial();
void SetAllocationSerial(int32_t serial);

// The word as stored, mask and all; only tests look at it.
inline int32_t StoredWord(int a, int id) {
    return detail::Word(a, id);
}

}  // namespace entity
