// SPDX-License-Identifier: MIT
// Screenshots on a real disk through the headless platform: the folder is made when missing,
// the files land as userdata/svssMMDDnnn.bmp, and a day's thousand names are the limit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/screenshot.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "platform/video.h"
#include "screen/screen.h"
#include "support/bmp.h"

namespace {

namespace fs = std::filesystem;

class ShotFileTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        plat::SetGraphicsMode(screen::kWidth, screen::kHeight, 32, 60);
        started = plat::Init() == 0;
    }
    static void TearDownTestSuite() { plat::End(); }

    void SetUp() override {
        ASSERT_TRUE(started);
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        static const fs::path base = fs::current_path();
        dir = base / (std::string("shots-") + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
        today = plat::LocalDateTime();
    }

    // Today's name number n, as the platform's date gives it.
    std::string Name(int n) const {
        char name[40];
        std::snprintf(name, sizeof name, "userdata/svss%02d%02d%03d.bmp", today.month, today.day,
                      n);
        return name;
    }

    void Take(int count) {
        fs::create_directories("userdata");
        for (int n = 0; n < count; ++n)
            std::ofstream(Name(n)) << "x";
    }

    // A test that ran over midnight tells nothing.
    void SkipIfTheDayChanged() {
        plat::DateTime now = plat::LocalDateTime();
        if (now.day != today.day || now.month != today.month) GTEST_SKIP() << "midnight";
    }

    static bool started;
    fs::path dir;
    plat::DateTime today{};
};
bool ShotFileTest::started = false;

TEST_F(ShotFileTest, MakesTheFolderAndWritesABmpThere) {
    ASSERT_FALSE(fs::exists("userdata"));
    plat::DrawBox(0, 0, 200, 720, plat::MakeColour(255, 0, 0), true);
    EXPECT_TRUE(app::TakeScreenshot());
    SkipIfTheDayChanged();
    ASSERT_TRUE(fs::is_regular_file(Name(0)));
    // The back buffer as drawn, whole.
    pictures::Picture p;
    ASSERT_TRUE(pictures::ReadBmp(Name(0), &p));
    EXPECT_EQ(p.width, 200);
    EXPECT_EQ(p.height, 720);
    pictures::Rgb c = p.At(100, 700);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
}

TEST_F(ShotFileTest, TheLastFreeNameOfTheDayIsUsed) {
    Take(999);
    EXPECT_TRUE(app::TakeScreenshot());
    SkipIfTheDayChanged();
    EXPECT_TRUE(fs::is_regular_file(Name(999)));
}

TEST_F(ShotFileTest, AFullDayWritesNothing) {
    Take(1000);
    EXPECT_FALSE(app::TakeScreenshot());
    SkipIfTheDayChanged();
    int files = 0;
    for (const auto& e : fs::directory_iterator("userdata"))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1000);
}

}  // namespace
