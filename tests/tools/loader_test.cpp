// SPDX-License-Identifier: MIT
// The game's own image loader sees the sheet and the splash exactly as drawn: nothing is lost
// to the key colour, no colour is shifted by a gamma or colour-space chunk.
#include <gtest/gtest.h>

#include <string>

#include "platform/image_decode.h"
#include "tools/decode.h"

namespace assets_test {
namespace {

TEST(Loader, TakesEveryPixelAsDrawn) {
    for (const std::string& path :
         {AssetPath("sv10000.png"), std::string(SKYVORDEN_DAT_DIR) + "/splash.dat"}) {
        SCOPED_TRACE(path);
        const std::vector<uint8_t> bytes = ReadBytes(path);
        Picture expected;
        ASSERT_TRUE(DecodePng(bytes, &expected));
        plat::image::Rgba loaded;
        ASSERT_TRUE(plat::image::Decode(bytes.data(), bytes.size(), &loaded));
        plat::image::KeyOut(&loaded, 0, 255, 0, 0);  // as the game does for every graphic
        ASSERT_EQ(loaded.width, expected.w);
        ASSERT_EQ(loaded.height, expected.h);
        EXPECT_TRUE(loaded.pixels == expected.rgba);
    }
}

}  // namespace
}  // namespace assets_test
