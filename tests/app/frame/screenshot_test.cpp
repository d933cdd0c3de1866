// SPDX-License-Identifier: MIT
// Screenshots: numbered by the date, the first free of a thousand names a day, into a folder
// made when missing, and true only when a file was written.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/screenshot.h"
#include "platform/recording.h"

namespace {

namespace rec = plat::recording;
using rec::Op;

// Drives app::TakeScreenshot against the recording platform, whose date, folders and plain files
// are set by the tests, then checks both the logged calls and the files left behind. SetUp empties
// the recording and adds the userdata folder, so a test starts with no shots on the disk. The date
// has to be set before the shot, because the name is built from it.
class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rec::Reset();
        rec::SetDirectory("userdata");
    }

    // A size of zero still counts as existing, since the tests plant empty files.
    static bool Exists(const char* path) { return rec::GetPlainFile(path, nullptr) >= 0; }
};

TEST_F(ScreenshotTest, NamesRunFromTheDateUpward) {
    struct Case {
        int month, day;
        int taken;  // shots already on the disk
        const char* name;
    };
    const Case cases[] = {
        {3, 5, 0, "userdata\\svss0305000.bmp"},    {3, 5, 1, "userdata\\svss0305001.bmp"},
        {3, 5, 17, "userdata\\svss0305017.bmp"},   {12, 31, 0, "userdata\\svss1231000.bmp"},
        {12, 31, 60, "userdata\\svss1231060.bmp"}, {1, 1, 0, "userdata\\svss0101000.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // FindCall returns the first save in the log, so without a fresh recording each later case
        // would be compared with the first case's name.
        SetUp();
        rec::SetDateTime({2026, c.month, c.day, 23, 59, 59});
        for (int n = 0; n < c.taken; ++n) {
            char name[40];
            // With 17 taken, numbers 000 to 016 are planted here and the shot must become 017.
            std::snprintf(name, sizeof name, "userdata\\svss%02d%02d%03d.bmp", c.month, c.day, n);
            rec::SetPlainFile(name, "", 0);
        }
        EXPECT_TRUE(app::TakeScreenshot());
        const rec::Call* save = rec::FindCall(Op::SaveScreenBmp);
        ASSERT_NE(save, nullptr);
        EXPECT_STREQ(save->text, c.name);
        EXPECT_EQ(save->arg[0], 0);
        EXPECT_EQ(save->arg[1], 0);
        EXPECT_EQ(save->arg[2], 200);
        EXPECT_EQ(save->arg[3], 720);
        EXPECT_TRUE(Exists(c.name));
    }
}

TEST_F(ScreenshotTest, AFreeNameIsTakenEvenBetweenUsedOnes) {
    rec::SetDateTime({2026, 6, 7, 0, 0, 0});
    rec::SetPlainFile("userdata\\svss0607000.bmp", "", 0);
    rec::SetPlainFile("userdata\\svss0607002.bmp", "", 0);
    EXPECT_TRUE(app::TakeScreenshot());
    // The first shot fills the gap at 001; the second then finds 000 to 002 used and goes on to
    // 003.
    EXPECT_TRUE(Exists("userdata\\svss0607001.bmp"));
    EXPECT_TRUE(app::TakeScreenshot());
    EXPECT_TRUE(Exists("userdata\\svss0607003.bmp"));
}

TEST_F(ScreenshotTest, TheFolderIsMadeWhenMissing) {
    rec::Reset();  // no userdata folder
    rec::SetDateTime({2026, 3, 5, 0, 0, 0});
    EXPECT_TRUE(app::TakeScreenshot());
    const rec::Call* mk = rec::FindCall(Op::MakeDirectory);
    ASSERT_NE(mk, nullptr);
    EXPECT_STREQ(mk->text, "userdata");
    // Both pointers lead into the same call log, so their distance from call 0 is their position:
    // the folder must be made before the picture is saved.
    EXPECT_LT(mk - &rec::GetCall(0), rec::FindCall(Op::SaveScreenBmp) - &rec::GetCall(0));
    EXPECT_TRUE(Exists("userdata\\svss0305000.bmp"));
}

TEST_F(ScreenshotTest, AFailedWriteIsNotASuccess) {
    rec::SetDateTime({2026, 3, 5, 0, 0, 0});
    // The folder exists and the name is free, so only the write itself can fail here.
    rec::SetPlainWritesFail(true);
    EXPECT_FALSE(app::TakeScreenshot());
    EXPECT_FALSE(Exists("userdata\\svss0305000.bmp"));
}

}  // namespace
