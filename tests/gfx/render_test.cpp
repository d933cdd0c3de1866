// SPDX-License-Identifier: MIT
#include "gfx/render.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "gfx/draw_queue.h"
#include "gfx/fonts.h"
#include "gfx/images.h"
#include "gfx/text.h"
#include "platform/video.h"
#include "settings/varstore.h"

namespace {

using namespace gfx;
namespace rec = plat::recording;

// Turns a handle from a recorded call back into an image number, so expected lines can be written
// with image numbers instead of whatever handles the loader handed out. A negative handle becomes
// "none". The buffer has room for '#', the longest int with its sign and the terminating zero.
std::string Image(long handle) {
    char buf[16];
    if (handle < 0) return "none";
    std::snprintf(buf, sizeof buf, "#%d", gfxtest::ImageOfHandle(handle));
    return buf;
}

// The blend, brightness and drawing calls of the log, one line each, images by number. The
// pass's opening ResetBlend and its clip rectangles are left out unless asked for.
std::vector<std::string> Calls(bool whole = false) {
    std::vector<std::string> out;
    // Reused for each call. snprintf cuts a longer line off at 159 characters, so a very long
    // drawn string would show up shortened rather than overrun the buffer.
    char line[160];
    int first = 0;
    // The opening reset is recognised by its shape: a blend call followed directly by a brightness
    // call at the very start of the log. The size check comes first because GetCall(0) and
    // GetCall(1) need two entries. A log that opens in another way is kept from its first call.
    if (!whole && rec::CallCount() >= 2 && rec::GetCall(0).op == rec::Op::SetBlendMode &&
        rec::GetCall(1).op == rec::Op::SetDrawBrightness) {
        first = 2;
    }
    for (int k = first; k < rec::CallCount(); ++k) {
        const rec::Call& c = rec::GetCall(k);
        const int64_t* a = c.arg;
        // An empty line means there is nothing to report. Operations without a case, and clip
        // rectangles when `whole` is false, leave it empty and so drop out of the result below.
        line[0] = '\0';
        switch (c.op) {
            case rec::Op::SetBlendMode:
                std::snprintf(line, sizeof line, "blend %ld %ld", long(a[0]), long(a[1]));
                break;
            case rec::Op::SetDrawBrightness:
                std::snprintf(line, sizeof line, "bright %ld %ld %ld", long(a[0]), long(a[1]),
                              long(a[2]));
                break;
            case rec::Op::SetDrawArea:
                if (whole) {
                    std::snprintf(line, sizeof line, "area %ld %ld %ld %ld", long(a[0]), long(a[1]),
                                  long(a[2]), long(a[3]));
                }
                break;
            case rec::Op::DrawGraphic:
            case rec::Op::DrawMirroredGraphic:
                // The suffix appears when the fourth argument is zero, so an expected line without
                // " opaque" also checks that this flag was passed as non-zero.
                std::snprintf(line, sizeof line, "%s %ld %ld %s%s",
                              c.op == rec::Op::DrawGraphic ? "image" : "mirrored", long(a[0]),
                              long(a[1]), Image(a[2]).c_str(), a[3] ? "" : " opaque");
                break;
            case rec::Op::DrawRotatedGraphic:
                // Scale and angle are written with fixed decimals, so the tests compare rounded
                // text and need no floating-point tolerance.
                std::snprintf(line, sizeof line, "rotated %ld %ld %s x%.3f %.4frad%s", long(a[0]),
                              long(a[1]), Image(a[2]).c_str(), c.real[0], c.real[1],
                              a[4] ? " mirrored" : "");
                break;
            case rec::Op::DrawStretchedGraphic:
                std::snprintf(line, sizeof line, "stretched %ld %ld %ld %ld %s", long(a[0]),
                              long(a[1]), long(a[2]), long(a[3]), Image(a[4]).c_str());
                break;
            case rec::Op::DrawBox:
                // Colour is reduced to white or not white because a command's tint reaches the
                // platform as a brightness call. A red outline therefore reads "bright 255 0 0"
                // followed by a white box.
                std::snprintf(line, sizeof line, "box %ld %ld %ld %ld %s %s", long(a[0]),
                              long(a[1]), long(a[2]), long(a[3]),
                              a[4] == plat::MakeColour(255, 255, 255) ? "white" : "colour",
                              a[5] ? "filled" : "outline");
                break;
            case rec::Op::DrawStringWithFont:
                std::snprintf(line, sizeof line, "string %ld %ld '%s' %s %s", long(a[0]),
                              long(a[1]), c.text,
                              a[2] == plat::MakeColour(255, 255, 255) ? "white" : "colour",
                              a[3] == gfx::fontA   ? "fontA"
                              : a[3] == gfx::fontB ? "fontB"
                                                   : "nofont");
                break;
            default:
                break;
        }
        if (line[0] != '\0') out.push_back(line);
    }
    return out;
}

// Fixture for tests that need the image table filled. Some tests read the log without clearing it
// first, so they also rely on LoadTestGraphics leaving no calls behind.
class RenderPass : public testing::Test {
  protected:
    void SetUp() override { gfxtest::LoadTestGraphics(); }
    // Renders what `queue` pushes, returning the calls of the pass.
    std::vector<std::string> Render(const std::function<void()>& queue) {
        // Order matters: the queue is emptied so nothing from an earlier frame is drawn, and the
        // log is cleared after queueing so it holds just what the pass did. The log is not cleared
        // afterwards, which lets a test call Render and then inspect the same pass with
        // Calls(true) or CountCalls.
        ResetDrawQueue();
        queue();
        rec::ClearCalls();
        RenderDrawQueue();
        return Calls();
    }
};

using Lines = std::vector<std::string>;

// One row of the tables below: what to queue and the lines Calls() must give for it. `queue` is a
// plain function pointer, so its lambda cannot capture anything. `name` becomes part of the test's
// name and must be unique within its suite and made of characters googletest accepts there.
struct Scene {
    const char* name;
    void (*queue)();
    Lines calls;
};

class RenderScene : public RenderPass, public testing::WithParamInterface<Scene> {};

TEST_P(RenderScene, MakesThesePlatformCalls) {
    EXPECT_EQ(Render(GetParam().queue), GetParam().calls);
}

constexpr uint32_t kAdd = kImageAdditive;

// Covers how a command's colour word and additive flag become blend and brightness calls. The top
// three bytes of the word are red, green and blue, and the lowest is opacity: 0xFFFFFF40 gives
// opacity 64 and no tint. The additive flag selects mode 2 even at opacity 255, where an ordinary
// image would use mode 0.
INSTANTIATE_TEST_SUITE_P(
    Blend, RenderScene,
    testing::Values(
        // Pushed last, drawn first: the grey half-transparent one, then the plain one.
        Scene{"PlainAfterTintedTranslucentRestoresBoth",
              [] {
                  PushImage(10, 20, 0, 900);
                  // Going back to a neutral command gives two white brightness calls here. One
                  // comes along with the return to "blend 0 255", the other undoes the tint.
                  // OpaqueTintNeverTouchesBlend shows the second alone, and the layer walk test
                  // shows the first alone.
                  SetColourWord(PushImage(1, 2, 0, 901), 0x80808080);
              },
              {"blend 1 128", "bright 128 128 128", "image 1 2 #901", "blend 0 255",
               "bright 255 255 255", "bright 255 255 255", "image 10 20 #900"}},
        Scene{"OpaqueOnAdditiveSubListIsAdditive255",
              [] { PushImage(0, 0, 3, kAdd | 900); },
              {"blend 2 255", "image 0 0 #900"}},
        Scene{"TranslucentOnAdditiveSubList",
              [] { SetColourWord(PushImage(0, 0, 3, kAdd | 900), 0xFFFFFF40); },
              {"blend 2 64", "image 0 0 #900"}},
        Scene{"OpacityZeroIsStillADrawCall",
              [] { SetColourWord(PushImage(0, 0, 4, 900), 0xFFFFFF00); },
              {"blend 1 0", "image 0 0 #900"}},
        Scene{"SameBlendTwiceSetOnce",
              [] {
                  SetColourWord(PushImage(0, 0, 4, 900), 0xFFFFFF80);
                  // Same mode and opacity as the command on layer 4, so the cached blend makes a
                  // second blend call unnecessary. White as the tint adds no brightness call
                  // either.
                  SetColourWord(PushImage(0, 0, 5, 901), 0xFFFFFF80);
              },
              {"blend 1 128", "image 0 0 #900", "image 0 0 #901"}},
        // A neutral command restores only what an earlier one changed.
        Scene{"OpaqueTintNeverTouchesBlend",
              [] {
                  // Red 255, green 255, blue 127 at full opacity: the tint needs a brightness
                  // call, while the blend stays at the mode the reset chose.
                  SetColourWord(PushImage(0, 0, 1, 900), 0xFFFF7FFF);
                  PushImage(0, 0, 2, 901);
              },
              {"bright 255 255 127", "image 0 0 #900", "bright 255 255 255", "image 0 0 #901"}},
        Scene{"NoImageLeavesBlendAndTintAlone",
              [] {
                  SetColourWord(PushImage(0, 0, 1, 900), 0x80808080);
                  // Had this counted as a neutral command, the log would show blend and brightness
                  // restored between the two images. Number 0 is dropped before that happens, and
                  // the mirrored flag on the next line does not make it an image.
                  PushImage(0, 0, 2, 0);
                  PushImage(0, 0, 2, kImageMirrored);
                  // Same colour word as on layer 1. The blend is not sent again because it is
                  // cached, but the brightness is sent again for this command.
                  SetColourWord(PushImage(0, 0, 3, 901), 0x80808080);
              },
              {"blend 1 128", "bright 128 128 128", "image 0 0 #900", "bright 128 128 128",
               "image 0 0 #901"}},
        Scene{"RedOutline",
              [] { SetColourWord(PushRect(5, 6, 50, 60, 0, 0), 0xFF0000FF); },
              {"bright 255 0 0", "box 5 6 50 60 white outline"}},
        Scene{"BlackBlock",
              [] { SetColourWord(PushRect(5, 6, 50, 60, 0, 1), 0x000000FF); },
              {"bright 0 0 0", "stretched 5 6 50 60 #2"}}),
    [](const testing::TestParamInfo<Scene>& info) { return info.param.name; });

// Covers what the different command kinds draw. Scale is in thousandths, so 1500 gives x1.500, and
// 108000 angle units make half a turn, so 54000 gives 1.5708 rad. Bitmap glyphs start at image 512
// for the blank: 'Y' is 512 + 89 - 32 = 569. Number digits start at 528 and are drawn from the
// right, so 305 in three cells draws 5 at 22, 0 at 11 and 3 at 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RenderScene,
    testing::Values(
        Scene{"Image", [] { PushImage(3, 4, 0, 2048); }, {"image 3 4 #2048"}},
        Scene{
            "Mirrored", [] { PushImage(3, 4, 0, kImageMirrored | 2048); }, {"mirrored 3 4 #2048"}},
        Scene{"RotatedQuarterTurnAndAHalfAgain",
              [] { PushRotatedImage(30, 40, 0, 2054, 1500, 54000); },
              {"rotated 30 40 #2054 x1.500 1.5708rad"}},
        Scene{"RotatedMirroredAntiClockwise",
              [] { PushRotatedImage(30, 40, 0, kImageMirrored | 2054, 250, -108000); },
              {"rotated 30 40 #2054 x0.250 -3.1416rad mirrored"}},
        Scene{"Stretched",
              [] { MakeStretched(PushImage(1, 2, 0, 5), 100, 200); },
              {"stretched 1 2 100 200 #5"}},
        Scene{"SheetText",
              [] { PushText(10, 30, 0, kTextYes); },
              {"image 10 30 #569", "image 21 30 #549", "image 32 30 #563"}},
        Scene{"FontText",
              [] {
                  int i = PushImage(10, 30, 0, 0);
                  // For a font text command the image word holds the text index, so the image 0
                  // given to PushImage is just a place holder until this line.
                  SetImageWord(i, kTextNon);
                  MakeFontText(i);
              },
              {"string 10 30 'NON' white fontA"}},
        Scene{"Number",
              [] { PushNumber(0, 9, 0, 305, 3, 0); },
              {"image 22 9 #533", "image 11 9 #528", "image 0 9 #531"}},
        Scene{"NumberWithLeadingZeros",
              [] { PushNumber(0, 9, 0, 7, 3, 1); },
              {"image 22 9 #535", "image 11 9 #528", "image 0 9 #528"}},
        Scene{"Layer32NeverDrawn", [] { PushImage(0, 0, 32, 900); }, {}},
        // Past the table: no image to look up, and nothing is read or written beyond it.
        Scene{"ImageNumbersPastTheTable",
              [] {
                  PushImage(0, 0, 0, 8192);
                  PushImage(0, 0, 0, 0xFFFFFF);
              },
              {}},
        Scene{"TextIndexPastTheTable", [] { PushText(0, 0, 0, 64); }, {}},
        // Text modes below 0 count as the bitmap font; modes past 1 draw nothing.
        Scene{"TextModes",
              [] {
                  // A text command keeps its mode in `angle`. Mode 2 silences "NON", while -1
                  // still draws "YES" from the sheet, so three glyphs remain.
                  drawQueue[PushText(10, 30, 0, kTextNon)].angle = 2;
                  drawQueue[PushText(10, 30, 0, kTextYes)].angle = -1;
              },
              {"image 10 30 #569", "image 21 30 #549", "image 32 30 #563"}},
        Scene{"NegativeLeadingZerosFlagMeansNone",
              [] { PushNumber(0, 9, 0, 7, 3, -1); },
              {"image 22 9 #535"}},
        // Unknown kinds draw nothing but still set their blend and tint.
        Scene{"UnknownKinds",
              [] {
                  int i = PushImage(0, 0, 0, 900);
                  drawQueue[i].kind = 5;
                  SetColourWord(i, 0x80808080);
                  // Pushed second on the same layer, so it is handled first. Its opaque red gives
                  // the lone brightness call, and the half-transparent grey of the first command
                  // then adds the blend and its own tint.
                  int j = PushImage(0, 0, 0, 901);
                  drawQueue[j].kind = kCmdLayerHead;
                  SetColourWord(j, 0xFF0000FF);
              },
              {"bright 255 0 0", "blend 1 128", "bright 128 128 128"}},
        Scene{"NumberSpacingAndBaseFromTheCommand",
              [] {
                  int i = PushNumber(0, 9, 0, 12, 2, 0);
                  // A number command keeps its digit spacing in `scale`. With 20 instead of the
                  // usual 11, the 2 of 12 moves to x 20 and the 1 stays at 0.
                  drawQueue[i].scale = 20;
              },
              {"image 20 9 #530", "image 0 9 #529"}}),
    [](const testing::TestParamInfo<Scene>& info) { return info.param.name; });

TEST_F(RenderPass, WalksLayersBackToFrontWithTheirClipRectangles) {
    // Set before Render, so the ResetDrawQueue call inside it has to leave the clip rectangles as
    // they stand for this one to reach the pass.
    layerClip[5] = {10, 20, 30, 40};
    Render([] {
        PushImage(1, 0, 5, kAdd | 900);
        PushImage(2, 0, 5, 901);
        PushImage(3, 0, 6, 902);
        PushImage(4, 0, 4, 903);
    });
    // Render's own result leaves out the clip rectangles, so the same log is read again in full.
    Lines calls = Calls(true);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "blend 0 255");
    EXPECT_EQ(calls[1], "bright 255 255 255");
    Lines areas;
    Lines expected;
    for (int layer = 0; layer < 32; ++layer) {
        // The clip rectangle is set for a layer even when nothing is queued on it, and it comes
        // before that layer's images.
        expected.push_back(layer == 5 ? "area 10 20 30 40" : "area 0 0 200 720");
        if (layer == 4) expected.push_back("image 4 0 #903");
        if (layer == 5) {
            expected.push_back("image 2 0 #901");
            // On layer 5 the plain image 901 was pushed later and is drawn first, with nothing to
            // change. The additive image 900 follows and leaves mode 2 in force, and that state
            // carries over into layer 6, where the neutral image 902 has to restore it.
            expected.push_back("blend 2 255");
            expected.push_back("image 1 0 #900");
        }
        if (layer == 6) {
            expected.push_back("blend 0 255");
            expected.push_back("bright 255 255 255");
            expected.push_back("image 3 0 #902");
        }
    }
    // Skips the two opening lines already checked above. The earlier ASSERT_GE keeps `begin() + 2`
    // within the vector.
    EXPECT_EQ(Lines(calls.begin() + 2, calls.end()), expected);
    // Blend is left as the last command set it; the cache agrees with the platform.
    EXPECT_EQ(rec::GetDrawState().blendMode, plat::kBlendNone);
    EXPECT_EQ(BlendCacheMode(), plat::kBlendNone);
}

TEST_F(RenderPass, LazyImageShowsFromTheFrameAfterItsFirstUse) {
    EXPECT_EQ(Render([] { PushImage(0, 0, 0, kImageBackgroundTile); }), Lines{});
    // The first pass draws nothing for this image but leaves a usable handle in the table. That
    // handle outlives the ResetDrawQueue call in the next Render, which is why the same command
    // then draws.
    EXPECT_GE(imageTable[kImageBackgroundTile], 0);
    EXPECT_EQ(Render([] { PushImage(0, 0, 0, kImageBackgroundTile); }), Lines{"image 0 0 #6144"});
}

TEST_F(RenderPass, RequestWithoutACutStandsAndIsNotDrawn) {
    // Repeated frames show that the entry stays at kImageRequested: it neither turns into a handle
    // nor changes to another value after an unsuccessful attempt.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Render([] { PushImage(0, 0, 0, 4355); }), Lines{});
        EXPECT_EQ(imageTable[4355], kImageRequested);
    }
    // Images past the lazy range are requested but never loaded.
    Render([] { PushImage(0, 0, 0, 8180); });
    EXPECT_EQ(imageTable[8180], kImageRequested);
    // Counts the pass that asked for image 8180, because Render clears the log before it draws.
    EXPECT_EQ(rec::CountCalls(rec::Op::DeriveGraphic), 0);
}

TEST_F(RenderPass, EmptyQueueOnlyResetsAndClips) {
    Render([] {});
    EXPECT_EQ(rec::CountCalls(rec::Op::SetDrawArea), 32);
    EXPECT_EQ(rec::CountCalls(rec::Op::SetBlendMode), 1);
    // 32 clip rectangles, plus the blend and brightness calls of the opening reset.
    EXPECT_EQ(rec::CallCount(), 34);
}

TEST(BlendCache, CacheClampsAndSkipsRepeats) {
    // This test does not use the fixture, so it sets the starting point itself. ResetBlend leaves
    // cache and platform at mode none with 255, and the log is cleared after it.
    rec::Reset();
    ResetBlend();
    rec::ClearCalls();
    // Equal to what the reset left, so no call is made. Next, 300 is clamped to 255 and sent, and
    // the plain 255 counts as a repeat because the comparison uses the clamped value. In the same
    // way -5 is sent as 0 and the following 0 is skipped. The last call has an unchanged parameter
    // but a new mode, which is enough to send it.
    SetBlend(plat::kBlendNone, 255);
    SetBlend(plat::kBlendAlpha, 300);
    SetBlend(plat::kBlendAlpha, 255);
    SetBlend(plat::kBlendAlpha, -5);
    SetBlend(plat::kBlendAlpha, 0);
    SetBlend(plat::kBlendAdd, 0);
    EXPECT_EQ(Calls(true), (Lines{"blend 1 255", "blend 1 0", "blend 2 0"}));
    EXPECT_EQ(BlendCacheMode(), plat::kBlendAdd);
    EXPECT_EQ(BlendCacheParam(), 0);

    // Someone set the mode behind the cache's back; ResetBlend makes it true again.
    plat::SetBlendMode(plat::kBlendAlpha, 9);
    ResetBlend();
    rec::ClearCalls();
    SetBlend(plat::kBlendNone, 255);
    EXPECT_EQ(rec::CallCount(), 0);
    // No call was logged for SetBlend, so this state must come from ResetBlend having really told
    // the platform, not merely having changed the cache.
    EXPECT_EQ(rec::GetDrawState().blendMode, plat::kBlendNone);
}

TEST_F(RenderPass, ImmediateDrawing) {
    DrawImageNow(5, 6, 900);
    // Immediate drawing honours the mirrored flag but sends no blend call for the additive one, so
    // a caller has to set the blend first. The stretched call below ignores the mirrored flag too.
    DrawImageNow(5, 6, kImageMirrored | kImageAdditive | 900);
    DrawStretchedNow(1, 2, 3, 4, kImageMirrored | 2);
    DrawImageNow(5, 6, 9000);  // past the table: a handle that draws nothing
    EXPECT_EQ(Calls(true), (Lines{"image 5 6 #900", "mirrored 5 6 #900", "stretched 1 2 3 4 #2",
                                  "image 5 6 none"}));
}

TEST_F(RenderPass, CaptureCopiesTheShownPictureIntoImage8191) {
    // The copy reads from the current draw target, so the front buffer is selected before it and
    // the back buffer after it. Without the last step, later drawing would go to the front buffer.
    CaptureScreen();
    ASSERT_EQ(rec::CallCount(), 3);
    EXPECT_EQ(rec::GetCall(0).op, rec::Op::SetDrawTarget);
    EXPECT_EQ(rec::GetCall(0).arg[0], plat::kFrontBuffer);
    const rec::Call& copy = rec::GetCall(1);
    EXPECT_EQ(copy.op, rec::Op::CopyScreenToGraphic);
    // The first four arguments are the copied rectangle, the full 200 x 720 picture, and the fifth
    // is the handle that receives it.
    EXPECT_EQ((std::vector<int64_t>{copy.arg[0], copy.arg[1], copy.arg[2], copy.arg[3]}),
              (std::vector<int64_t>{0, 0, 200, 720}));
    EXPECT_EQ(copy.arg[4], imageTable[kImageCapture]);
    EXPECT_EQ(rec::GetCall(2).arg[0], plat::kBackBuffer);
}

struct RateCase {
    int rate;  // fps x 100
    // Value of the frame skip setting. It decides the target: 0 goes with 60 frames per second and
    // 1 with 30.
    int frameSkip;
    Lines calls;
};

class FrameRate : public RenderPass, public testing::WithParamInterface<RateCase> {};

// 200 x 720: digits in cells at 145, 156, 167; the label at 176, 705.
TEST_P(FrameRate, ShowsTheRateAgainstItsTarget) {
    // The setting is shared by the whole program, so it is put back to 0 after drawing and before
    // the check. A failing comparison then cannot carry a skip value into later tests.
    settings::VarSet(settings::slot::frameSkip, GetParam().frameSkip);
    DrawFrameRate(GetParam().rate);
    settings::VarSet(settings::slot::frameSkip, 0);
    EXPECT_EQ(Calls(true), GetParam().calls);
}

// Yellow marks a rate at or below its target in these cases, red one above it. The closing white
// in the expected lists undoes the tint for whatever is drawn next.
const char* kYellow = "bright 255 255 127";
const char* kRed = "bright 255 63 63";
const char* kWhite = "bright 255 255 255";
const char* kLabel = "image 176 705 #1";

// Digits are images 528 to 537, drawn from the right. Below the target the whole number moves up,
// so 45.12 shows as 46 and 59.96 as 60. Above it the fraction is dropped, so 61.50 shows as 61 and
// 123.45 as 123.
INSTANTIATE_TEST_SUITE_P(
    Rates, FrameRate,
    testing::Values(
        RateCase{5996,
                 0,
                 {"blend 0 255", kWhite, kYellow, "image 167 706 #528", "image 156 706 #534",
                  kLabel, kWhite}},
        RateCase{6000,
                 0,
                 {"blend 0 255", kWhite, kYellow, "image 167 706 #528", "image 156 706 #534",
                  kLabel, kWhite}},
        RateCase{6150,
                 0,
                 {"blend 0 255", kWhite, kRed, "image 167 706 #529", "image 156 706 #534", kLabel,
                  kWhite}},
        RateCase{4512,
                 0,
                 {"blend 0 255", kWhite, kYellow, "image 167 706 #534", "image 156 706 #532",
                  kLabel, kWhite}},
        // Nothing measured yet: 0 stays 0.
        RateCase{0, 0, {"blend 0 255", kWhite, kYellow, "image 167 706 #528", kLabel, kWhite}},
        RateCase{3000,
                 1,
                 {"blend 0 255", kWhite, kYellow, "image 167 706 #528", "image 156 706 #531",
                  kLabel, kWhite}},
        RateCase{6000,
                 1,
                 {"blend 0 255", kWhite, kRed, "image 167 706 #528", "image 156 706 #534", kLabel,
                  kWhite}},
        // Skip settings past 3 count as 3 (target 15), below 0 as 0.
        RateCase{1600,
                 9,
                 {"blend 0 255", kWhite, kRed, "image 167 706 #534", "image 156 706 #529", kLabel,
                  kWhite}},
        RateCase{6000,
                 -7,
                 {"blend 0 255", kWhite, kYellow, "image 167 706 #528", "image 156 706 #534",
                  kLabel, kWhite}},
        RateCase{12345,
                 0,
                 {"blend 0 255", kWhite, kRed, "image 167 706 #531", "image 156 706 #530",
                  "image 145 706 #529", kLabel, kWhite}}));

}  // namespace

namespace {

// Whatever the words of a command hold, the pass reads and writes only inside its tables (the
// sanitizer build checks the reading) and asks the platform only for known graphics.
TEST_F(RenderPass, ArbitraryWordsStayInsideTheTables) {
    // Copy of the entries below the lazy range, which rendering must leave untouched. It is
    // compared after both passes.
    std::vector<int32_t> below(imageTable, imageTable + kFirstLazyImage);
    // A fixed start value repeats the same sequence on each run, so a failure can be reproduced.
    // It must not be 0, since the shifts and exclusive-ors below would then return 0 forever.
    uint32_t r = 2024;
    auto next = [&r] {
        r ^= r << 13;
        r ^= r >> 17;
        r ^= r << 5;
        return r;
    };
    ResetDrawQueue();
    for (int k = 0; k < 3000; ++k) {
        // Gives -20 to 59, reaching past both ends of the 32 layers that are drawn.
        int layer = static_cast<int>(next() % 80) - 20;
        int i = next() % 2 ? PushImage(0, 0, layer, next())
                           : PushRotatedImageDepth(0, 0, layer, next(), static_cast<int>(next()),
                                                   static_cast<int>(next() % 4000),
                                                   static_cast<int>(next()));
        SetColourWord(i, next());
        switch (next() % 5) {
            case 0:
                // Gives -4000 to 4999, while the text table ends at index 63.
                MakeSheetText(i, static_cast<int>(next() % 9000) - 4000);
                break;
            case 1:
                SetImageWord(i, next());
                MakeFontText(i);
                break;
            case 2:
                // The cell count runs from -2 to 11, so it includes none, negative counts and more
                // cells than an int has digits.
                MakeNumber(i, static_cast<int>(next()), static_cast<int>(next() % 14) - 2,
                           static_cast<int>(next()));
                // Gives 400 to 799, which straddles the accepted glyph bases 512 to 767. It is set
                // after MakeNumber because a number command keeps its base in `angle`.
                drawQueue[i].angle = static_cast<int>(next() % 400) + 400;  // glyph base
                break;
            case 3:
                MakeStretched(i, static_cast<int>(next() % 400), static_cast<int>(next() % 900));
                break;
            default:
                break;
        }
    }
    rec::ClearCalls();
    RenderDrawQueue();
    // The second pass walks the same queue again, now with lazy images that the first one may have
    // loaded. The log covers both passes.
    RenderDrawQueue();
    EXPECT_EQ(std::vector<int32_t>(imageTable, imageTable + kFirstLazyImage), below);
    for (int n = kFirstLazyImage; n < kImageCount; ++n) {
        // A lazy entry may hold a handle or a request mark, but nothing lower than that mark.
        ASSERT_GE(imageTable[n], kImageRequested) << n;
    }
    for (int k = 0; k < rec::CallCount(); ++k) {
        const rec::Call& c = rec::GetCall(k);
        bool image = c.op == rec::Op::DrawGraphic || c.op == rec::Op::DrawMirroredGraphic;
        // A negative handle is the platform's to ignore; any other must be one of ours.
        if (image && c.arg[2] >= 0) {
            ASSERT_GE(gfxtest::ImageOfHandle(c.arg[2]), 0) << k;
        }
    }
    // Guards against passing for the wrong reason: if little or nothing were drawn, the handle
    // checks above would have nothing to examine.
    EXPECT_GT(rec::CountCalls(rec::Op::DrawGraphic), 100);
}

}  // namespace
