// SPDX-License-Identifier: MIT
// The splash keeps moving while the program loads: one frame per 16 ms at most, a background
// that fades in, a turning logo that grows as it fades out.
#include "app/splash.h"

#include <gtest/gtest.h>

#include "platform/recording.h"
#include "platform/system.h"
#include "platform/video.h"

namespace {

namespace rec = plat::recording;
using rec::Op;

// Checks the splash through the calls it leaves in the recording: two pieces cut from one image at
// loading, then the box, logo, banner and flip of a drawn frame. The tests steer the drawing
// through the clock and two counters they write directly, splashFrameCounter for the fade in and
// the turning, splashFadeOutCounter for the fade out. The counters and the last splash time
// outlive a test, so ResetSplash runs before each one.
constexpr const char* kSplashPath = "dat\\splash.dat";

class SplashTest : public ::testing::Test {
  protected:
    // The order matters: the image has to be registered before LoadSplash asks for it, and the
    // handles have to be read before the log is cleared. The logo is the first piece cut and the
    // banner the second. Clearing last leaves the tests only their own drawing calls to count.
    void SetUp() override {
        rec::Reset();
        app::ResetSplash();
        rec::SetImageFile(kSplashPath, 256, 256);
        app::LoadSplash();
        logo = static_cast<int>(rec::FindCall(Op::DeriveGraphic, 0)->result);
        banner = static_cast<int>(rec::FindCall(Op::DeriveGraphic, 1)->result);
        rec::ClearCalls();
    }

    // One splash frame at a clock well past the last one.
    void DrawAt(uint32_t ms) {
        rec::SetClockMs(ms);
        app::DrawSplashFrame();
    }

    int logo = -1;
    int banner = -1;
};

TEST_F(SplashTest, CutsLogoAndBannerFromTheSplashImage) {
    // SetUp has already cleared its loading calls from the log, so the loading is repeated here to
    // have them to look at.
    rec::Reset();
    app::ResetSplash();
    rec::SetImageFile(kSplashPath, 256, 256);
    app::LoadSplash();

    const rec::Call* load = rec::FindCall(Op::LoadGraphic);
    ASSERT_NE(load, nullptr);
    EXPECT_STREQ(load->text, kSplashPath);
    ASSERT_EQ(rec::CountCalls(Op::DeriveGraphic), 2);
    const rec::Call* cutLogo = rec::FindCall(Op::DeriveGraphic, 0);
    const rec::Call* cutBanner = rec::FindCall(Op::DeriveGraphic, 1);
    // Each row is x, y, width, height and the handle of the loaded image. Both pieces stay inside
    // the 256 by 256 picture: the banner covers columns 1 to 254 and rows 209 to 254.
    int64_t logoRect[] = {1, 1, 198, 198, load->result};
    int64_t bannerRect[] = {1, 209, 254, 46, load->result};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cutLogo->arg[i], logoRect[i]) << i;
        EXPECT_EQ(cutBanner->arg[i], bannerRect[i]) << i;
    }
}

TEST_F(SplashTest, DrawsAtMostOneFramePer16Ms) {
    struct Step {
        uint32_t ms;
        bool drawn;
    };
    // The last splash time starts at 0, so a clock still under 16 draws nothing.
    const Step steps[] = {{5, false},  {16, true},  {31, false},  {32, true}, {32, false},
                          {47, false}, {100, true}, {115, false}, {116, true}};
    // The wait counts from the last drawn frame, not from a fixed grid: after the frame at 100,
    // 115 is refused and 116 drawn. A refused call does not restart the wait, so 32 draws although
    // 31 was refused.
    int frames = 0;
    for (const Step& s : steps) {
        // The log is not cleared between steps, so each step compares the counts before and after
        // its own call.
        int flipsBefore = rec::CountCalls(Op::Flip);
        int boxesBefore = rec::CountCalls(Op::DrawBox);
        DrawAt(s.ms);
        if (s.drawn) ++frames;
        EXPECT_EQ(rec::CountCalls(Op::Flip) - flipsBefore, s.drawn ? 1 : 0) << "at " << s.ms;
        EXPECT_EQ(rec::CountCalls(Op::DrawBox) - boxesBefore, s.drawn ? 1 : 0) << "at " << s.ms;
        EXPECT_EQ(app::splashFrameCounter, frames) << "at " << s.ms;
    }
}

TEST_F(SplashTest, BackgroundFadesFromBlackToWhiteOver32Frames) {
    struct Case {
        int counter;
        int grey;
    };
    // The grey is 8 times the counter, capped at 255: 31 gives 248, while 32 would give 256 and is
    // held at 255.
    const Case cases[] = {{0, 0}, {1, 8}, {31, 248}, {32, 255}, {33, 255}, {100000000, 255}};
    uint32_t ms = 1000;
    for (const Case& c : cases) {
        app::splashFrameCounter = c.counter;
        rec::ClearCalls();
        // Each case moves the clock on by 16 ms, the least that still gets a frame.
        DrawAt(ms += 16);
        const rec::Call* colour = rec::FindCall(Op::MakeColour);
        const rec::Call* box = rec::FindCall(Op::DrawBox);
        ASSERT_NE(colour, nullptr);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(colour->arg[0], c.grey) << "counter " << c.counter;
        EXPECT_EQ(colour->arg[1], c.grey);
        EXPECT_EQ(colour->arg[2], c.grey);
        int64_t expected[] = {0, 0, 200, 720, colour->result, 1};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(box->arg[i], expected[i]) << i;
        // The box goes down unblended.
        const rec::Call* blend = rec::FindCall(Op::SetBlendMode);
        ASSERT_NE(blend, nullptr);
        EXPECT_EQ(blend->arg[0], plat::kBlendNone);
        EXPECT_EQ(blend->arg[1], 255);
    }
}

TEST_F(SplashTest, LogoTurnsAndGrowsWhileItFadesOut) {
    struct Case {
        int counter, fadeOut;
        bool shown;
        int alpha;
        double logoScale, bannerScale;
    };
    // Alpha is 8 times the counter up to 255, less 8 for each fade-out step: counter 150 with fade
    // 10 gives 255 - 80 = 175. The banner's scale is alpha * 0.002, here 0.35. The logo's is 1 +
    // (255 - alpha) * 0.005, here 1.4, but only once the fade out has begun: at counter 10 with no
    // fade out it stays 1.0 although alpha is 80.
    const Case cases[] = {
        {0, 0, false, 0, 0, 0},           // black screen, nothing on it yet
        {10, 0, true, 80, 1.0, 0.16},     // fading in: not grown, banner small
        {40, 0, true, 255, 1.0, 0.51},    // fully shown
        {150, 10, true, 175, 1.4, 0.35},  // fading out: grows by 255 - alpha
        {150, 31, true, 7, 2.24, 0.014}, {150, 32, false, 0, 0, 0},  // faded out: alpha would be -1
        {150, 1000, false, 0, 0, 0},
    };
    uint32_t ms = 1000;
    for (const Case& c : cases) {
        app::splashFrameCounter = c.counter;
        app::splashFadeOutCounter = c.fadeOut;
        rec::ClearCalls();
        DrawAt(ms += 16);
        SCOPED_TRACE(testing::Message() << "counter " << c.counter << " fade " << c.fadeOut);
        if (!c.shown) {
            EXPECT_EQ(rec::CountCalls(Op::DrawRotatedGraphic), 0);
            // The one blend mode set is the background box's.
            EXPECT_EQ(rec::CountCalls(Op::SetBlendMode), 1);
            continue;
        }
        ASSERT_EQ(rec::CountCalls(Op::SetBlendMode), 2);
        // Index 1 skips the box's unblended setting and finds the one made for the logo and
        // banner.
        const rec::Call* blend = rec::FindCall(Op::SetBlendMode, 1);
        EXPECT_EQ(blend->arg[0], plat::kBlendAlpha);
        EXPECT_EQ(blend->arg[1], c.alpha);
        ASSERT_EQ(rec::CountCalls(Op::DrawRotatedGraphic), 2);
        const rec::Call* l = rec::FindCall(Op::DrawRotatedGraphic, 0);
        const rec::Call* b = rec::FindCall(Op::DrawRotatedGraphic, 1);
        EXPECT_EQ(l->arg[0], 100);
        EXPECT_EQ(l->arg[1], 360);
        EXPECT_EQ(l->arg[2], logo);
        EXPECT_EQ(l->arg[3], 1);  // transparent
        EXPECT_EQ(l->arg[4], 0);  // not mirrored
        EXPECT_NEAR(l->real[0], c.logoScale, 1e-9);
        // The angle follows the frame counter alone, so the logo keeps turning during the fade
        // out: counter 150 is 1.5 radians. The banner shares its centre but stays upright.
        EXPECT_NEAR(l->real[1], c.counter * 0.01, 1e-9);  // radians
        EXPECT_EQ(b->arg[2], banner);
        EXPECT_EQ(b->arg[0], 100);
        EXPECT_EQ(b->arg[1], 360);
        EXPECT_NEAR(b->real[0], c.bannerScale, 1e-9);
        EXPECT_EQ(b->real[1], 0.0);
        // Flipped after everything is drawn.
        EXPECT_EQ(rec::GetCall(rec::CallCount() - 1).op, Op::Flip);
    }
}

TEST_F(SplashTest, ResetStartsTheSplashOver) {
    // This frame and the line after it move all the splash's state off zero, with the last time at
    // 500, the frame counter at 1 and the fade-out counter at 5, so the reset has something to
    // undo.
    DrawAt(500);
    app::splashFadeOutCounter = 5;
    ASSERT_EQ(app::splashFrameCounter, 1);
    app::ResetSplash();
    EXPECT_EQ(app::splashFrameCounter, 0);
    EXPECT_EQ(app::splashFadeOutCounter, 0);
    // The last splash time is back at 0 as well: 20 ms on the clock is enough again.
    DrawAt(20);
    EXPECT_EQ(app::splashFrameCounter, 1);
}

}  // namespace
