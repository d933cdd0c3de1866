// The save file on a real disk, through the SDL backend's plain files, in the test's own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "app/varstore.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole save file, found relative to the working directory. A file that cannot be opened
// gives an empty vector, so the size checks fail.
std::vector<char> Bytes() {
    std::ifstream in("skyvorden.sav", std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
}

// Zeroes the variables in memory, so a value seen after a load must have come from that load and
// not from an earlier write or test.
void ClearStore() {
    for (uint32_t& w : app::VarStore)
        w = 0;
}

TEST(SaveFileOnDiskTest, AMissingFileIsMadeWithTheDefaults) {
    fs::remove("skyvorden.sav");
    ClearStore();
    EXPECT_EQ(app::LoadSaveFile(), 256);
    EXPECT_EQ(Bytes().size(), 256u);
    EXPECT_EQ(app::VarGet(app::slot::effectVolume), 90);
}

TEST(SaveFileOnDiskTest, AReadOnlyFileIsLoadedAndReplacedByAWritableOne) {
    fs::remove("skyvorden.sav");
    app::ResetVarsToDefaults();
    app::VarSet(app::slot::musicVolume, 12);
    app::VarSet(app::slot::keyShot, 0x800);
    ASSERT_EQ(app::WriteSaveFile(), 256);
    std::vector<char> before = Bytes();
    // Replaces the whole permission set, which leaves the owner without write access until the
    // load below.
    fs::permissions("skyvorden.sav", fs::perms::owner_read | fs::perms::group_read);
    // A later clock reading, so the rewrite's seed differs.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));

    ClearStore();
    EXPECT_EQ(app::LoadSaveFile(), 256);
    EXPECT_EQ(app::VarGet(app::slot::musicVolume), 12);
    EXPECT_EQ(app::VarGet(app::slot::keyShot), 0x800);
    std::vector<char> after = Bytes();
    EXPECT_EQ(after.size(), 256u);
    // The variables are unchanged, so it is the new seed that makes the bytes differ and shows the
    // file was written again.
    EXPECT_NE(after, before);
    EXPECT_NE(fs::status("skyvorden.sav").permissions() & fs::perms::owner_write, fs::perms::none);
    fs::remove("skyvorden.sav");
}

}  // namespace
