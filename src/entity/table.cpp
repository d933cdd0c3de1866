// SPDX-License-Identifier: MIT
#include "entity/table.h"

#include <cstdio>
#include <cstdlib>

namespace entity {

namespace detail {
int32_t table[attr::count * slotCount];
int current = 0;
int gameEntity = 0;
}  // namespace detail

namespace {
int cursor = 4;
int32_t serial = 0;
constexpr int32_t serialMask = 0x3FFFFFFF;
}  // namespace

void CheckFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: entity check failed: %s\n", file, line, condition);
    std::abort();
}

int AllocateSlot() {
    // The slot just below the start is left for the next call: a freed slot is reused only after
    // the scan has come round to it.
    const int start = cursor;
    bool firstPass = true;
    while (cursor < start - 1 || firstPass) {
        if (Get(attr::type, cursor) == 0) {
            Set(attr::serial, cursor, serial);
            serial = (serial + 1) & serialMask;
            return cursor;
        }
        if (++cursor > lastSlot) {
            cursor = firstSlot;
            firstPass = false;
        }
    }
    return -1;
}

void ZeroSlot(int id) {
    SKYVORDEN_CHECK(id >= 0 && id < slotCount);
    // A kill's cost: one store to a cache line of its own for each attribute. The masks step by
    // a constant, so the stores need nothing but an add between them, and unrolled they go out
    // about one a cycle.
    int32_t* word = &detail::table[id];
    for (int a = 0; a < 4; ++a)
        word[a * slotCount] = 0;
    const uint32_t step = static_cast<uint32_t>(id) * detail::maskMultiplier;
    uint32_t mask = detail::Mask(4, id);
#pragma GCC unroll 8
    for (int a = 4; a < attr::count; ++a) {
        word[a * slotCount] = static_cast<int32_t>(mask);
        mask += step;
    }
}

int AllocationCursor() {
    return cursor;
}
void SetAllocationCursor(int slot) {
    SKYVORDEN_CHECK(slot >= firstSlot && slot <= lastSlot);
    cursor = slot;
}
int32_t AllocationSerial() {
    return serial;
}
void SetAllocationSerial(int32_t value) {
    serial = value & serialMask;
}

}  // namespace entity
