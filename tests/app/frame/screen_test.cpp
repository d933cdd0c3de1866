// The playfield reaches 8 pixels past every edge of the screen; its border is inside.
#include "app/screen.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenTest, PlayfieldBoundsAreInclusive) {
    app::SetScreenSize(200, 720);
    struct Case {
        int x, y;
        bool outside;
    };
    const Case cases[] = {
        {0, 0, false},  {-8, 728, false}, {208, -8, false}, {100, 360, false},  {-9, 0, true},
        {0, 729, true}, {209, 0, true},   {0, -9, true},    {-100000, 0, true}, {0, 100000, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::IsOutsidePlayfield(c.x, c.y), c.outside) << c.x << ", " << c.y;
    }
    int w = 0;
    int h = 0;
    app::GetScreenSize(&w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 720);
}

}  // namespace
