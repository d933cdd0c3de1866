// SPDX-License-Identifier: MIT
// The recording double is what every game test stands on: it must keep calls in order with
// their arguments, answer from what the test set, and never allocate while recording.
#include "platform/recording.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/video.h"

namespace {

// Counts calls of the replaced operator new, but only while `counting` is set, so what gtest and a
// test's own set-up allocate stays out of the figure.
long allocations;
bool counting;

}  // namespace

// g++ 12 sees through the replaced operators and mistakes free() for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    if (counting) ++allocations;
    // malloc(0) may return null, which the next line would take for running out of memory;
    // operator new must give a real pointer even for size 0.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
// Memory now comes from malloc, so both forms of delete have to hand it back to free.
void operator delete(void* p) noexcept {
    std::free(p);
}
// The compiler may pick this sized form when it knows the type, so it is replaced along with the
// plain one.
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

namespace rec = plat::recording;
using rec::Op;

class RecordingTest : public ::testing::Test {
  protected:
    // The recorder's log, clock, files and input are shared by the whole program; without this a
    // test would start from what the one before it left.
    void SetUp() override { rec::Reset(); }
};

TEST_F(RecordingTest, KeepsCallsInOrderWithTheirArguments) {
    plat::SetBlendMode(plat::kBlendAdd, 128);
    // Whole numbers and doubles are logged in separate arrays, each in call order. The 1.5 and
    // -0.25 go to real[0] and real[1], so the handle 7 that follows them is arg[2], and the two
    // flags are 1 and 0.
    plat::DrawRotatedGraphic(10, 20, 1.5, -0.25, 7, true, false);
    plat::DrawBox(1, 2, 3, 4, 0xABCDEF, false);
    plat::DrawString(5, 6, "ゲームを終了しますか？", 0xFFFFFF, 0);

    ASSERT_EQ(rec::CallCount(), 4);
    const rec::Call& blend = rec::GetCall(0);
    EXPECT_EQ(blend.op, Op::SetBlendMode);
    EXPECT_EQ(blend.argCount, 2);
    EXPECT_EQ(blend.arg[0], plat::kBlendAdd);
    EXPECT_EQ(blend.arg[1], 128);

    const rec::Call& rot = rec::GetCall(1);
    EXPECT_EQ(rot.op, Op::DrawRotatedGraphic);
    EXPECT_EQ(rot.arg[0], 10);
    EXPECT_EQ(rot.arg[1], 20);
    EXPECT_EQ(rot.arg[2], 7);
    EXPECT_EQ(rot.arg[3], 1);
    EXPECT_EQ(rot.arg[4], 0);
    EXPECT_DOUBLE_EQ(rot.real[0], 1.5);
    EXPECT_DOUBLE_EQ(rot.real[1], -0.25);

    EXPECT_EQ(rec::GetCall(2).arg[4], 0xABCDEF);
    EXPECT_EQ(rec::GetCall(2).arg[5], 0);
    EXPECT_STREQ(rec::GetCall(3).text, "ゲームを終了しますか？");

    // Describe prints arguments in decimal, so 0xABCDEF appears as 11259375; the part after the
    // arrow is the call's result.
    char buf[128];
    EXPECT_STREQ(rec::Describe(rec::GetCall(2), buf, sizeof buf),
                 "DrawBox(1, 2, 3, 4, 11259375, 0) -> 0");
    EXPECT_EQ(rec::CountCalls(Op::DrawBox), 1);
    EXPECT_EQ(rec::FindCall(Op::DrawString)->arg[0], 5);
    // The second argument counts matches from 0: 1 asks for a second DrawString, and only one was
    // made.
    EXPECT_EQ(rec::FindCall(Op::DrawString, 1), nullptr);
}

TEST_F(RecordingTest, RecordingAFrameDoesNotAllocate) {
    // The font, the image and the sheet are made before counting starts, since setting them up may
    // allocate.
    int font = plat::MakeFont("MS UI Gothic", 12, 2, 0);
    rec::SetImageFile("dat\\svdat\\sv10000.png", 512, 512);
    int sheet = plat::LoadGraphic("dat\\svdat\\sv10000.png");
    // 399 characters and a terminator, longer than the log keeps for one call, so that the cut is
    // exercised as well.
    char longText[400];
    std::memset(longText, 'x', sizeof longText - 1);
    longText[sizeof longText - 1] = '\0';
    uint8_t save[256] = {};

    // Empties the log so that index 4 below is the fifth call of the first frame, the
    // DrawStringWithFont with the long text.
    rec::ClearCalls();
    allocations = 0;
    counting = true;
    for (int frame = 0; frame < 100; ++frame) {
        plat::ProcessMessages();
        plat::GetPadState(plat::kInputKeyAndPad1);
        plat::KeyDown(plat::kKeyEscape);
        plat::DrawGraphic(frame, 0, sheet, true);
        plat::DrawStringWithFont(0, 0, longText, 0, font, 0);
        plat::WritePlainFileAtomic("skyvorden.sav", save, sizeof save);
        plat::SaveScreenBmp(0, 0, 200, 720, "userdata\\svss0000001.bmp");
        plat::Flip();
        plat::TimeMs();
        plat::SleepMs(16);
    }
    // Switched off before the checks, because gtest may allocate while it evaluates or reports
    // them.
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(rec::GetCall(4).textCut);
    // The kept text still ends in a terminator, which takes one of the kTextMax places.
    EXPECT_EQ(std::strlen(rec::GetCall(4).text), static_cast<size_t>(rec::kTextMax - 1));
}

TEST_F(RecordingTest, AFullLogCountsOnButKeepsNoMore) {
    for (int i = 0; i < rec::kMaxCalls + 10; ++i)
        plat::SetDrawMode(i);
    // The earliest calls are the ones kept: the last slot holds the argument kMaxCalls - 1, and
    // the ten calls after it only raise TotalCalls.
    EXPECT_EQ(rec::CallCount(), rec::kMaxCalls);
    EXPECT_EQ(rec::TotalCalls(), rec::kMaxCalls + 10);
    EXPECT_TRUE(rec::Overflowed());
    EXPECT_EQ(rec::GetCall(rec::kMaxCalls - 1).arg[0], rec::kMaxCalls - 1);
    rec::ClearCalls();
    EXPECT_FALSE(rec::Overflowed());
    EXPECT_EQ(rec::CallCount(), 0);
}

TEST_F(RecordingTest, TheClockMovesOnlyWhenToldOrSlept) {
    // 0xFFFFFFF0 + 0x20 passes 2^32 and leaves 0x10.
    rec::SetClockMs(0xFFFFFFF0u);
    EXPECT_EQ(plat::TimeMs(), 0xFFFFFFF0u);
    plat::SleepMs(0x20);
    EXPECT_EQ(plat::TimeMs(), 0x10u);  // wraps like the real 32-bit clock
    // A negative sleep does not turn the clock back, and after a Reset a flip takes no time until
    // a step is set.
    plat::SleepMs(-5);
    plat::Flip();
    EXPECT_EQ(plat::TimeMs(), 0x10u);
    rec::SetFlipStepMs(16);
    rec::SetVblankStepMs(17);
    plat::Flip();
    plat::WaitVblank(2);
    // One flip of 16 ms and two blanks of 17 ms each, on top of the 0x10 already there.
    EXPECT_EQ(plat::TimeMs(), 0x10u + 16 + 34);
}

TEST_F(RecordingTest, InputAnswersWhatTheTestHolds) {
    rec::SetKeyDown(plat::kKeyReturn, true);
    rec::SetPadState(plat::kInputKeyAndPad1, plat::kPadUp | plat::PadButton(1));
    rec::SetPadState(plat::kInputPad4, plat::PadButton(28));
    EXPECT_TRUE(plat::KeyDown(plat::kKeyReturn));
    EXPECT_FALSE(plat::KeyDown(plat::kKeyEscape));
    // Codes just outside 0 to 255 answer "not held".
    EXPECT_FALSE(plat::KeyDown(-1));
    EXPECT_FALSE(plat::KeyDown(256));
    EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1), plat::kPadUp | 0x10u);
    EXPECT_EQ(plat::GetPadState(plat::kInputPad2), 0u);
    // Button 1 is bit 4 (0x10), so button 28 is bit 31, the top one: the state has to stay
    // unsigned.
    EXPECT_EQ(plat::GetPadState(plat::kInputPad4), 0x80000000u);
    EXPECT_EQ(plat::GetPadState(1), 0u);
    EXPECT_EQ(rec::FindCall(Op::GetPadState)->result, plat::kPadUp | 0x10u);
}

// Hook does not check the bounds, so a test that installs it must keep to eight ProcessMessages
// calls.
long hookCalls[8];
int hookCount;
// Receives the number of ProcessMessages calls made before this one, and holds Escape during the
// second call only. Since it runs inside the call, the test sees the key as soon as the call
// returns.
void Hook(long calls) {
    hookCalls[hookCount++] = calls;
    rec::SetKeyDown(plat::kKeyEscape, calls == 1);
}

TEST_F(RecordingTest, ProcessMessagesClosesWhenToldAndStaysClosed) {
    // A plain global that Reset does not touch, so it is cleared here.
    hookCount = 0;
    rec::SetMessageHook(Hook);
    // Two more calls return 0, then every later one returns -1. The hook goes on running after the
    // close, hence four entries holding 0 to 3.
    rec::CloseWindowAfter(2);
    EXPECT_EQ(plat::ProcessMessages(), 0);
    EXPECT_FALSE(plat::KeyDown(plat::kKeyEscape));
    EXPECT_EQ(plat::ProcessMessages(), 0);
    EXPECT_TRUE(plat::KeyDown(plat::kKeyEscape));
    EXPECT_EQ(plat::ProcessMessages(), -1);
    EXPECT_EQ(plat::ProcessMessages(), -1);
    ASSERT_EQ(hookCount, 4);
    EXPECT_EQ(hookCalls[0], 0);
    EXPECT_EQ(hookCalls[3], 3);
}

TEST_F(RecordingTest, GameFilesAndImagesComeFromTheTest) {
    const uint8_t bytes[] = {1, 2, 3};
    // Set with forward slashes and read with backslashes: both spellings must reach the same file.
    rec::SetGameFile("dat/svdat/se00.wav", bytes, sizeof bytes);
    std::vector<uint8_t> out;
    ASSERT_TRUE(plat::ReadGameFile("dat\\svdat\\se00.wav", &out));
    EXPECT_EQ(out, std::vector<uint8_t>(bytes, bytes + 3));
    EXPECT_FALSE(plat::ReadGameFile("dat\\svdat\\se01.wav", &out));

    // A file that is not an image does not load as one; sounds load from any set file.
    EXPECT_EQ(plat::LoadGraphic("dat\\svdat\\se00.wav"), -1);
    // Handles start at 1, and sounds and graphics are numbered apart: the first image below also
    // gets 1, as the failed LoadGraphic used up no number.
    EXPECT_EQ(plat::LoadSound("dat\\svdat\\se00.wav", 3), 1);
    EXPECT_EQ(plat::LoadSound("dat\\svdat\\se01.wav", 3), -1);

    rec::SetImageFile("dat\\svdat\\sv10000.png", 64, 32);
    int sheet = plat::LoadGraphic("dat\\svdat\\sv10000.png");
    EXPECT_EQ(sheet, 1);
    int w = 0, h = 0;
    ASSERT_TRUE(plat::GetGraphicSize(sheet, &w, &h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
    EXPECT_FALSE(plat::GetGraphicSize(99, &w, &h));
    EXPECT_FALSE(plat::GetGraphicSize(-1, &w, &h));
    rec::RemoveGameFile("dat\\svdat\\sv10000.png");
    EXPECT_EQ(plat::LoadGraphic("dat\\svdat\\sv10000.png"), -1);
}

TEST_F(RecordingTest, DerivedGraphicsMustLieInsideTheirParent) {
    int parent = plat::MakeGraphic(64, 32, true);
    struct Case {
        int x, y, w, h;
        bool ok;
    } cases[] = {
        {0, 0, 64, 32, true},   {48, 16, 16, 16, true}, {49, 0, 16, 16, false},
        {0, 17, 16, 16, false}, {-1, 0, 8, 8, false},   {0, 0, 0, 8, false},
    };
    // A cut-out may touch the parent's edge but not pass it: 48 + 16 = 64 fits a width of 64,
    // while 49 + 16 = 65 and 17 + 16 = 33 do not. A negative origin or a zero width is refused
    // too.
    for (const Case& c : cases) {
        int h = plat::DeriveGraphic(c.x, c.y, c.w, c.h, parent);
        EXPECT_EQ(h >= 0, c.ok) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    EXPECT_EQ(plat::DeriveGraphic(0, 0, 1, 1, 12345), -1);
    EXPECT_EQ(plat::MakeGraphic(0, 10, false), -1);
}

TEST_F(RecordingTest, PlainFilesRoundTripAndFailWhenTold) {
    uint8_t data[256];
    for (int i = 0; i < 256; ++i)
        data[i] = static_cast<uint8_t>(i);
    EXPECT_FALSE(plat::PlainFileExists("skyvorden.sav"));
    EXPECT_EQ(plat::ReadPlainFile("skyvorden.sav", data, sizeof data), -1);
    EXPECT_EQ(plat::WritePlainFileAtomic("skyvorden.sav", data, sizeof data), 256);
    EXPECT_TRUE(plat::PlainFileExists("skyvorden.sav"));

    uint8_t back[300] = {};
    // The result is the number of bytes read: the whole 256 when the buffer is larger than the
    // file, 10 when only 10 are asked for.
    EXPECT_EQ(plat::ReadPlainFile("skyvorden.sav", back, sizeof back), 256);
    EXPECT_EQ(std::memcmp(back, data, 256), 0);
    EXPECT_EQ(plat::ReadPlainFile("skyvorden.sav", back, 10), 10);

    rec::SetPlainWritesFail(true);
    EXPECT_EQ(plat::WritePlainFileAtomic("skyvorden.sav", back, 4), -1);
    EXPECT_EQ(plat::SaveScreenBmp(0, 0, 200, 720, "userdata\\svss0000000.bmp"), -1);
    const uint8_t* kept = nullptr;
    EXPECT_EQ(rec::GetPlainFile("skyvorden.sav", &kept), 256);  // the old file stands
    // Byte 255 still holds 255, so the refused 4-byte write neither shortened nor replaced the
    // file.
    EXPECT_EQ(kept[255], 255);

    rec::SetPlainWritesFail(false);
    EXPECT_TRUE(plat::MakeDirectory("userdata"));
    // A folder counts as existing too.
    EXPECT_TRUE(plat::PlainFileExists("userdata"));
    EXPECT_EQ(plat::SaveScreenBmp(0, 0, 200, 720, "userdata\\svss0000000.bmp"), 0);
    EXPECT_TRUE(plat::PlainFileExists("userdata/svss0000000.bmp"));
    EXPECT_EQ(plat::WritePlainFileAtomic("userdata", data, 1), -1);  // a folder is no file
}

TEST_F(RecordingTest, SoundsPlayUntilStopped) {
    rec::SetGameFile("dat\\svdat\\bgm00.ogg", "x", 1);
    int track = plat::LoadSound("dat\\svdat\\bgm00.ogg", 3);
    ASSERT_GE(track, 0);
    EXPECT_EQ(plat::SoundPlaying(track), 0);
    plat::PlaySound(track, plat::kPlayLoop, true);
    // The recorder has no sound lengths, so playing ends only through StopSound.
    EXPECT_EQ(plat::SoundPlaying(track), 1);
    plat::SetSoundVolume(9500, track);
    EXPECT_EQ(rec::GetSoundVolume(track), 9500);
    plat::StopSound(track);
    EXPECT_EQ(plat::SoundPlaying(track), 0);
    EXPECT_EQ(plat::SoundPlaying(-1), -1);
    EXPECT_EQ(plat::PlaySound(-1, plat::kPlayOnce, true), -1);
}

TEST_F(RecordingTest, ResetForgetsEverything) {
    rec::SetClockMs(500);
    rec::SetKeyDown(plat::kKeyEscape, true);
    rec::SetWindowClosed(true);
    plat::MakeGraphic(4, 4, false);
    plat::SetBlendMode(plat::kBlendAlpha, 10);
    rec::Reset();
    EXPECT_EQ(rec::ClockMs(), 0u);
    EXPECT_FALSE(plat::KeyDown(plat::kKeyEscape));
    EXPECT_EQ(plat::ProcessMessages(), 0);
    // Handle numbers start over at 1 as well, although a graphic was made before the Reset.
    EXPECT_EQ(plat::MakeGraphic(4, 4, false), 1);
    EXPECT_EQ(rec::GetDrawState().blendMode, plat::kBlendNone);
    // Only KeyDown, ProcessMessages and MakeGraphic since the Reset: the recorder's own queries,
    // ClockMs and GetDrawState, are not logged, and the two earlier calls are gone.
    EXPECT_EQ(rec::CallCount(), 3);
}

}  // namespace
