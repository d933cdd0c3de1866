// SPDX-License-Identifier: MIT
// The quit box: how the choice moves and is confirmed, and what one frame of it draws over the
// darkened capture of the game.
#include <gtest/gtest.h>

#include <vector>

#include "app/pacing.h"
#include "app/quitbox.h"
#include "frame_script.h"
#include "gfx/fonts.h"
#include "gfx/images.h"
#include "gfx/render.h"
#include "input/input.h"
#include "platform/recording.h"
#include "platform/video.h"
#include "settings/varstore.h"
#include "sound/sound.h"

namespace {

namespace rec = plat::recording;
using rec::Op;

constexpr uint32_t kShot = 0x10;
constexpr uint32_t kLeft = 0x02;
constexpr uint32_t kRight = 0x04;

class QuitBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rec::Reset();
        settings::ResetVarsToDefaults();
        app::ResetFramePacing();
        input::ResetInput();
        input::SampleInput();   // nothing held before the box opens
        sound::ApplyVolumes();  // no effect guard left from an earlier case
        gfx::colourWhite = plat::MakeColour(255, 255, 255);
        gfx::colourBlack = plat::MakeColour(0, 0, 0);
        rec::ClearCalls();
        frames::Begin();
    }
    void TearDown() override { frames::End(); }

    frames::Script& s = frames::script;
};

struct Choice {
    const char* name;
    uint32_t pad[4];
    bool enter[4];
    bool quits;
    int frames;
    int cursorSounds;
};

TEST_F(QuitBoxTest, LeftAndRightChooseShotAndReturnConfirm) {
    const Choice cases[] = {
        {"shot confirms YES", {kShot}, {}, true, 1, 0},
        {"return confirms YES", {0}, {true}, true, 1, 0},
        {"NON", {kRight, kShot}, {}, false, 2, 1},
        {"right and shot in one frame", {kRight | kShot}, {}, false, 1, 1},
        // The cursor sound of the next frame is held back by the effect guard too.
        {"back to YES", {kRight, kLeft, kShot}, {}, true, 3, 1},
        {"back to YES later", {kRight, 0, kLeft, kShot}, {}, true, 4, 2},
        // Left is looked at after right, so both together leave YES; the second cursor sound
        // of the frame is held back by the effect guard.
        {"left and right together", {kRight | kLeft, kShot}, {}, true, 2, 1},
        {"return on NON", {kRight, 0}, {false, true}, false, 2, 1},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (int f = 0; f < 4; ++f) {
            s.pad[f + 1] = c.pad[f];
            s.enter[f + 1] = c.enter[f];
        }
        s.endAfter = 10;
        EXPECT_EQ(app::ConfirmQuit(), c.quits);
        EXPECT_EQ(s.ended, c.frames);
        int sounds = 0;
        for (int f = 1; f <= s.ended; ++f)
            sounds += s.seen[f].sounds;
        EXPECT_EQ(sounds, c.cursorSounds);
    }
}

TEST_F(QuitBoxTest, AClosedWindowQuits) {
    rec::CloseWindowAfter(2);
    s.endAfter = 10;
    EXPECT_TRUE(app::ConfirmQuit());
    EXPECT_LT(s.ended, 10);
}

// The brightness in force at call i.
std::vector<int64_t> BrightnessAt(int i) {
    for (int j = i; j >= 0; --j) {
        const rec::Call& c = rec::GetCall(j);
        if (c.op == Op::SetDrawBrightness) return {c.arg[0], c.arg[1], c.arg[2]};
    }
    return {255, 255, 255};
}

// The blend mode and parameter in force at call i.
std::vector<int64_t> BlendAt(int i) {
    for (int j = i; j >= 0; --j) {
        const rec::Call& c = rec::GetCall(j);
        if (c.op == Op::SetBlendMode) return {c.arg[0], c.arg[1]};
    }
    return {0, 255};
}

struct Frame {
    int capture = -1, question = -1, box = -1, strip = -1, frame = -1;
    std::vector<int> yes, non;  // glyph draws
};

Frame FindFrame() {
    Frame f;
    for (int i = 0; i < rec::CallCount(); ++i) {
        const rec::Call& c = rec::GetCall(i);
        if (c.op == Op::DrawGraphic && c.arg[0] == 0 && c.arg[1] == 0 && f.capture < 0) {
            f.capture = i;
        } else if (c.op == Op::DrawString) {
            f.question = i;
        } else if (c.op == Op::DrawStretchedGraphic && c.arg[3] == 380) {
            f.box = i;
        } else if (c.op == Op::DrawStretchedGraphic && c.arg[3] == 356) {
            f.strip = i;
        } else if (c.op == Op::DrawBox) {
            f.frame = i;
        } else if (c.op == Op::DrawGraphic && c.arg[1] == 360) {
            (c.arg[0] < 100 ? f.yes : f.non).push_back(i);
        }
    }
    return f;
}

TEST_F(QuitBoxTest, DrawsTheQuestionOverTheDarkenedGame) {
    struct Case {
        uint32_t pad;
        int64_t yesBright, nonBright;
    };
    // The choice not taken is greyed.
    for (Case c : {Case{0, 255, 64}, Case{kRight, 64, 255}}) {
        SetUp();
        s.pad[1] = c.pad;
        s.endAfter = 1;
        // Stop the recording being cleared at the frame's end so the frame can be read.
        app::SetFrameTap({frames::BeforeInput, [] { return true; }});
        EXPECT_TRUE(app::ConfirmQuit());

        // The box takes the picture shown when it opened, before its first frame.
        const rec::Call* copy = rec::FindCall(Op::CopyScreenToGraphic);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->arg[4], gfx::ImageHandle(gfx::kImageCapture));

        Frame f = FindFrame();
        ASSERT_GE(f.capture, 0);
        EXPECT_EQ(BrightnessAt(f.capture), (std::vector<int64_t>{32, 32, 64}));
        EXPECT_EQ(rec::GetCall(f.capture).arg[2], gfx::ImageHandle(gfx::kImageCapture));

        // Half-transparent blue box at (20, 340), 160 x 40.
        ASSERT_GT(f.box, f.capture);
        const rec::Call& box = rec::GetCall(f.box);
        EXPECT_EQ(box.arg[0], 20);
        EXPECT_EQ(box.arg[1], 340);
        EXPECT_EQ(box.arg[2], 180);
        EXPECT_EQ(BrightnessAt(f.box), (std::vector<int64_t>{0, 0, 255}));
        EXPECT_EQ(BlendAt(f.box), (std::vector<int64_t>{plat::kBlendAlpha, 128}));
        // An opaque white title strip, then a white frame round the box.
        ASSERT_GT(f.strip, f.box);
        EXPECT_EQ(BrightnessAt(f.strip), (std::vector<int64_t>{255, 255, 255}));
        EXPECT_EQ(BlendAt(f.strip), (std::vector<int64_t>{plat::kBlendNone, 255}));
        ASSERT_GT(f.frame, f.strip);
        const rec::Call& frame = rec::GetCall(f.frame);
        EXPECT_EQ(frame.arg[0], 20);
        EXPECT_EQ(frame.arg[1], 340);
        EXPECT_EQ(frame.arg[2], 180);
        EXPECT_EQ(frame.arg[3], 380);
        EXPECT_EQ(frame.arg[4], gfx::colourWhite);
        EXPECT_EQ(frame.arg[5], 0);  // outline

        ASSERT_GT(f.question, f.frame);
        const rec::Call& q = rec::GetCall(f.question);
        EXPECT_STREQ(q.text, "終わつてしまうのですか？");
        EXPECT_EQ(q.arg[0], 24);
        EXPECT_EQ(q.arg[1], 341);
        EXPECT_EQ(q.arg[2], gfx::colourBlack);
        EXPECT_EQ(q.arg[3], gfx::colourWhite);

        // YES at 44 and NON at 116, 11 pixels a glyph.
        ASSERT_EQ(f.yes.size(), 3u);
        ASSERT_EQ(f.non.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rec::GetCall(f.yes[i]).arg[0], 44 + 11 * i);
            EXPECT_EQ(rec::GetCall(f.non[i]).arg[0], 116 + 11 * i);
            EXPECT_EQ(BrightnessAt(f.yes[i])[0], c.yesBright);
            EXPECT_EQ(BrightnessAt(f.non[i])[0], c.nonBright);
        }
        EXPECT_GT(f.yes[0], f.question);
    }
}

TEST_F(QuitBoxTest, SkippedFramesDrawNothing) {
    settings::VarSet(slot::frameSkip, 1);
    app::EndFrame();  // the next frame is the skipped one
    ASSERT_TRUE(app::IsSkippedFrame());
    rec::ClearCalls();
    s.pad[3] = kShot;
    EXPECT_TRUE(app::ConfirmQuit());
    EXPECT_FALSE(s.seen[1].boxDrawn);
    EXPECT_TRUE(s.seen[2].boxDrawn);
    EXPECT_FALSE(s.seen[3].boxDrawn);
}

}  // namespace
