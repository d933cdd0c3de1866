// SPDX-License-Identifier: MIT
// Frame pacing on the recording double's virtual clock: the 16/17 ms periods measured from the
// previous present, the measured rate, frame skipping, and the float environment a frame
// leaves behind.
#include "app/pacing.h"
#include "app/wait.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <vector>

#include "platform/recording.h"
#include "settings/varstore.h"

namespace {

namespace rec = plat::recording;
using rec::Op;

class PacingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rec::Reset();
        settings::VarSet(slot::frameSkip, 0);
        settings::VarSet(slot::timerPacing, 1);
        std::fesetround(FE_TONEAREST);
    }
    void TearDown() override { std::fesetround(FE_TONEAREST); }

    // One frame whose work takes `workMs`; the clock when it was presented.
    uint32_t Frame(int workMs) {
        rec::SetClockMs(rec::ClockMs() + static_cast<uint32_t>(workMs));
        app::RenderIfShown();
        app::EndFrame();
        return rec::ClockMs();
    }
};

TEST_F(PacingTest, ClockPacingPresentsInPeriodsOf16And17Ms) {
    rec::SetClockMs(5000);
    app::ResetFramePacing();
    uint32_t last = Frame(2);  // paced from whenever the last present was: not part of the pattern
    std::vector<uint32_t> gaps;
    uint32_t total = 0;
    for (int i = 0; i < 60; ++i) {
        uint32_t now = Frame(2);
        gaps.push_back(now - last);
        total += now - last;
        last = now;
    }
    for (size_t i = 0; i < gaps.size(); ++i) {
        // Each three frames of the window last 17, 17 and 16 ms.
        EXPECT_EQ(gaps[i], (i + 1) % 3 == 0 ? 16u : 17u) << "frame " << i + 1 << " of the window";
    }
    EXPECT_EQ(total, 1000u);
}

TEST_F(PacingTest, WaitIsMeasuredFromThePreviousPresentAndNeverMadeUp) {
    struct Case {
        int workMs;
        uint32_t gap;  // previous present to this present; the period here is 17
    };
    const Case cases[] = {
        {2, 17},   // waits out the rest of the period
        {16, 17},  // one wait
        {17, 17},  // no wait needed
        {20, 20},  // overran: presented at once, nothing made up
        {0, 17},   // a whole period of 1 ms waits
    };
    uint32_t start = 10000;
    for (const Case& c : cases) {
        rec::SetClockMs(start += 1000);
        app::ResetFramePacing();
        Frame(30);  // sets the last present; leaves frame 1 of the window behind it
        uint32_t before = rec::ClockMs();
        uint32_t after = Frame(c.workMs);  // frame 2: period 17
        EXPECT_EQ(after - before, c.gap) << "work " << c.workMs;
    }
}

// The wait is one sleep for what is left of the period, not a sleep per millisecond: each
// woke the game and read the window's events for nothing.
TEST_F(PacingTest, AFrameSleepsOnceForWhatIsLeftOfItsPeriod) {
    struct Case {
        int workMs;
        bool closed;
        int sleeps, sleptMs;  // the period here is 17
    };
    const Case cases[] = {
        {2, false, 1, 15}, {16, false, 1, 1}, {17, false, 0, 0},  // on time: no sleep
        {25, false, 0, 0},                                        // overran
        {2, true, 0, 0},  // a closed window is not waited for
    };
    uint32_t start = 30000;
    for (const Case& c : cases) {
        rec::Reset();
        rec::SetClockMs(start += 1000);
        app::ResetFramePacing();
        Frame(30);
        rec::SetWindowClosed(c.closed);
        rec::ClearCalls();
        Frame(c.workMs);
        EXPECT_EQ(rec::CountCalls(Op::SleepMs), c.sleeps) << "work " << c.workMs;
        int slept = 0;
        for (int i = 0; i < rec::CallCount(); ++i)
            if (rec::GetCall(i).op == Op::SleepMs)
                slept += static_cast<int>(rec::GetCall(i).arg[0]);
        EXPECT_EQ(slept, c.sleptMs) << "work " << c.workMs;
    }
}

TEST_F(PacingTest, TheTimeAFlipTakesIsPartOfThePeriod) {
    struct Case {
        int flipMs, workMs;
        uint32_t window;  // 60 frames, flip to flip
    };
    const Case cases[] = {
        {0, 2, 1000},
        {4, 2, 1000},    // a slow present still fits in the period
        {4, 14, 1080},   // work and flip overrun the frames: 18 ms each, nothing made up
        {10, 10, 1200},  // every frame overruns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flip " << c.flipMs << " work " << c.workMs);
        rec::Reset();
        rec::SetFlipStepMs(c.flipMs);
        rec::SetClockMs(20000);
        app::ResetFramePacing();
        Frame(c.workMs);
        // A frame ends as its flip ends; its present is where the flip began.
        uint32_t first = rec::ClockMs() - static_cast<uint32_t>(c.flipMs);
        for (int i = 0; i < 60; ++i)
            Frame(c.workMs);
        uint32_t last = rec::ClockMs() - static_cast<uint32_t>(c.flipMs);
        EXPECT_EQ(last - first, c.window);
    }
}

TEST_F(PacingTest, MeasuresTheRateOverWindowsOf60Frames) {
    struct Case {
        uint32_t windowMs;
        int rate;  // 0: only "a large positive rate"
    };
    const Case cases[] = {
        {1000, 6000}, {1017, 5899}, {2000, 3000}, {983, 6103},
        {1, 0},       {0, 0},  // a clock that stands still counts as 1 ms, not a division by zero
    };
    for (const Case& c : cases) {
        rec::SetClockMs(6990);
        app::ResetFramePacing();
        // The end of the frame the reset fell in starts the window.
        rec::SetClockMs(7000);
        ASSERT_EQ(app::MeasureFrameRate(), 6000);
        for (int i = 1; i < 60; ++i) {
            rec::SetClockMs(7000 + c.windowMs * static_cast<uint32_t>(i) / 60);
            ASSERT_EQ(app::MeasureFrameRate(), 6000) << "until the window is complete";
        }
        rec::SetClockMs(7000 + c.windowMs);
        int rate = app::MeasureFrameRate();
        if (c.rate > 0) {
            EXPECT_EQ(rate, c.rate) << c.windowMs << " ms";
        } else {
            EXPECT_GT(rate, 5000000) << c.windowMs << " ms";
        }
        // The next window starts from here.
        for (int i = 1; i < 60; ++i)
            EXPECT_EQ(app::MeasureFrameRate(), rate);
        rec::SetClockMs(7000 + c.windowMs + 1000);
        EXPECT_EQ(app::MeasureFrameRate(), 6000);
    }
}

TEST_F(PacingTest, MeasuredRateWorksAcrossAClockWrap) {
    rec::SetClockMs(0xFFFFFF00u);
    app::ResetFramePacing();
    for (int i = 0; i < 60; ++i)
        app::MeasureFrameRate();
    rec::SetClockMs(0xFFFFFF00u + 1017u);  // wraps past 2^32
    EXPECT_EQ(app::MeasureFrameRate(), 5899);
}

// What the platform saw of one frame.
struct FrameCalls {
    bool rendered;  // the render pass sets a clip rectangle per layer
    bool rateDrawn;
    bool flipped;
    bool vblankWait;
};

FrameCalls RunFrame() {
    rec::ClearCalls();
    app::RenderIfShown();
    int afterRender = rec::CallCount();
    app::EndFrame();
    FrameCalls f{};
    f.rendered = rec::CountCalls(Op::SetDrawArea) > 0;
    for (int i = afterRender; i < rec::CallCount(); ++i) {
        if (rec::GetCall(i).op == Op::DrawGraphic) f.rateDrawn = true;
    }
    f.flipped = rec::CountCalls(Op::Flip) > 0;
    f.vblankWait = rec::CountCalls(Op::WaitVblank) > 0;
    return f;
}

TEST_F(PacingTest, FrameSkipDrawsEveryOtherFrame) {
    struct Case {
        int frameSkip, timerPacing;
        FrameCalls drawn, skipped;
    };
    const Case cases[] = {
        {1, 1, {true, true, true, false}, {false, false, false, false}},
        // Paced by the vertical blank, a skipped frame still waits one refresh.
        {1, 0, {true, true, true, false}, {false, false, false, true}},
        // Without frame skipping every frame is drawn.
        {0, 1, {true, true, true, false}, {true, true, true, false}},
        {0, 0, {true, true, true, false}, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        rec::Reset();
        settings::VarSet(slot::frameSkip, c.frameSkip);
        settings::VarSet(slot::timerPacing, c.timerPacing);
        app::ResetFramePacing();
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message()
                         << "skip " << c.frameSkip << " timer " << c.timerPacing << " frame " << i);
            // The frame after a reset is always drawn.
            const FrameCalls& want = i % 2 == 0 ? c.drawn : c.skipped;
            EXPECT_EQ(app::IsSkippedFrame(), i % 2 == 1 && c.frameSkip > 0);
            FrameCalls got = RunFrame();
            EXPECT_EQ(got.rendered, want.rendered);
            EXPECT_EQ(got.rateDrawn, want.rateDrawn);
            EXPECT_EQ(got.flipped, want.flipped);
            EXPECT_EQ(got.vblankWait, want.vblankWait);
        }
    }
}

TEST_F(PacingTest, ResetMakesTheNextFrameDrawn) {
    settings::VarSet(slot::frameSkip, 1);
    app::ResetFramePacing();
    RunFrame();
    ASSERT_TRUE(app::IsSkippedFrame());
    app::ResetFramePacing();
    EXPECT_FALSE(app::IsSkippedFrame());
}

// The game's maths needs no mode of its own, so a frame leaves the decoders and the blitter the
// C library's default: rounding to nearest, and on the x87 its full precision.
TEST_F(PacingTest, AFrameLeavesTheFloatEnvironmentAsItFoundIt) {
    app::ResetFramePacing();
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    uint16_t before = 0;
    asm volatile("fnstcw %0" : "=m"(before));
#endif
    RunFrame();
    RunFrame();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    uint16_t after = 0;
    asm volatile("fnstcw %0" : "=m"(after));
    EXPECT_EQ(after, before);
#endif
    // 2/3 rounds up to ...667 to nearest.
    volatile float two = 2.0f;
    volatile float three = 3.0f;
    volatile float third = two / three;
    EXPECT_EQ(third, 0.6666667f);
}

class WaitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rec::Reset();
        rec::SetClockMs(300);
    }
};

TEST_F(WaitTest, SleepsInSteps1MsWhilePumpingMessages) {
    struct Case {
        int n;
        int sleeps;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {10, 10}, {-5, 0}};
    for (const Case& c : cases) {
        rec::ClearCalls();
        uint32_t start = rec::ClockMs();
        app::WaitMs(c.n);
        EXPECT_EQ(rec::CountCalls(Op::SleepMs), c.sleeps) << c.n;
        EXPECT_EQ(rec::ClockMs() - start, static_cast<uint32_t>(c.sleeps)) << c.n;
        // Messages are handled before each check, so the window stays responsive.
        EXPECT_EQ(rec::CountCalls(Op::ProcessMessages), c.sleeps + 1) << c.n;
    }
}

TEST_F(WaitTest, AClosedWindowEndsTheWaitAtOnce) {
    rec::SetWindowClosed(true);
    app::WaitMs(1000);
    EXPECT_EQ(rec::CountCalls(Op::SleepMs), 0);

    rec::Reset();
    rec::CloseWindowAfter(3);
    app::WaitMs(1000);
    EXPECT_EQ(rec::CountCalls(Op::SleepMs), 3);
}

}  // namespace
