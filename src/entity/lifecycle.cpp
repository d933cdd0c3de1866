// SPDX-License-Identifier: MIT
#include "entity/lifecycle.h"

#include <initializer_list>

#include "entity/actions.h"
#include "entity/attributes.h"
#include "entity/table.h"
#include "mathx/angle.h"
#include "mathx/random.h"

namespace entity {

namespace {

// Fills in what every creation shares and links the entity at the end of its kind's segment.
void InitialiseCurrent(int32_t layer, int32_t image, int32_t typeWord) {
    // AllocateSlot leaves its cursor on the slot it returns, so until this write makes the type
    // word non-zero a second allocation would hand out the same slot.
    SetCur(attr::type, typeWord);
    SetCur(attr::layer, layer);
    SetCur(attr::image, image);
    // All bits set is 0xFFFFFFFF: white at full alpha.
    SetCur(attr::colour, -1);
    SetCur(attr::scale, 1000);
    // Just before the marker is the end of the segment: type word 0x60000000 is kind 6, so the
    // entity goes in front of slot 9.
    InsertBefore(MarkerOf(kind::Of(typeWord)), Current());
}

}  // namespace

// id must not be linked already: its old links are overwritten, not unhooked.
void InsertBefore(int node, int id) {
    int p = Get(attr::prev, node);
    Set(attr::next, p, id);
    Set(attr::next, id, node);
    Set(attr::prev, id, p);
    Set(attr::prev, node, id);
}

void ResetEntities() {
    // Needed even on fresh memory: attributes from 4 up are stored masked, so a raw zero word need
    // not read as 0.
    for (int id = 0; id < slotCount; ++id)
        RemoveEntity(id);
    // Makes a two-node list whose ends point at themselves; the markers then go in before the
    // tail, giving 1, 3, 4 .. 10, 2.
    for (int id : {headSentinel, tailSentinel}) {
        Set(attr::type, id, type::marker);
        Set(attr::prev, id, headSentinel);
        Set(attr::next, id, tailSentinel);
    }
    for (int k = 0; k < kind::count; ++k) {
        Set(attr::type, MarkerOf(k), type::marker);
        InsertBefore(tailSentinel, MarkerOf(k));
    }
    SetAllocationCursor(4);
    SetAllocationSerial(0);
    SetCurrent(0);
    ResetActions();
}

int CreateEntity(int32_t x, int32_t y, int32_t layer, int32_t image, int32_t typeWord) {
    const int saved = Current();
    const int id = AllocateSlot();
    if (!IsEntity(id)) return -1;
    SetCurrent(id);
    SetPosCur(x, y);
    InitialiseCurrent(layer, image, typeWord);
    SetCurrent(saved);
    return id;
}

int CreateEffect(int32_t x, int32_t y, int32_t layer, int32_t image) {
    return CreateEntity(x, y, layer, image, type::effect);
}

int CreateMovingEntity(int32_t x, int32_t y, int32_t layer, int32_t image, int32_t heading,
                       int32_t speed, int32_t typeWord) {
    const int saved = Current();
    const int id = AllocateSlot();
    if (!IsEntity(id)) return -1;
    SetCurrent(id);
    // The update pass moves by vx and vy alone; the stored heading and speed do not bend the path
    // by themselves.
    const mathx::Vec2 v = mathx::PolarToXY(heading, speed);
    SetCur(attr::heading, heading);
    SetCur(attr::speed, speed);
    SetCur(attr::angle, heading);
    SetPosVelCur(x, y, v.x, v.y);
    InitialiseCurrent(layer, image, typeWord);
    SetCurrent(saved);
    return id;
}

int CreateMovingEffect(int32_t x, int32_t y, int32_t layer, int32_t image, int32_t heading,
                       int32_t speed) {
    return CreateMovingEntity(x, y, layer, image, heading, speed, type::effect);
}

void RemoveEntity(int id) {
    // A free slot has links of 0, so unhooking it would write into slot 0.
    if (Get(attr::type, id) > 0) {
        const int p = Get(attr::prev, id);
        const int n = Get(attr::next, id);
        Set(attr::next, p, n);
        Set(attr::prev, n, p);
    }
    ZeroSlot(id);
}

void KillEntity(int id) {
    // Bookings are aimed at a slot id, so they must not outlast the entity that holds it.
    DropActions(id);
    RemoveEntity(id);
}

void ClearKind(int k) {
    SKYVORDEN_CHECK(k >= 1 && k < kind::count);
    const int stop = MarkerOf(k);
    // Kind 3 walks from slot 5 to slot 6. Kind 0 is refused because MarkerOf(-1) is the tail.
    int node = MarkerOf(k - 1);
    for (int steps = 0; node != stop && steps < maxWalkSteps; ++steps) {
        // Read first, because removal zeroes the node's links.
        const int next = Get(attr::next, node);
        if (Get(attr::type, node) != type::marker && !(Get(attr::flags, node) & flag::persistent)) {
            // Leaves the entity's bookings in place; ClearPlayfield empties the action table
            // afterwards.
            RemoveEntity(node);
        }
        node = next;
    }
}

void ClearPlayfield() {
    for (int k : {kind::player, kind::enemy, kind::shot, kind::none5, kind::effect})
        ClearKind(k);
    ResetActions();
}

int LinkChild(int child, int parent, int role) {
    SKYVORDEN_CHECK(role >= 0 && role < attr::childRoles);
    Set(attr::child0 + role, parent, child);
    // A snapshot for GetChild to compare, so the child needs its final type word before it is
    // linked.
    Set(attr::childType0 + role, parent, Get(attr::type, child));
    Set(attr::parent, child, parent);
    Set(attr::parentSerial, child, Get(attr::serial, parent));
    return role;
}

int GetChild(int parent, int role) {
    SKYVORDEN_CHECK(role >= 0 && role < attr::childRoles);
    const int candidate = Get(attr::child0 + role, parent);
    // Both sides must agree: a removed child's parent reads 0, and a child linked elsewhere names
    // another parent.
    if (Get(attr::parent, candidate) == parent &&
        Get(attr::childType0 + role, parent) == Get(attr::type, candidate)) {
        return candidate;
    }
    return 0;
}

int GetParent(int child) {
    const int p = Get(attr::parent, child);
    // Each allocation stamps a new serial: a link made at serial 40 fails once the slot is
    // reissued at 95.
    return Get(attr::parentSerial, child) == Get(attr::serial, p) ? p : 0;
}

void UnlinkChild(int parent, int role) {
    // Going through GetChild keeps a stale link from wiping the parent fields of the slot's new
    // holder.
    const int child = GetChild(parent, role);
    if (!IsEntity(child)) return;
    Zero(attr::child0 + role, parent);
    Zero(attr::childType0 + role, parent);
    Zero(attr::parent, child);
    Zero(attr::parentSerial, child);
}

int SpawnSpark(int32_t x, int32_t y, int32_t layer, int32_t image, int32_t heading, int32_t speed,
               int32_t scale) {
    const int id = CreateMovingEntity(x, y, layer, image, heading, speed, type::effect);
    if (!IsEntity(id)) return -1;
    Set(attr::flags, id, flag::offscreenKill | flag::animated);
    Set(attr::scale, id, scale);
    Set(attr::angle, id, mathx::Random(mathx::fullTurn));
    // Alpha starts at 255, so eight steps of -32 (256 in all) take it to the clamp at 0 by the
    // kill at 16.
    ScheduleAction(id, ActAddAlpha, 8, 8, -32);
    ScheduleAction(id, ActKill, 16);
    return id;
}

void SpawnSparkBurst(int32_t x, int32_t y, int32_t layer, int32_t image, int count, int32_t speed) {
    for (int i = 0; i < count; ++i) {
        // Drawn for every spark, made or not, so a full table does not shift the stream.
        const int32_t s = 1000 + mathx::Random(1000);
        // Separate statements fix the order of the draws; C++ leaves the order of call arguments
        // open.
        const int32_t v = speed + mathx::Random(speed);
        const int32_t h = mathx::Random(mathx::fullTurn);
        SpawnSpark(x, y, layer, image, h, v, s);
    }
}

void SpawnSparkRing(int32_t x, int32_t y, int32_t layer, int32_t image, int count, int32_t speed) {
    // Guards the division below, and returns before a random number is used up.
    if (count <= 0) return;
    const int32_t base = mathx::Random(mathx::fullTurn);
    // Rounds down, so the last gap takes the remainder. Headings past a full turn are handed on
    // unreduced.
    const int32_t step = mathx::fullTurn / count;
    for (int i = 0; i < count; ++i)
        SpawnSpark(x, y, layer, image, base + i * step, speed, 1000);
}

}  // namespace entity
