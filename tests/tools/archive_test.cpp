// SPDX-License-Identifier: MIT
// The packed archive the game reads holds every asset exactly as the generator wrote it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "tools/decode.h"

namespace assets_test {
namespace {

TEST(Archive, HoldsEverySheetAndSoundAsGenerated) {
    const std::string archive = std::string(SKYVORDEN_DAT_DIR) + "/svdat.dat";
    std::vector<std::string> names = {"sv10000.png", "bgm00.ogg", "bgm01.ogg"};
    for (int n = 0; n < 32; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "se%02d.wav", n);
        names.push_back(name);
    }
    for (const std::string& name : names) {
        std::vector<uint8_t> member;
        ASSERT_TRUE(plat::archive::ReadMember(archive.c_str(), name.c_str(), SKYVORDEN_ARCHIVE_KEY,
                                              &member))
            << name;
        EXPECT_EQ(member, ReadBytes(AssetPath(name))) << name;
    }
}

}  // namespace
}  // namespace assets_test
