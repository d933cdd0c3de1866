// SPDX-License-Identifier: MIT
#include "entity/queries.h"

#include "entity/attributes.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "mathx/angle.h"

namespace entity {

int HitTest(int32_t x, int32_t y, int32_t radius, int32_t mask, int k) {
    SKYVORDEN_CHECK(k >= 1 && k < kind::count);
    int result = -1;
    const int stop = MarkerOf(k);
    int node = MarkerOf(k - 1);  // its flags are 0, so it never matches
    for (int steps = 0; node != stop && steps < maxWalkSteps; ++steps) {
        if (Get(attr::flags, node) & mask) {
            const Pos3 p = GetPos3(node);
            // Wide enough that no radius overflows its square.
            const int64_t r = static_cast<int64_t>(radius) + Get(attr::radius, node);
            // Height lifts the target up the screen. The latest match wins.
            if (mathx::DistanceSquared(x, y, p.x, p.y - p.z) < r * r) result = node;
        }
        node = Get(attr::next, node);
    }
    return result;
}

int CountFlagged(int32_t mask) {
    int n = 0;
    int node = headSentinel;
    for (int steps = 0; node != tailSentinel && steps < maxWalkSteps; ++steps) {
        if (Get(attr::flags, node) & mask) ++n;
        node = Get(attr::next, node);
    }
    return n;
}

int32_t AngleBetween(int from, int to) {
    const Pos a = GetPos(from);
    const Pos b = GetPos(to);
    return mathx::AngleTo(a.x, a.y, b.x, b.y);
}

}  // namespace entity
