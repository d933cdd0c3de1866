// SPDX-License-Identifier: MIT
// A mothership's way down to its hover line: overshoot, braking, and holding the line.
#include "behaviour/hover.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "enemy_scene.h"

namespace {

using HoverTest = scene::Enemies;

TEST_F(HoverTest, EachRowOvershootsItsLineOnceAndSettlesOnIt) {
    struct Case {
        int row;
        int peak;
        int peakUpdate;  // the update that first reaches the peak
        int lastStray;   // the last update more than a pixel off its line
    };
    const Case cases[] = {
        {0, 215, 21, 155},
        {1, 327, 28, 154},
        {2, 455, 36, 170},
        {3, 567, 43, 169},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SetUp();
        // The game over keeps it idle, so nothing but the hover moves it.
        settings::VarSet(slot::gameState, settings::StateGameOver);
        int ship = Mothership(type::mothership1, c.row);
        const int line = behaviour::HoverLine(c.row);
        int peak = 0;
        int peakAt = 0;
        int lastStray = 0;
        for (int update = 1; update <= 600; ++update) {
            Frame();
            const int y = entity::Get(attr::y, ship);
            if (y > peak) {
                peak = y;
                peakAt = update;
            }
            if (std::abs(y - line) > 1) lastStray = update;
        }
        EXPECT_EQ(peak, c.peak);
        EXPECT_EQ(peakAt, c.peakUpdate);
        EXPECT_EQ(lastStray, c.lastStray);
        EXPECT_EQ(entity::Get(attr::x, ship), 100);
    }
}

}  // namespace
