// SPDX-License-Identifier: MIT
// The program's lifetime through the recording platform: the start-up order, the frame order,
// how runs end, the quit box and screenshots as the frame loop reaches them.
#include <gtest/gtest.h>

#include "window_icon.h"

#include <cstring>
#include <vector>

#include "app/frame_tap.h"
#include "app/pacing.h"
#include "app/registry.h"
#include "app/startup.h"
#include "behaviour/attributes.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "frame_script.h"
#include "gfx/fonts.h"
#include "platform/archive_key.h"
#include "platform/recording.h"
#include "settings/game_state.h"
#include "settings/savefile.h"
#include "settings/varstore.h"
#include "sound/sound.h"

namespace {

namespace rec = plat::recording;
using rec::Op;

constexpr uint32_t kPadShot = 0x10;  // button 1, the default shot
constexpr uint32_t kPadRight = 0x04;
constexpr uint32_t kPadScreenshot = 0x800;  // button 8, assigned by the tests that want it

class LoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rec::Reset();
        settings::ResetVarsToDefaults();
        app::RegisterRoutines();
        entity::ResetEntities();
        app::ResetFramePacing();
        frames::Begin();
    }
    void TearDown() override { frames::End(); }

    frames::Script& s = frames::script;
};

TEST_F(LoopTest, FirstFrameOfARunDrawsNothingLaterFramesDrawWhatTheFrameBeforeQueued) {
    s.endAfter = 4;
    EXPECT_EQ(app::PlayRun(), -1);
    ASSERT_EQ(s.ended, 4);
    EXPECT_FALSE(s.seen[1].rendered);
    for (int f = 1; f <= 4; ++f) {
        EXPECT_TRUE(s.seen[f].flipped) << f;
        if (f > 1) {
            EXPECT_TRUE(s.seen[f].rendered) << f;
        }
    }
}

struct ExitCase {
    int32_t request;
    int writtenAt, clearedAt;  // frames, 1-based; 0 never
    int endsAfter;             // 0: the run goes on
    int result;
};
ExitCase exitCase;

void WriteExitRequest(int f) {
    if (f == exitCase.writtenAt) entity::SetGame(attr::exitRequest, exitCase.request);
    if (f == exitCase.clearedAt) entity::SetGame(attr::exitRequest, 0);
}

TEST_F(LoopTest, ExitRequestsAreActedOnFromTheThirtyThirdFrame) {
    const ExitCase cases[] = {
        {settings::ExitNewRun, 1, 0, 33, 0},  // waits out the opening fade
        {settings::ExitQuit, 1, 0, 33, -1},
        {settings::ExitNewRun, 32, 0, 33, 0},
        {settings::ExitNewRun, 33, 0, 33, 0},  // seen in the frame it is written
        {settings::ExitQuit, 40, 0, 40, -1},
        {settings::ExitNewRun, 10, 25, 0, 0},  // gone again before it could be seen
        {7, 1, 0, 0, 0},                       // not a request
        {settings::ExitNewRun | settings::ExitQuit, 1, 0, 0, 0},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << c.request << " at " << c.writtenAt);
        SetUp();
        exitCase = c;
        s.atFrame = WriteExitRequest;
        s.endAfter = 60;
        int result = app::PlayRun();
        if (c.endsAfter == 0) {
            EXPECT_EQ(s.ended, 60);
            EXPECT_EQ(result, -1);  // the test's own end
            continue;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(s.ended, c.endsAfter);
        // The frame that saw the request still ended with its present.
        EXPECT_TRUE(s.seen[c.endsAfter].flipped);
        EXPECT_EQ(s.frame, c.endsAfter) << "no further frame began";
    }
}

TEST_F(LoopTest, NewRunAfterARunStartsAtTheTitleWithAFreshGameEntity) {
    exitCase = {settings::ExitNewRun, 1, 0, 33, 0};
    s.atFrame = WriteExitRequest;
    ASSERT_EQ(app::PlayRun(), 0);
    int first = entity::GameEntityId();
    settings::VarSet(slot::gameState, settings::StateWaves);
    exitCase = {};
    s.endAfter = 40;
    EXPECT_EQ(app::PlayRun(), -1);
    EXPECT_NE(entity::GameEntityId(), first);
    // Only this run's game entity and backdrop are left.
    int gameKind = 0;
    for (int id = 0; id < entity::slotCount; ++id) {
        if (kind::Of(entity::Get(attr::type, id)) == kind::game) ++gameKind;
    }
    EXPECT_EQ(gameKind, 2);
    EXPECT_EQ(entity::GetGame(attr::exitRequest), 0);
    EXPECT_EQ(settings::VarGet(slot::gameState), settings::StateTitle);
}

void SlowLeadIn(int f) {
    // The opening frames take 100 ms each, as a machine still busy after loading might.
    if (f < 32) rec::SetClockMs(rec::ClockMs() + 100);
}

TEST_F(LoopTest, TheRateIsMeasuredFromTheThirtySecondFrameOn) {
    s.atFrame = SlowLeadIn;
    s.endAfter = 70;
    app::PlayRun();
    // Frames 1-31 were slow, but the window started again in frame 32 and is not complete yet:
    // the display still shows 60.
    EXPECT_EQ(app::MeasureFrameRate(), 6000);
}

void CloseWindow(int f) {
    if (f == 5) rec::SetWindowClosed(true);
}

TEST_F(LoopTest, ClosingTheWindowEndsTheProgramNormally) {
    s.atFrame = CloseWindow;
    EXPECT_EQ(app::ProgramMain(), 0);
    EXPECT_EQ(s.ended, 4);  // frame 5 ends at its first look at the messages
    EXPECT_EQ(rec::CountCalls(Op::End), 1);
}

TEST_F(LoopTest, ThePlatformNotStartingShowsTheErrorAndEndsNothing) {
    rec::SetInitResult(-1);
    EXPECT_EQ(app::ProgramMain(), -1);
    const rec::Call* box = rec::FindCall(Op::ShowErrorBox);
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->text, "エラーが発生したのでアプリケーションを終了します");
    EXPECT_STREQ(box->text2, "Error:0126");
    EXPECT_EQ(rec::CountCalls(Op::End), 0);
    EXPECT_EQ(rec::CountCalls(Op::SetArchiveKey), 0);
    EXPECT_EQ(rec::CountCalls(Op::LoadGraphic), 0);
    EXPECT_EQ(s.frame, 0);
}

TEST_F(LoopTest, StartUpHandsOverTheWindowSettingsBeforeThePlatformStarts) {
    struct Case {
        int windowed, colour16, timerPacing;
        bool windowMode;
        int depth;
        bool vsync;
    };
    const Case cases[] = {
        {1, 0, 1, true, 32, false},  // the defaults: windowed, 32 bits, clock pacing
        {0, 1, 0, false, 16, true},
        {-1, 5, -1, false, 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowed << " " << c.colour16 << " " << c.timerPacing);
        rec::Reset();
        settings::ResetVarsToDefaults();
        settings::VarSet(slot::windowed, c.windowed);
        settings::VarSet(slot::colour16, c.colour16);
        settings::VarSet(slot::timerPacing, c.timerPacing);
        ASSERT_EQ(settings::WriteSaveFile(), 256);
        settings::ResetVarsToDefaults();
        rec::ClearCalls();

        ASSERT_EQ(app::StartUp(), 0);

        // The order that matters: settings, start, settings that need a started platform,
        // then the archive before the first file is read, the sheet read ahead under its key.
        const Op order[] = {
            Op::SetWindowIcon, Op::SetWindowTitle,     Op::SetDrawMode,     Op::SetVsyncWait,
            Op::SetWindowed,   Op::SetGraphicsMode,    Op::SetLogOutput,    Op::Init,
            Op::SetVsyncWait,  Op::SetTextureDivision, Op::SetGraphicAlpha, Op::SetMouseVisible,
            Op::SetDrawTarget, Op::SetAlwaysRun,       Op::SetArchiveUse,   Op::SetArchiveExtension,
            Op::SetArchiveKey, Op::ReadAheadGameFile,  Op::SetDrawMode,     Op::LoadGraphic,
            Op::SetFontSize,   Op::SetFontThickness,   Op::ChangeFont,      Op::ChangeFontType,
            Op::MakeFont,      Op::MakeFont,
        };
        std::vector<Op> seen;
        for (int i = 0; i < rec::CallCount(); ++i) {
            Op op = rec::GetCall(i).op;
            for (Op o : order) {
                if (op == o) {
                    seen.push_back(op);
                    break;
                }
            }
        }
        ASSERT_EQ(seen.size(), std::size(order));
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i], order[i]) << i << ": " << rec::OpName(seen[i]);
        }
        // Settings are read before the window exists.
        EXPECT_LT(rec::FindCall(Op::ReadPlainFile) - &rec::GetCall(0),
                  rec::FindCall(Op::SetWindowIcon) - &rec::GetCall(0));

        // The game's own icon, handed over whole.
        EXPECT_EQ(rec::FindCall(Op::SetWindowIcon)->arg[0], icon::kWindowIconPngSize);
        EXPECT_STREQ(rec::FindCall(Op::SetWindowTitle)->text, "ほしふるよるの☆ぱれーど");
        EXPECT_EQ(rec::FindCall(Op::SetWindowed)->arg[0], c.windowMode ? 1 : 0);
        const rec::Call* mode = rec::FindCall(Op::SetGraphicsMode);
        EXPECT_EQ(mode->arg[0], 200);
        EXPECT_EQ(mode->arg[1], 720);
        EXPECT_EQ(mode->arg[2], c.depth);
        EXPECT_EQ(mode->arg[3], 60);
        EXPECT_EQ(rec::FindCall(Op::SetVsyncWait, 0)->arg[0], c.vsync ? 1 : 0);
        EXPECT_EQ(rec::FindCall(Op::SetVsyncWait, 1)->arg[0], c.vsync ? 1 : 0);
        EXPECT_EQ(rec::FindCall(Op::SetDrawMode, 0)->arg[0], 1);
        EXPECT_EQ(rec::FindCall(Op::SetDrawTarget)->arg[0], plat::kBackBuffer);
        EXPECT_EQ(rec::FindCall(Op::SetMouseVisible)->arg[0], 0);
        EXPECT_STREQ(rec::FindCall(Op::SetArchiveExtension)->text, "dat");
        EXPECT_STREQ(rec::FindCall(Op::SetArchiveKey)->text, plat::build::kArchiveKey);
        EXPECT_EQ(std::strlen(plat::build::kArchiveKey), 8u);
        EXPECT_STREQ(rec::FindCall(Op::LoadGraphic)->text, "dat\\splash.dat");
        EXPECT_STREQ(rec::FindCall(Op::ReadAheadGameFile)->text, "dat\\svdat\\sv10000.png");

        // Both fonts are MS UI Gothic at 14, font A thin and font B bold.
        const rec::Call* a = rec::FindCall(Op::MakeFont, 0);
        const rec::Call* b = rec::FindCall(Op::MakeFont, 1);
        EXPECT_STREQ(a->text, "MS UI Gothic");
        EXPECT_STREQ(b->text, "MS UI Gothic");
        EXPECT_EQ(a->arg[0], 14);
        EXPECT_EQ(a->arg[1], 4);
        EXPECT_EQ(b->arg[1], 12);
        EXPECT_EQ(gfx::fontA, a->result);
        EXPECT_EQ(gfx::fontB, b->result);

        // Both buffers start white before the splash draws.
        EXPECT_EQ(gfx::colourWhite,
                  static_cast<plat::Colour>(rec::FindCall(Op::MakeColour, 1)->result));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(rec::FindCall(Op::DrawBox, i)->arg[4], gfx::colourWhite);
        }
        EXPECT_GE(rec::CountCalls(Op::Flip), 4);
    }
}

TEST_F(LoopTest, EscapeOpensTheQuitBoxAndYesEndsTheProgram) {
    s.escape[3] = true;
    s.pad[4] = kPadShot;  // in the box: confirms YES
    EXPECT_EQ(app::PlayRun(), -1);
    EXPECT_EQ(s.ended, 4);
    EXPECT_FALSE(s.seen[3].boxDrawn);
    EXPECT_TRUE(s.seen[4].boxDrawn);
}

TEST_F(LoopTest, AfterNonTheBoxOpensAgainWhileEscapeIsHeld) {
    for (int f = 3; f <= 6; ++f)
        s.escape[f] = true;
    s.pad[4] = kPadRight;  // box: NON
    s.pad[5] = kPadShot;   // box: confirmed, back to the run
    s.enter[7] = true;     // the box again, YES selected afresh
    EXPECT_EQ(app::PlayRun(), -1);
    EXPECT_EQ(s.ended, 7);
    EXPECT_TRUE(s.seen[4].boxDrawn);
    EXPECT_FALSE(s.seen[4].rendered);  // the run is paused: its queue is not drawn
    EXPECT_TRUE(s.seen[6].rendered);   // the run's own frame
    EXPECT_FALSE(s.seen[6].boxDrawn);
    EXPECT_TRUE(s.seen[7].boxDrawn);
}

// As START leaves it: the waves state with the planet's life, or the waves would end at once.
void EnterWaves(int f) {
    if (f != 1) return;
    settings::VarSet(slot::gameState, settings::StateWaves);
    entity::SetGame(attr::hp, 6400);
}

int screenshotKey = 0;  // held in frames 5 and 6 when not 0

void HoldScreenshotKey(int f) {
    EnterWaves(f);
    rec::SetKeyDown(screenshotKey, f == 5 || f == 6);
}

void HoldScreenshotKeyAtTheTitle(int f) {
    rec::SetKeyDown(screenshotKey, f == 5 || f == 6);
}

TEST_F(LoopTest, ScreenshotButtonAndKeysWorkOnlyDuringTheWaves) {
    struct Case {
        const char* name;
        bool waves, writesFail;
        int key;       // 0: the button assigned to slot 11
        int32_t slot;  // what slot 11 holds
        int saves, shutters;
    };
    const int32_t button = static_cast<int32_t>(kPadScreenshot);
    const Case cases[] = {
        {"title", false, false, 0, button, 0, 0},
        {"waves", true, false, 0, button, 1, 1},
        // The folder cannot be made, nothing is written, and there is no shutter either.
        {"waves, disk full", true, true, 0, button, 0, 0},
        // The keys work whatever the slot holds, and only in the waves as the button does.
        {"F12, no button", true, false, plat::kKeyF12, settings::kNoButton, 1, 1},
        {"Print Screen, shot's button", true, false, plat::kKeyPrintScreen, 0x10, 1, 1},
        {"F12 at the title", false, false, plat::kKeyF12, settings::kNoButton, 0, 0},
        {"F12, disk full", true, true, plat::kKeyF12, settings::kNoButton, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        sound::ApplyVolumes();  // no effect guard left from an earlier case
        rec::SetPlainWritesFail(c.writesFail);
        settings::VarSet(slot::keyScreenshot, c.slot);
        rec::SetDateTime({2026, 3, 5, 12, 0, 0});
        screenshotKey = c.key;
        if (c.key != 0) {
            s.atFrame = c.waves ? HoldScreenshotKey : HoldScreenshotKeyAtTheTitle;
        } else {
            if (c.waves) s.atFrame = EnterWaves;
            s.pad[5] = kPadScreenshot;
            s.pad[6] = kPadScreenshot;  // held, not pressed again
        }
        s.endAfter = 8;
        app::PlayRun();
        int saves = 0;
        for (int f = 1; f <= 8; ++f)
            saves += s.seen[f].saves;
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(s.seen[5].saves, c.saves);
        EXPECT_EQ(s.seen[5].sounds, c.shutters);
        EXPECT_EQ(rec::GetPlainFile("userdata\\svss0305000.bmp", nullptr) >= 0, c.saves > 0);
    }
}

}  // namespace
