// SPDX-License-Identifier: MIT
// The playfield reaches 8 pixels past every edge of the screen; its border is inside.
#include "screen/screen.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenTest, PlayfieldBoundsAreInclusive) {
    struct Case {
        int x, y;
        bool outside;
    };
    const Case cases[] = {
        {0, 0, false},  {-8, 728, false}, {208, -8, false}, {100, 360, false},  {-9, 0, true},
        {0, 729, true}, {209, 0, true},   {0, -9, true},    {-100000, 0, true}, {0, 100000, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screen::IsOutsidePlayfield(c.x, c.y), c.outside) << c.x << ", " << c.y;
    }
}

}  // namespace
