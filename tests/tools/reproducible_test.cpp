// SPDX-License-Identifier: MIT
// A second generator run, into a folder of its own, must give the build's files byte for byte.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/decode.h"
#include "window_icon.h"

namespace assets_test {
namespace {

// Reruns the asset generator through the shell and compares what it writes with the files the
// build already holds. Each Job supplies the command arguments for a given folder and the list of
// built files to expect, and the parameterised test runs one Job in a fresh temporary folder. Two
// further tests decode the window icon and the splash and probe the alpha of a few pixels.
int Generate(const std::string& args) {
    const std::string cmd = std::string(SKYVORDEN_ASSETGEN) + " " + args + " > /dev/null";
    return std::system(cmd.c_str());
}

struct Job {
    const char* name;
    // A function, because the folder's name is not known until the test has created it.
    std::string (*args)(const std::string& dir);  // the generator's arguments
    std::vector<std::string> (*outputs)();        // files it makes, as named in the build
};

std::vector<std::string> EffectNames() {
    std::vector<std::string> names;
    for (int n = 0; n < 32; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "se%02d.wav", n);
        names.push_back(AssetPath(name));
    }
    return names;
}

// The file name inside each command must equal the last part of the matching output path, since
// the test swaps only the folder. The space ending a literal such as "/splash.dat " separates the
// path from the font folder joined on after it.
const Job kJobs[] = {
    {"Sheet",
     [](const std::string& d) { return "sheet " + d + "/sv10000.png " SKYVORDEN_DEJAVU_DIR; },
     [] { return std::vector<std::string>{AssetPath("sv10000.png")}; }},
    {"Splash",
     [](const std::string& d) { return "splash " + d + "/splash.dat " SKYVORDEN_DEJAVU_DIR; },
     [] { return std::vector<std::string>{std::string(SKYVORDEN_DAT_DIR) + "/splash.dat"}; }},
    {"Effects", [](const std::string& d) { return "effects " + d; }, EffectNames},
    {"Track0", [](const std::string& d) { return "track 0 " + d + "/bgm00.ogg"; },
     [] { return std::vector<std::string>{AssetPath("bgm00.ogg")}; }},
    {"Track1", [](const std::string& d) { return "track 1 " + d + "/bgm01.ogg"; },
     [] { return std::vector<std::string>{AssetPath("bgm01.ogg")}; }},
    {"Icon", [](const std::string& d) { return "icon " + d; },
     [] {
         return std::vector<std::string>{std::string(SKYVORDEN_ICON_DIR) + "/window_icon.h",
                                         std::string(SKYVORDEN_ICON_DIR) + "/window_icon.cpp"};
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Job's namespace. Without
// it a Job would be printed as raw bytes, pointers included.
void PrintTo(const Job& job, std::ostream* os) {
    *os << job.name;
}

class Generator : public ::testing::TestWithParam<Job> {};

// Each kind of output separately, so that CTest can run them side by side.
TEST_P(Generator, GivesTheBuildsBytesAgainInAnotherFolder) {
    // mkdtemp overwrites the six X's in place, so the string must be writable and must end with
    // them.
    std::string dir = ::testing::TempDir() + "assetgen-XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    ASSERT_EQ(Generate(GetParam().args(dir)), 0);
    for (const std::string& built : GetParam().outputs()) {
        // Keeps the slash: a path ending in "/bgm00.ogg" gives "/bgm00.ogg", ready to append to
        // dir.
        const std::string name = built.substr(built.find_last_of('/'));
        const std::vector<uint8_t> bytes = ReadBytes(built);
        // ReadBytes returns an empty vector for a missing file, so without this check two missing
        // files would compare equal.
        ASSERT_FALSE(bytes.empty()) << built;
        EXPECT_EQ(bytes, ReadBytes(dir + name)) << name;
        // rmdir removes only an empty folder, so each output has to go first.
        std::remove((dir + name).c_str());
    }
    rmdir(dir.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, Generator, ::testing::ValuesIn(kJobs),
                         [](const ::testing::TestParamInfo<Job>& info) {
                             return std::string(info.param.name);
                         });

TEST(WindowIcon, IsARoundEmblemOnATransparentSquare) {
    Picture icon;
    ASSERT_TRUE(DecodePng(
        std::vector<uint8_t>(icon::kWindowIconPng, icon::kWindowIconPng + icon::kWindowIconPngSize),
        &icon));
    ASSERT_EQ(icon.w, 64);
    ASSERT_EQ(icon.h, 64);
    EXPECT_EQ(icon.At(32, 32)[3], 255);
    EXPECT_EQ(icon.At(0, 0)[3], 0);
    EXPECT_EQ(icon.At(63, 63)[3], 0);
}

TEST(Splash, HoldsTheLogoAndTheBannerWhereTheGameCutsThem) {
    Picture splash;
    ASSERT_TRUE(DecodePng(ReadBytes(std::string(SKYVORDEN_DAT_DIR) + "/splash.dat"), &splash));
    // Picture::At does no bounds check; these minimum sizes keep the probes below, down to row
    // 232, inside the image.
    ASSERT_GE(splash.w, 255);
    ASSERT_GE(splash.h, 255);
    EXPECT_EQ(splash.At(100, 100)[3], 255);  // the logo's centre
    EXPECT_EQ(splash.At(128, 232)[3], 255);  // the banner's centre
    EXPECT_EQ(splash.At(1, 1)[3], 0);        // the logo is round: its corners are clear
}

}  // namespace
}  // namespace assets_test
