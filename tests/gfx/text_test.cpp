// SPDX-License-Identifier: MIT
#include "gfx/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "fixture.h"
#include "gfx/draw_queue.h"
#include "gfx/fonts.h"
#include "gfx/render.h"

namespace {

using namespace gfx;
using gfxtest::Drawn;
namespace rec = plat::recording;
constexpr rec::Op kPlain = rec::Op::DrawGraphic;

class UiTextDrawing : public testing::Test {
  protected:
    void SetUp() override { gfxtest::LoadTestGraphics(); }
};

// Glyph image of a character in the text font.
constexpr int G(char ch) {
    // The sheet starts at the blank, character 32, so 'A' (65) is image 545. The cast keeps bytes
    // above 0x7F from turning negative where char is signed.
    return 512 - 32 + static_cast<unsigned char>(ch);
}
// Digit glyph.
constexpr int D(int digit) {
    return kImageDigit0 + digit;
}

// `drawn` lists the expected glyphs in drawing order, with operation, position and image. The
// comparison covers the whole list, so an extra or a missing glyph fails too.
struct TextCase {
    const char* name;
    const char* text;
    std::vector<Drawn> drawn;
};

class SheetText : public UiTextDrawing, public testing::WithParamInterface<TextCase> {};

TEST_P(SheetText, AdvancesGlyphByGlyph) {
    // Starting at x 0 makes the expected x values plain sums of the advances, and y 100 makes a
    // raised mark visible as 98.
    DrawSheetText(0, 100, GetParam().text, kGlyphBaseText, kTextAdvance);
    EXPECT_EQ(gfxtest::DrawnImages(), GetParam().drawn);
}

// Ordinary glyphs move on by 11, a blank by 6 without drawing, 'I' by 5 and kana by 13. So the O
// of "GAME OVER" lands at 33 + 11 + 6 = 50. A voicing mark is drawn 2 left and 2 up and moves on
// by 3: after KA the position is 13, the mark goes to 11, 98 and the A to 16. Kana images count
// from 640 for byte 0xA0. Glyphs without a picture appear as image 0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SheetText,
    testing::Values(
        TextCase{"GameOverBlankMovesOnSix",
                 "GAME OVER",
                 {{kPlain, 0, 100, G('G')},
                  {kPlain, 11, 100, G('A')},
                  {kPlain, 22, 100, G('M')},
                  {kPlain, 33, 100, G('E')},
                  {kPlain, 50, 100, G('O')},
                  {kPlain, 61, 100, G('V')},
                  {kPlain, 72, 100, G('E')},
                  {kPlain, 83, 100, G('R')}}},
        TextCase{"CapitalIIsNarrow",
                 "QUIT",
                 {{kPlain, 0, 100, G('Q')},
                  {kPlain, 11, 100, G('U')},
                  {kPlain, 22, 100, G('I')},
                  {kPlain, 27, 100, G('T')}}},
        // Half-width KA, then the voicing mark over it, then A.
        TextCase{"KanaAndVoicingMark",
                 "\xB6\xDE"
                 "A",
                 {{kPlain, 0, 100, 640 + 0x16},
                  {kPlain, 11, 98, 640 + 0x3E},
                  {kPlain, 16, 100, G('A')}}},
        TextCase{"BothEndsOfTheKanaAreWide",
                 "\xA0\xDD"
                 "A",
                 {{kPlain, 0, 100, 640}, {kPlain, 13, 100, 640 + 0x3D}, {kPlain, 26, 100, G('A')}}},
        TextCase{"SemiVoicedMarkAtTheStart", "\xDF", {{kPlain, -2, 98, 640 + 0x3F}}},
        TextCase{"LowerCaseShowsThePlaceholder", "a", {{kPlain, 0, 100, 0}}},
        // Below the kana a high byte is an ordinary glyph; above the marks it
        // moves on like one.
        TextCase{"HighBytesOutsideTheKana",
                 "\x9F\xE0"
                 "A",
                 {{kPlain, 0, 100, 0}, {kPlain, 9, 98, 0}, {kPlain, 14, 100, G('A')}}},
        TextCase{"Empty", "", {}}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST_F(UiTextDrawing, UiTextTableEntriesAsTheyStand) {
    EXPECT_STREQ(UiText(kTextGameOver), "GAME OVER");
    EXPECT_STREQ(UiText(kTextNon), "NON");
    EXPECT_STREQ(UiText(kTextWaveNameFirst), "UNE");
    // The wave names lie one after another from kTextWaveNameFirst, so the offset is one less than
    // the number the name spells: 15 gives sixteen.
    EXPECT_STREQ(UiText(kTextWaveNameFirst + 15), "SEIZE");
    EXPECT_STREQ(UiText(kTextGuunerReload), "GUUNER RELOAD");
    EXPECT_STREQ(UiText(kTextDesparaiso), "DESPARAISO");
    EXPECT_STREQ(UiText(kTextVolumeBgm), "VOLUME BGM");
    EXPECT_STREQ(UiText(kTextCongratulations), "CONGRATULATIONS");
    EXPECT_STREQ(UiText(kTextRecovery), "     RECOVERY");
    for (int i : {0, 41, 63, 64, -1, 4095})
        EXPECT_STREQ(UiText(i), "") << i;
}

TEST_F(UiTextDrawing, UiTextKeepsItsLeadingBlanks) {
    // Five leading blanks at 6 each put the R at x 30. Blanks make no draw call, which leaves the
    // eight letters.
    DrawUiText(0, 0, kTextRecovery, kGlyphBaseText, kTextAdvance);
    std::vector<Drawn> drawn = gfxtest::DrawnImages();
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_EQ(drawn[0], (Drawn{kPlain, 30, 0, G('R')}));
}

TEST_F(UiTextDrawing, OutOfRangeBasesAndIndicesDrawNothing) {
    // 511 and 768 lie just outside the accepted bases, 512 to 767. A rejected base drops the whole
    // string, not single glyphs.
    DrawSheetText(0, 0, "AB", 511, kTextAdvance);
    DrawSheetText(0, 0, "AB", 768, kTextAdvance);
    DrawUiText(0, 0, 64, kGlyphBaseText, kTextAdvance);
    DrawUiText(0, 0, -1, kGlyphBaseText, kTextAdvance);
    DrawNumberNow(0, 0, 5, 2, 511, 11, false);
    DrawNumberNow(0, 0, 5, 2, 768, 11, false);
    // Both an index past the table and an unknown font number are reported as -1, with no call to
    // the platform.
    EXPECT_EQ(DrawUiTextFont(0, 0, 64, 0), -1);
    EXPECT_EQ(DrawUiTextFont(0, 0, 2, 2), -1);
    EXPECT_EQ(rec::CallCount(), 0);
    // The top of the range still draws (image 768 has no cut: the placeholder).
    DrawSheetText(0, 0, " !", 767, kTextAdvance);
    // The range check is on the base, not on the glyph reached from it. With base 767 the blank
    // moves on by 6 and '!' becomes image 767 + 1 = 768.
    EXPECT_EQ(gfxtest::DrawnImages(), (std::vector<Drawn>{{kPlain, 6, 0, 0}}));
}

TEST_F(UiTextDrawing, FontTextIsWhiteInTheChosenFont) {
    EXPECT_EQ(DrawUiTextFont(4, 5, kTextYes, 0), 0);
    DrawUiTextFont(4, 5, kTextNon, 1);
    // Must hold before the pointers from FindCall are used below; the assertion ends the test if
    // either string was not drawn.
    ASSERT_EQ(rec::CountCalls(rec::Op::DrawStringWithFont), 2);
    const rec::Call* a = rec::FindCall(rec::Op::DrawStringWithFont, 0);
    const rec::Call* b = rec::FindCall(rec::Op::DrawStringWithFont, 1);
    EXPECT_STREQ(a->text, "YES");
    EXPECT_EQ(a->arg[2], gfx::colourWhite);
    EXPECT_EQ(a->arg[3], gfx::fontA);
    EXPECT_EQ(a->arg[4], 0);
    EXPECT_STREQ(b->text, "NON");
    EXPECT_EQ(b->arg[3], gfx::fontB);
}

// `cells` is the width in digits, and `drawn` lists glyphs in drawing order: units first, then
// leftwards, with any minus sign last.
struct NumberCase {
    const char* name;
    int value;
    int cells;
    bool leadingZeros;
    std::vector<Drawn> drawn;
};

class NumberLayout : public UiTextDrawing, public testing::WithParamInterface<NumberCase> {};

TEST_P(NumberLayout, RightAlignedInItsCells) {
    const NumberCase& c = GetParam();
    DrawNumberNow(0, 7, c.value, c.cells, kGlyphBaseDigits, 11, c.leadingZeros);
    EXPECT_EQ(gfxtest::DrawnImages(), c.drawn);
}

// With a spacing of 11, three cells lie at 0, 11 and 22. The minus goes into the next cell to the
// left, one pixel further out: -42 leaves cell 0 free, so the sign is at -1, while -5 with leading
// zeros fills all three and the sign goes to -11 - 1 = -12. The sign needs no free cell, so a
// number cut to fit keeps it: INT_MIN in two cells shows 8, 4 and the minus.
INSTANTIATE_TEST_SUITE_P(
    Layouts, NumberLayout,
    testing::Values(
        NumberCase{"MinusFortyTwo",
                   -42,
                   3,
                   false,
                   {{kPlain, 22, 7, D(2)}, {kPlain, 11, 7, D(4)}, {kPlain, -1, 7, kImageMinus}}},
        NumberCase{"ZeroShowsOneDigit", 0, 3, false, {{kPlain, 22, 7, D(0)}}},
        NumberCase{"ZeroWithLeadingZeros",
                   0,
                   3,
                   true,
                   {{kPlain, 22, 7, D(0)}, {kPlain, 11, 7, D(0)}, {kPlain, 0, 7, D(0)}}},
        NumberCase{"MoreDigitsThanCellsLosesTheLeadingOnes",
                   12345,
                   3,
                   false,
                   {{kPlain, 22, 7, D(5)}, {kPlain, 11, 7, D(4)}, {kPlain, 0, 7, D(3)}}},
        NumberCase{"InnerZerosAreDigits",
                   1001,
                   4,
                   false,
                   {{kPlain, 33, 7, D(1)},
                    {kPlain, 22, 7, D(0)},
                    {kPlain, 11, 7, D(0)},
                    {kPlain, 0, 7, D(1)}}},
        NumberCase{"MinusSignBesideAShortNumber",
                   -5,
                   3,
                   true,
                   {{kPlain, 22, 7, D(5)},
                    {kPlain, 11, 7, D(0)},
                    {kPlain, 0, 7, D(0)},
                    {kPlain, -12, 7, kImageMinus}}},
        // The most negative value has no positive twin in 32 bits.
        NumberCase{"MostNegative",
                   INT_MIN,
                   2,
                   false,
                   {{kPlain, 11, 7, D(8)}, {kPlain, 0, 7, D(4)}, {kPlain, -12, 7, kImageMinus}}},
        NumberCase{"NoCells", 7, 0, false, {}}),
    [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

// Cell counts and spacings straight from command words: the sanitizer build traps any overflow.
TEST_F(UiTextDrawing, NumbersWithExtremeCellsOrSpacingStillDraw) {
    DrawNumberNow(0, 7, -5, INT_MIN, kGlyphBaseDigits, 11, false);
    // The third cell is two spacings away, and 2 x 2^30 is one more than an int can hold.
    // Positions at such spacings carry no meaning, so the check below compares just the images.
    DrawNumberNow(0, 7, 5, 3, kGlyphBaseDigits, 1 << 30, true);
    DrawNumberNow(0, 7, -5, 3, kGlyphBaseDigits, INT_MIN, false);
    std::vector<int> images;
    for (const Drawn& d : gfxtest::DrawnImages())
        images.push_back(d.image);
    // The negative cell count gives a lone minus, the second call 5 and two leading zeros, the
    // third 5 and a minus.
    EXPECT_EQ(images, (std::vector<int>{kImageMinus, D(5), D(0), D(0), D(5), kImageMinus}));
}

// The clock as the render pass draws it, glyphs sorted left to right.
std::vector<Drawn> ClockAt(int x, int hundredths) {
    ResetDrawQueue();
    PushClock(x, 50, hundredths);
    // Cleared between queueing and rendering, so DrawnImages sees just the glyphs of this pass.
    rec::ClearCalls();
    RenderDrawQueue();
    std::vector<Drawn> drawn = gfxtest::DrawnImages();
    // Commands on one layer come out in reverse order of pushing and numbers run from right to
    // left. Sorting by x, then by image for equal x, keeps the expectations independent of both.
    std::sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
        return a.x < b.x || (a.x == b.x && a.image < b.image);
    });
    return drawn;
}

// Builds the expected list from offsets to the clock's x. The y of 50 has to match the one ClockAt
// passes to PushClock.
std::vector<Drawn> Glyphs(int x, std::vector<std::pair<int, int>> atImage) {
    std::vector<Drawn> out;
    for (auto [dx, image] : atImage)
        out.push_back({kPlain, x + dx, 50, image});
    return out;
}

TEST_F(UiTextDrawing, ClockOfOneMinuteOnePointNinetyNine) {
    // 6199 hundredths are 61 seconds and 99 hundredths, so 1:01.99. Digits take 11 pixels and a
    // colon 6: the first colon at 60 puts the seconds at 66 and 77, the second at 88 puts the
    // hundredths at 94 and 105.
    EXPECT_EQ(ClockAt(10, 6199), Glyphs(10, {{49, D(1)},
                                             {60, kImageColon},
                                             {66, D(0)},
                                             {77, D(1)},
                                             {88, kImageColon},
                                             {94, D(9)},
                                             {105, D(9)}}));
}

TEST_F(UiTextDrawing, ClockOfFiveHundredthsHasItsLeadingZeros) {
    // The seconds 0 shows its own digit and the pushed leading zero in front of it.
    EXPECT_EQ(ClockAt(0, 5), Glyphs(0, {{49, D(0)},
                                        {60, kImageColon},
                                        {66, D(0)},
                                        {77, D(0)},
                                        {88, kImageColon},
                                        {94, D(0)},
                                        {105, D(5)}}));
}

TEST_F(UiTextDrawing, ClockFreezesAt9999Minutes59Point99) {
    std::vector<Drawn> frozen = Glyphs(0, {{16, D(9)},
                                           {27, D(9)},
                                           {38, D(9)},
                                           {49, D(9)},
                                           {60, kImageColon},
                                           {66, D(5)},
                                           {77, D(9)},
                                           {88, kImageColon},
                                           {94, D(9)},
                                           {105, D(9)}});
    // 9999 minutes are 59994000 hundredths, and 59.99 seconds add 5999, so this is the last value
    // the clock can show. One more, and the largest int, must give the same picture instead of a
    // fifth minute digit or a wrap to zero.
    EXPECT_EQ(ClockAt(0, 59999999), frozen);
    EXPECT_EQ(ClockAt(0, 60000000), frozen);
    EXPECT_EQ(ClockAt(0, INT_MAX), frozen);
}

TEST_F(UiTextDrawing, ClockQueuesOnItsLayerAndNothingForNegativeTime) {
    ResetDrawQueue();
    PushClock(0, 0, -1);
    EXPECT_EQ(DrawCommandCount(), 0);
    PushClock(0, 0, 6199);
    // Six commands for seven glyphs, because a number command can draw more than one digit.
    EXPECT_EQ(DrawCommandCount(), 6);
    // A layer's list is entered through its head at index 2 * layer and followed by `next` until
    // the index falls below kFirstCommand, where it no longer names a queued command.
    for (int i = drawQueue[2 * kClockLayer].next; i >= kFirstCommand; i = drawQueue[i].next) {
        EXPECT_EQ(static_cast<uint32_t>(drawQueue[i].colourWord), kColourPlain);
    }
    int onLayer = 0;
    for (int i = drawQueue[2 * kClockLayer].next; i >= kFirstCommand; i = drawQueue[i].next) {
        ++onLayer;
    }
    // Equals the total command count, so no part of the clock went to another layer. It also shows
    // that the colour loop above had commands to check.
    EXPECT_EQ(onLayer, 6);
}

}  // namespace
