// SPDX-License-Identifier: MIT
// What the picture tests call white, dark, pale yellow and bright, one definition for all of them,
// and the reading of a picture the headless platform left.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/bmp.h"

namespace pictures {

// The splash's background, the flash, the game over's words.
inline bool White(Rgb c) {
    return c.r > 240 && c.g > 240 && c.b > 240;
}
// The night sky behind the title and the waves.
inline bool Dark(Rgb c) {
    return c.r < 90 && c.g < 90 && c.b < 110;
}
// The headlines' colour (game::kColourHeadline) as the font shades it.
inline bool PaleYellow(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b < 190 && c.b > 60;
}
// A spark, a flash, a lit sprite.
inline bool Bright(Rgb c) {
    return c.r + c.g + c.b > 450;
}

// `name`.bmp as the headless platform saved it: the whole 200 x 720 screen.
inline Picture Load(const char* name) {
    Picture p;
    EXPECT_TRUE(ReadBmp(std::string(name) + ".bmp", &p)) << name;
    EXPECT_EQ(p.width, 200);
    EXPECT_EQ(p.height, 720);
    return p;
}

}  // namespace pictures
