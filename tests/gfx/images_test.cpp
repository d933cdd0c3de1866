// SPDX-License-Identifier: MIT
#include "gfx/images.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/splash.h"
#include "fixture.h"
#include "gfx/draw_queue.h"
#include "gfx/render.h"
#include "platform/video.h"

namespace {

using namespace gfx;
namespace rec = plat::recording;

struct Region {
    int x, y, w, h;
    bool operator==(const Region&) const = default;
};

// The sheet region a handle was derived from, or {-1, ...} when no derive made it.
Region DerivedRegion(long handle) {
    // Searches the call log, so it only knows derives made since the log was last cleared. The
    // handle >= 0 test keeps a table entry without a graphic, which is negative, from matching a
    // derive that failed.
    for (int k = 0; k < rec::CallCount(); ++k) {
        const rec::Call& c = rec::GetCall(k);
        if (c.op == rec::Op::DeriveGraphic && c.result == handle && handle >= 0) {
            return {static_cast<int>(c.arg[0]), static_cast<int>(c.arg[1]),
                    static_cast<int>(c.arg[2]), static_cast<int>(c.arg[3])};
        }
    }
    return {-1, -1, -1, -1};
}

struct RegionCase {
    int image;
    Region region;
};

class LoadedImage : public testing::TestWithParam<RegionCase> {
  protected:
    // Loads once per instantiation instead of once per case, as the cases only read. The call log
    // must be kept, because DerivedRegion finds the loading step's derives in it.
    static void SetUpTestSuite() { gfxtest::LoadTestGraphics(true, true); }
};

// Re-read from the sprite layout: whole cuts, cuts with their border left out, glyphs, and the
// numbers that only have the placeholder.
TEST_P(LoadedImage, IsCutFromItsRegionOfSheet0) {
    EXPECT_EQ(DerivedRegion(imageTable[GetParam().image]), GetParam().region)
        << "image " << GetParam().image;
}

// The region of image 0. Numbers without a cut of their own, such as 3, 2055 and 4095, share it.
constexpr Region kPlaceholder{4, 4, 8, 8};

// Image 4 shows a border left out: 1, 449, 254, 62 is the 256 x 64 area at 0, 448 less one pixel
// on each side. Image 1 is a whole cut and keeps its full 24 x 16.
INSTANTIATE_TEST_SUITE_P(
    Cuts, LoadedImage,
    testing::Values(RegionCase{0, kPlaceholder}, RegionCase{1, {104, 0, 24, 16}},
                    RegionCase{2, {36, 4, 8, 8}}, RegionCase{3, kPlaceholder},
                    RegionCase{4, {1, 449, 254, 62}}, RegionCase{5, {130, 65, 46, 46}},
                    RegionCase{896, {5, 325, 22, 22}}, RegionCase{903, {101, 357, 22, 22}},
                    RegionCase{904, {5, 421, 22, 22}}, RegionCase{911, {101, 453, 22, 22}},
                    RegionCase{914, {69, 261, 22, 22}}, RegionCase{916, {5, 293, 22, 22}},
                    RegionCase{2048, {1, 65, 30, 46}}, RegionCase{2051, {97, 65, 30, 46}},
                    RegionCase{2052, {1, 161, 30, 14}}, RegionCase{2053, {1, 177, 30, 14}},
                    RegionCase{2054, {129, 385, 62, 62}}, RegionCase{2055, kPlaceholder},
                    RegionCase{2057, {33, 113, 30, 46}}, RegionCase{2560, {225, 257, 30, 14}},
                    RegionCase{2562, {129, 321, 62, 62}}, RegionCase{2576, {193, 273, 14, 14}},
                    RegionCase{2581, {209, 289, 14, 14}}, RegionCase{2619, {241, 433, 14, 14}},
                    RegionCase{2620, kPlaceholder}, RegionCase{4095, kPlaceholder}),
    [](const testing::TestParamInfo<RegionCase>& info) {
        return "Image" + std::to_string(info.param.image);
    });

// Glyphs lie 16 to a row in 16 x 16 cells, less a one-pixel border. Image 575 is glyph 63 of the
// first block: column 15 gives x = 15 * 16 + 1 = 241 and row 3 gives y = 3 * 16 + 1 = 49. The
// second block starts again at 640 from y = 65, and the numbers between the blocks have only the
// placeholder.
INSTANTIATE_TEST_SUITE_P(
    Glyphs, LoadedImage,
    testing::Values(RegionCase{512, {1, 1, 14, 14}}, RegionCase{527, {241, 1, 14, 14}},
                    RegionCase{528, {1, 17, 14, 14}}, RegionCase{575, {241, 49, 14, 14}},
                    RegionCase{576, kPlaceholder}, RegionCase{639, kPlaceholder},
                    RegionCase{640, {1, 65, 14, 14}}, RegionCase{703, {241, 113, 14, 14}},
                    RegionCase{704, kPlaceholder}),
    [](const testing::TestParamInfo<RegionCase>& info) {
        return "Image" + std::to_string(info.param.image);
    });

TEST(LoadGraphics, LeavesLazyImagesUnloadedAndMakesTheCaptureImage) {
    gfxtest::LoadTestGraphics(true, true);
    for (int n : {4096, 4352, 6144, 6145, 8190})
        EXPECT_EQ(imageTable[n], kImageNotLoaded) << n;
    const rec::Call* make = rec::FindCall(rec::Op::MakeGraphic);
    // Stops the test before the pointer is used if no graphic was made.
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(make->arg[0], 200);
    EXPECT_EQ(make->arg[1], 720);
    EXPECT_EQ(imageTable[kImageCapture], make->result);
    EXPECT_GE(imageTable[kImageCapture], 0);
    EXPECT_EQ(rec::FindCall(rec::Op::SetTransparentColour)->arg[1], 255);
    for (const ClipRect& clip : layerClip) {
        EXPECT_EQ(clip.x2, 200);
        EXPECT_EQ(clip.y2, 720);
    }
}

TEST(LoadGraphics, WarmsUpInvisiblyAndEndsOnTheFadedSplashAndACapture) {
    gfxtest::LoadTestGraphics(true, true);
    EXPECT_EQ(app::splashFrameCounter, 180);
    EXPECT_GT(app::splashFadeOutCounter, 0);

    // The warm-up: sheet 0 and the capture image drawn at brightness 0, then wiped.
    int dark = -1;
    // Keeps the last match, so the offsets below are counted from the final time the brightness
    // was set to 0.
    for (int k = 0; k < rec::CallCount(); ++k) {
        const rec::Call& c = rec::GetCall(k);
        if (c.op == rec::Op::SetDrawBrightness && c.arg[0] == 0 && c.arg[1] == 0 && c.arg[2] == 0)
            dark = k;
    }
    ASSERT_GE(dark, 0);
    // The steps must follow each other without a gap: both graphics are drawn while the brightness
    // is 0, the screen is wiped, and only then does the brightness go back to 255. Restoring it
    // before the wipe would break the order checked here.
    const rec::Call& sheet = rec::GetCall(dark + 1);
    EXPECT_EQ(sheet.op, rec::Op::DrawGraphic);
    EXPECT_EQ(sheet.arg[2], sheetTable[0]);
    EXPECT_EQ(rec::GetCall(dark + 2).arg[2], imageTable[kImageCapture]);
    EXPECT_EQ(rec::GetCall(dark + 3).op, rec::Op::ClearDrawScreen);
    EXPECT_EQ(rec::GetCall(dark + 4).op, rec::Op::SetDrawBrightness);
    EXPECT_EQ(rec::GetCall(dark + 4).arg[0], 255);

    // The fixture ends with CaptureScreen, so its calls close the log: select the front buffer,
    // copy 200 x 720 pixels into the capture image, select the back buffer again. Without the last
    // step later drawing would go to the front buffer.
    int n = rec::CallCount();
    ASSERT_GE(n, 3);
    EXPECT_EQ(rec::GetCall(n - 3).op, rec::Op::SetDrawTarget);
    EXPECT_EQ(rec::GetCall(n - 3).arg[0], plat::kFrontBuffer);
    EXPECT_EQ(rec::GetCall(n - 2).op, rec::Op::CopyScreenToGraphic);
    EXPECT_EQ(rec::GetCall(n - 2).arg[2], 200);
    EXPECT_EQ(rec::GetCall(n - 2).arg[3], 720);
    EXPECT_EQ(rec::GetCall(n - 2).arg[4], imageTable[kImageCapture]);
    EXPECT_EQ(rec::GetCall(n - 1).arg[0], plat::kBackBuffer);
}

TEST(LoadGraphics, ClosedWindowDoesNotHoldUpTheSplash) {
    // The fixture's steps are written out here because the window has to be closed between the
    // reset and the loading, and LoadTestGraphics offers no point to do that.
    rec::Reset();
    app::ResetSplash();
    rec::SetImageFile(gfxtest::kSheet0, 512, 512);
    rec::SetWindowClosed(true);
    LoadGraphics(app::DrawSplashFrame);
    app::FinishSplash();
    // Fewer than 180 frames shows that the splash was cut short, while image 2 shows that loading
    // was still carried through.
    EXPECT_LT(app::splashFrameCounter, 180);
    EXPECT_GE(imageTable[2], 0);
}

TEST(LoadGraphics, WithoutSheet0NothingBelow4096HasAGraphicButLoadingFinishes) {
    gfxtest::LoadTestGraphics(false);
    EXPECT_EQ(sheetTable[0], -1);
    // The placeholder is itself cut from sheet 0, so without the sheet there is nothing to fall
    // back on and each of these entries stays negative.
    for (int n = 0; n < kFirstLazyImage; ++n)
        ASSERT_LT(imageTable[n], 0) << n;
    EXPECT_EQ(app::splashFrameCounter, 180);
}

struct FindCase {
    int image;
    int row;
};

class FindCutCase : public testing::TestWithParam<FindCase> {};

TEST_P(FindCutCase, FindsTheFirstRowForTheImage) {
    EXPECT_EQ(FindCut(GetParam().image), GetParam().row);
}

// Row 0 is also the answer for "not found", as with 3, 6146 and -1. The argument has to be a plain
// image number: with kCutWhole set, image 1 is no longer found although row 1 holds it.
INSTANTIATE_TEST_SUITE_P(Rows, FindCutCase,
                         testing::Values(FindCase{0, 0},  // in row 0, which reads as no row
                                         FindCase{1, 1}, FindCase{2, 2}, FindCase{3, 0},
                                         FindCase{4, 3}, FindCase{896, 5}, FindCase{2576, 42},
                                         FindCase{2619, 85}, FindCase{4352, 86}, FindCase{6145, 93},
                                         FindCase{6146, 0}, FindCase{kCutWhole | 1, 0},
                                         FindCase{8191, 0}, FindCase{-1, 0}),
                         [](const testing::TestParamInfo<FindCase>& info) {
                             // Named by position because test names may hold only letters, digits
                             // and underscores, which the minus sign of image -1 would violate.
                             return "Image" + std::to_string(info.index);
                         });

TEST(CutTable, Has94RowsOnSheet0InAscendingImageOrderThenTheEnd) {
    // The count includes the closing row: rows 0 to 93 are cuts and row 94 ends the table with a
    // negative sheet.
    ASSERT_EQ(cutTableRows, 95);
    EXPECT_LT(cutTable[94].sheet, 0);
    for (int row = 0; row < 94; ++row) {
        EXPECT_EQ(cutTable[row].sheet, 0);
        // The mask drops the top two bits, so image numbers are compared without flags stored
        // there. The order is strict, so no image has two rows.
        if (row > 0) {
            EXPECT_LT(cutTable[row - 1].image & 0x3FFFFFFF, cutTable[row].image & 0x3FFFFFFF);
        }
        // Every region lies on the 512 x 512 sheet.
        EXPECT_LE(cutTable[row].x + cutTable[row].width, 512) << row;
        EXPECT_LE(cutTable[row].y + cutTable[row].height, 512) << row;
    }
    EXPECT_EQ(cutTable[92].image, kCutWhole | 6144);
    EXPECT_EQ(cutTable[93].x, 256);
    EXPECT_EQ(cutTable[93].y, 256);
}

TEST(LoadCut, RowsOutsideTheTableOrAtItsEndAreRefused) {
    gfxtest::LoadTestGraphics();
    // The refused rows are one below the table, the closing row, the first one past it and one far
    // beyond. The count of derives below shows that they are turned away before the platform is
    // asked for anything.
    EXPECT_EQ(LoadCut(-1), -1);
    EXPECT_EQ(LoadCut(94), -1);
    EXPECT_EQ(LoadCut(95), -1);
    EXPECT_EQ(LoadCut(100000), -1);
    EXPECT_EQ(rec::CountCalls(rec::Op::DeriveGraphic), 0);
    EXPECT_EQ(LoadCut(FindCut(4353)), 0);  // the number of the sheet it came from
    EXPECT_EQ(DerivedRegion(imageTable[4353]), (Region{1, 193, 94, 62}));
}

TEST(LoadRequestedImages, LoadsRequestedLazyImagesOnly) {
    gfxtest::LoadTestGraphics();
    RequestImage(6144);
    RequestImage(4355);  // no cut of its own
    RequestImage(8180);  // beyond the loader's reach
    LoadRequestedImages();
    EXPECT_EQ(DerivedRegion(imageTable[6144]), (Region{256, 0, 256, 256}));
    // A request that cannot be met is left standing and is not turned into an error or the
    // placeholder.
    EXPECT_EQ(imageTable[4355], kImageRequested);
    EXPECT_EQ(imageTable[8180], kImageRequested);
    EXPECT_EQ(imageTable[6145], kImageNotLoaded);
    // Of the three requests only 6144 led to a derive; 6145 has a cut too, but nobody asked for
    // it.
    EXPECT_EQ(rec::CountCalls(rec::Op::DeriveGraphic), 1);
}

// A sheet that fails leaves the request standing; once the file is there the next pass loads it.
TEST(LoadRequestedImages, RetriesAfterTheSheetFailed) {
    gfxtest::LoadTestGraphics(false);
    RequestImage(4352);
    LoadRequestedImages();
    EXPECT_EQ(imageTable[4352], kImageRequested);
    // The failed sheet stays at -1, and the second pass below tries it again, so a failure is not
    // final.
    EXPECT_EQ(sheetTable[0], -1);
    rec::SetImageFile(gfxtest::kSheet0, 512, 512);
    LoadRequestedImages();
    EXPECT_GE(sheetTable[0], 0);
    EXPECT_EQ(DerivedRegion(imageTable[4352]), (Region{129, 265, 46, 54}));
}

struct AnimCase {
    uint32_t word;
    int32_t counter;
    uint32_t expected;
};

class AnimationStepping : public testing::TestWithParam<AnimCase> {
  protected:
    static void SetUpTestSuite() { gfxtest::LoadTestGraphics(); }
};

TEST_P(AnimationStepping, StepsOnPositiveMultiplesOfThePeriod) {
    EXPECT_EQ(AdvanceAnimation(GetParam().word, GetParam().counter), GetParam().expected);
}

constexpr uint32_t kM = kImageMirrored;

// The period of 896 is 4: counter 8 steps to 897, while 7, 0 and -4 leave the number alone, so
// being a multiple is not enough and the counter must be above zero. The bits above the number
// come through unchanged, as in 0xAB000000 | 910 becoming 0xAB000000 | 911.
INSTANTIATE_TEST_SUITE_P(
    Words, AnimationStepping,
    testing::Values(AnimCase{kM | 896, 8, kM | 897}, AnimCase{kM | 896, 7, kM | 896},
                    AnimCase{kM | 896, 0, kM | 896}, AnimCase{896, -4, 896},
                    AnimCase{0xFC000000u | 911, 4, 0xFC000000u | 911},
                    // The last step of a chain comes only at its huge period, into no image.
                    AnimCase{kM | 919, kPeriodNever, kM | 0},
                    AnimCase{0xAB000000u | 910, 12, 0xAB000000u | 911}, AnimCase{920, 4, 920},
                    AnimCase{5, 4, 5},
                    // Numbers beyond the table stay as they are.
                    AnimCase{8192, 4, 8192}, AnimCase{0xFFFFFF, 4, 0xFFFFFF}),
    [](const testing::TestParamInfo<AnimCase>& info) {
        // Named by position because several cases share a word, such as kM | 896, and test names
        // must be unique.
        return "Case" + std::to_string(info.index);
    });

TEST(AnimationChain, Chain1RunsFrom896To903OverFourFrameSteps) {
    gfxtest::LoadTestGraphics();
    uint32_t word = 896;
    for (int32_t age = 1; age <= 60; ++age) {
        // Each result is fed back in, so one missed or extra step would shift all that follow; the
        // assertion stops at the first difference.
        word = AdvanceAnimation(word, age);
        // Ages 1 to 3 stay at 896, age 4 gives 897 and age 27 gives 896 + 6 = 902. Age 28 reaches
        // 903, which then holds to the end although multiples of 4 keep coming.
        uint32_t expected = age < 28 ? 896 + age / 4 : 903;
        ASSERT_EQ(word, expected) << "age " << age;
    }
}

}  // namespace
