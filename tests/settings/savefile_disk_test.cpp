// The save file on a real disk, each case in a folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "settings/savefile.h"
#include "settings/varstore.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes() {
    std::ifstream in("skyvorden.sav", std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
}

void ClearStore() {
    for (uint32_t& w : settings::VarStore)
        w = 0;
}

// CTest runs these cases side by side, each in a process of its own; each gets a folder of its
// own so that none sees another's save file.
class SaveFileOnDiskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = old_ / (std::string("savefile-") +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }

  private:
    fs::path old_;
    fs::path dir_;
};

TEST_F(SaveFileOnDiskTest, AMissingFileIsMadeWithTheDefaults) {
    fs::remove("skyvorden.sav");
    ClearStore();
    EXPECT_EQ(settings::LoadSaveFile(), 256);
    EXPECT_EQ(Bytes().size(), 256u);
    EXPECT_EQ(settings::VarGet(settings::slot::effectVolume), 90);
}

TEST_F(SaveFileOnDiskTest, AReadOnlyFileIsLoadedAndReplacedByAWritableOne) {
    fs::remove("skyvorden.sav");
    settings::ResetVarsToDefaults();
    settings::VarSet(settings::slot::musicVolume, 12);
    settings::VarSet(settings::slot::keyShot, 0x800);
    ASSERT_EQ(settings::WriteSaveFile(), 256);
    std::vector<char> before = Bytes();
    fs::permissions("skyvorden.sav", fs::perms::owner_read | fs::perms::group_read);
    // A later clock reading, so the rewrite's seed differs.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));

    ClearStore();
    EXPECT_EQ(settings::LoadSaveFile(), 256);
    EXPECT_EQ(settings::VarGet(settings::slot::musicVolume), 12);
    EXPECT_EQ(settings::VarGet(settings::slot::keyShot), 0x800);
    std::vector<char> after = Bytes();
    EXPECT_EQ(after.size(), 256u);
    EXPECT_NE(after, before);
    EXPECT_NE(fs::status("skyvorden.sav").permissions() & fs::perms::owner_write, fs::perms::none);
    fs::remove("skyvorden.sav");
}

}  // namespace
