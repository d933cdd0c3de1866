// SPDX-License-Identifier: MIT
#include "app/headless/table_check.h"

#include <string>

#include "entity/actions.h"
#include "entity/attributes.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "gfx/draw_queue.h"

namespace headless {
namespace {

using entity::Get;

std::string Slot(int id) {
    return "slot " + std::to_string(id);
}

// Walks the links from head to tail, then sweeps the slots by number, so that a slot the links
// miss still shows in the totals. The first fault found sets the message and ends the check.
bool CheckEntityList(std::string* error) {
    // Nodes reached after the head, the tail included.
    int listed = 0;
    int segment = 0;  // the kind whose entities stand before the next marker
    int node = entity::headSentinel;
    for (;;) {
        const int next = Get(attr::next, node);
        // Tested before next is used as a slot number in the reads below; a zeroed link fails here
        // too.
        if (next <= 0 || next >= entity::slotCount) {
            *error = Slot(node) + " links on to " + std::to_string(next) + ", outside the table";
            return false;
        }
        if (Get(attr::prev, next) != node) {
            *error = Slot(next) + " links back to " + std::to_string(Get(attr::prev, next)) +
                     ", not to " + Slot(node) + " before it";
            return false;
        }
        // A walk that repeats no slot cannot take more than slotCount steps, so a higher count
        // means a ring.
        if (++listed > entity::slotCount) {
            *error = "the update list runs round without reaching its tail";
            return false;
        }
        // Leaves after the tail is counted but before the type and kind tests, which are for the
        // nodes between the two sentinels.
        if (next == entity::tailSentinel) break;
        const int32_t t = Get(attr::type, next);
        if (t == 0) {
            *error = Slot(next) + " is on the update list but free";
            return false;
        }
        // Each marker closes its kind's stretch and opens the next: an entity of kind 2 must stand
        // after markers 0 and 1 and before marker 2.
        if (t == type::marker) {
            if (next != entity::MarkerOf(segment)) {
                *error = "the marker in " + Slot(next) + " stands where marker " +
                         std::to_string(entity::MarkerOf(segment)) + " belongs";
                return false;
            }
            ++segment;
        } else if (next < entity::firstGameSlot || next > entity::lastSlot) {
            *error = "an entity in " + Slot(next) + ", which is never handed out";
            return false;
        } else if (kind::Of(t) != segment) {
            *error = Slot(next) + " of kind " + std::to_string(kind::Of(t)) +
                     " stands among the entities of kind " + std::to_string(segment);
            return false;
        }
        node = next;
    }
    if (segment != kind::count) {
        *error = "the update list ends after " + std::to_string(segment) + " of its " +
                 std::to_string(kind::count) + " markers";
        return false;
    }
    // With three nodes between head and tail, listed is 4 and used must come to 5; a used slot
    // that no link reaches makes it 6.
    int used = 0;
    for (int id = 1; id < entity::slotCount; ++id) {
        if (Get(attr::type, id) != 0) {
            ++used;
            continue;
        }
        for (int a = 0; a < attr::count; ++a) {
            if (Get(a, id) != 0) {
                *error = "free " + Slot(id) + " holds " + std::to_string(Get(a, id)) +
                         " in attribute " + std::to_string(a);
                return false;
            }
        }
    }
    // The head is not counted by the walk, the tail is.
    if (used != listed + 1) {
        *error = std::to_string(used) + " slots are used but " + std::to_string(listed + 1) +
                 " are on the update list";
        return false;
    }
    // An id of 0 passes; any other must name a slot of type::game.
    const int game = entity::GameEntityId();
    if (game != 0 && Get(attr::type, game) != type::game) {
        *error = "the game entity's " + Slot(game) + " holds no game entity";
        return false;
    }
    return true;
}

// Follows every sub-list from its head record, whose index is the list's own number, until a link
// falls below kFirstCommand. The count is checked first because it bounds the indices followed.
bool CheckDrawQueue(std::string* error) {
    const int count = gfx::DrawCommandCount();
    if (count < 0 || count > gfx::kMaxDrawCommands) {
        *error = "the draw queue counts " + std::to_string(count) + " commands";
        return false;
    }
    const int32_t generation = static_cast<int32_t>(gfx::DrawQueueGeneration());
    // Runs on across all the lists, so a ring or a record met twice uses up the count and ends the
    // walk.
    int walked = 0;
    for (int s = 0; s < gfx::kSubListCount; ++s) {
        int prev = s;
        for (int i = gfx::drawQueue[s].next; i >= gfx::kFirstCommand; i = gfx::drawQueue[i].next) {
            // Must come before the record is read. With a count of 3, only kFirstCommand to
            // kFirstCommand + 2 pass, and a fourth step fails whatever its index.
            if (i >= gfx::kFirstCommand + count || ++walked > count) {
                *error = "draw list " + std::to_string(s) + " reaches record " + std::to_string(i) +
                         ", past this frame's commands";
                return false;
            }
            if (gfx::drawQueue[i].prev != prev || gfx::drawQueue[i].generation != generation) {
                *error = "draw record " + std::to_string(i) + " is linked or stamped wrong";
                return false;
            }
            prev = i;
        }
    }
    // The loop has already refused more steps than count, so a difference here means commands that
    // are on no list.
    if (walked != count) {
        *error =
            std::to_string(count) + " draw commands, " + std::to_string(walked) + " on the lists";
        return false;
    }
    return true;
}

}  // namespace

// Stops at the first table that fails, and leaves the error text alone when all pass.
bool CheckTables(std::string* error) {
    if (!CheckEntityList(error) || !CheckDrawQueue(error)) return false;
    if (const char* wrong = entity::CheckActionList()) {
        *error = wrong;
        return false;
    }
    return true;
}

}  // namespace headless
