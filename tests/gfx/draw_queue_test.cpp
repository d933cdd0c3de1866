// SPDX-License-Identifier: MIT
#include "gfx/draw_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

using namespace gfx;

// Commands of sub-list s in the order the render pass meets them.
std::vector<int> SubList(int s) {
    // The walk ends at the first index below kFirstCommand, which is the head of the following
    // sub-list, or for sub-list 64 its own head, since the chain closes there. An empty sub-list
    // gives an empty vector, because its head links straight to another head.
    std::vector<int> out;
    for (int i = drawQueue[s].next; i >= kFirstCommand; i = drawQueue[i].next)
        out.push_back(i);
    return out;
}

// Everything the render pass draws, back to front (sub-list 64 is never drawn).
std::vector<int> DrawnOrder() {
    // Sub-lists are joined by index, so a command in sub-list 3 comes after those in sub-list 2
    // whatever their depths are.
    std::vector<int> out;
    for (int s = 0; s < kSubListCount - 1; ++s) {
        std::vector<int> part = SubList(s);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

struct Push {
    int layer;
    uint32_t imageWord;
    int depth;  // kNoDepth: pushed without one
};

struct OrderCase {
    const char* name;
    std::vector<Push> pushes;
    // A push whose position is missing here must not be drawn at all: Layer32AndBeyondNeverDrawn
    // makes four pushes and lists only position 1.
    std::vector<int> drawn;  // positions in `pushes`, in drawing order
};

class DrawQueueOrder : public testing::TestWithParam<OrderCase> {};

// The comparison is made on queue indices. The index returned by each push is kept in push order,
// and the positions in the case are translated through that list: drawn {1, 2, 0} becomes
// index[1], index[2], index[0].
TEST_P(DrawQueueOrder, DrawsInTheOrderOfLayersSubListsAndDepths) {
    const OrderCase& c = GetParam();
    ResetDrawQueue();
    std::vector<int> index;
    for (const Push& p : c.pushes) {
        // kNoDepth selects the push that takes no depth instead of being passed on as a depth, so
        // both entry points are exercised and can be mixed on one layer.
        int i = p.depth == kNoDepth
                    ? PushRotatedImage(0, 0, p.layer, p.imageWord, 1000, 0)
                    : PushRotatedImageDepth(0, 0, p.layer, p.imageWord, p.depth, 1000, 0);
        // A refused push returns -1; stopping here keeps `index` parallel to `pushes`, which the
        // translation below relies on.
        ASSERT_GE(i, kFirstCommand);
        index.push_back(i);
    }
    std::vector<int> expected;
    for (int k : c.drawn)
        expected.push_back(index[k]);
    EXPECT_EQ(DrawnOrder(), expected);
}

constexpr uint32_t kAdd = kImageAdditive;
// The cast gives -268435456 and the subtraction -268435457. The case using it expects such a depth
// to be drawn ahead of a command without depth, so "no depth first" holds only for depths above
// the marker.
constexpr int kBelowNone = static_cast<int>(0xF0000000) - 1;

// Each case isolates one ordering rule. With depths 5, 3, 5 pushed in that order the drawing order
// is {1, 2, 0}: depth 3 first, then the later 5, then the earlier one. In the additive case
// 0x2000806 is pushed first and drawn last, behind even the normal image of depth 99, because the
// choice of sub-list comes before depth.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawQueueOrder,
    testing::Values(
        OrderCase{"NoDepthLastPushedDrawnFirst", {{0, 5, kNoDepth}, {0, 5, kNoDepth}}, {1, 0}},
        OrderCase{
            "DepthsAscendingTiesLastPushedFirst", {{3, 5, 5}, {3, 5, 3}, {3, 5, 5}}, {1, 2, 0}},
        OrderCase{"NoDepthBeforeDepthZeroPushedAfter", {{4, 5, kNoDepth}, {4, 5, 0}}, {0, 1}},
        OrderCase{"NoDepthBeforeDepthZeroPushedBefore", {{4, 5, 0}, {4, 5, kNoDepth}}, {1, 0}},
        OrderCase{"NegativeDepthsStillAfterNoDepth", {{4, 5, -1000000}, {4, 5, kNoDepth}}, {1, 0}},
        OrderCase{"DepthBelowTheMarkerGoesInFront", {{4, 5, kNoDepth}, {4, 5, kBelowNone}}, {1, 0}},
        OrderCase{"AdditiveAfterEveryNormalOfItsLayer",
                  {{20, 0x2000806, kNoDepth}, {20, 0x806, kNoDepth}, {20, 0x806, 99}},
                  {1, 2, 0}},
        OrderCase{
            "LayersBackToFront", {{9, 5, kNoDepth}, {2, 5, kNoDepth}, {2, kAdd | 5, 0}}, {1, 2, 0}},
        OrderCase{"NegativeLayerIsLayerZero", {{0, 5, kNoDepth}, {-3, 5, kNoDepth}}, {1, 0}},
        OrderCase{"Layer31AdditiveDrawnLast",
                  {{31, kAdd | 5, kNoDepth}, {31, 5, kNoDepth}, {30, kAdd | 5, kNoDepth}},
                  {2, 1, 0}},
        OrderCase{"Layer32AndBeyondNeverDrawn",
                  {{32, 5, kNoDepth}, {1, 5, kNoDepth}, {31 + 1000, kAdd | 5, 7}, {INT_MAX, 5, 1}},
                  {1}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// A shuffled set of depths, ties included, comes out sorted with ties in reverse push order.
TEST(DrawQueue, ManyDepthsOnOneLayerComeOutSorted) {
    ResetDrawQueue();
    std::vector<std::pair<int, int>> pushed;  // depth, index
    // A fixed seed makes the sequence the same on every run, and unsigned arithmetic lets the
    // generator wrap without undefined behaviour.
    unsigned r = 12345;
    for (int k = 0; k < 300; ++k) {
        r = r * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat after short
        // periods. The result lies in -20 to 19, so 300 pushes over 40 possible depths are certain
        // to contain ties.
        int depth = static_cast<int>((r >> 16) % 40) - 20;
        pushed.push_back({depth, PushRotatedImageDepth(0, 0, 7, 5, depth, 1000, 0)});
    }
    // Indices grow with each push after a reset, so a larger index means a later push. Sorting
    // ties by descending index therefore gives reverse push order, and as no index occurs twice,
    // the expected order is unambiguous.
    std::stable_sort(pushed.begin(), pushed.end(), [](auto& a, auto& b) {
        return a.first < b.first || (a.first == b.first && a.second > b.second);
    });
    std::vector<int> expected;
    for (auto& p : pushed)
        expected.push_back(p.second);
    // Layer 7 without the additive flag is sub-list 2 * 7 = 14; additive images of that layer
    // would be in 15.
    EXPECT_EQ(SubList(14), expected);
}

// The chain through all heads and commands must stay consistent both ways.
TEST(DrawQueue, ChainLinksEveryHeadAndCommandBothWays) {
    ResetDrawQueue();
    for (int k = 0; k < 200; ++k) {
        // The layers run from -3 to 36. As 7 and 40 share no factor, 200 pushes reach each of
        // these 40 values five times, including the negative ones that fall to layer 0 and those
        // past 31 that land in sub-list 64.
        int layer = (k * 7) % 40 - 3;
        uint32_t word = (k % 3 == 0) ? kAdd | 5 : 5;
        if (k % 2) {
            PushRotatedImageDepth(0, 0, layer, word, k % 9, 1000, 0);
        } else {
            PushImage(0, 0, layer, word);
        }
    }
    // Marks the visited records, so that the walk stops at the first repeat instead of circling
    // for ever.
    std::vector<bool> seen(kDrawQueueSize, false);
    int expectedHead = 0;
    int i = 0;
    for (;;) {
        seen[i] = true;
        if (i < kFirstCommand) {
            // Heads must turn up in ascending order with only commands between them, which shows
            // that no sub-list was skipped or spliced into another.
            EXPECT_EQ(i, expectedHead);
            ++expectedHead;
        }
        int next = drawQueue[i].next;
        // Sub-list 64 closes the chain back on its own head, whose prev is its last command then.
        if (next != kSubListCount - 1) {
            EXPECT_EQ(drawQueue[next].prev, i);
        }
        // The one permitted repeat is head 64. Any other loop in the links fails here and still
        // ends the walk.
        if (seen[next]) {
            EXPECT_EQ(next, kSubListCount - 1);
            break;
        }
        i = next;
    }
    EXPECT_EQ(expectedHead, kSubListCount);
    // The links could agree with each other and yet bypass a command, so each index handed out
    // since the reset is looked up among the visited ones.
    for (int c = kFirstCommand; c < kFirstCommand + DrawCommandCount(); ++c) {
        EXPECT_TRUE(seen[c]) << "command " << c << " not in the chain";
    }
}

TEST(DrawQueue, HoldsExactly7935CommandsAFrame) {
    ResetDrawQueue();
    for (int k = 0; k < kMaxDrawCommands; ++k) {
        // Indices are handed out consecutively whatever the layer. k % 40 includes layers 32 to
        // 39, so commands that will never be drawn take up room like the others.
        ASSERT_EQ(PushImage(k, 0, k % 40, 5), kFirstCommand + k);
    }
    EXPECT_EQ(DrawCommandCount(), 7935);
    // With the queue full, each kind of push has to refuse with -1 and leave the count alone.
    EXPECT_EQ(PushImage(0, 0, 0, 5), -1);
    EXPECT_EQ(PushRotatedImageDepth(0, 0, 0, 5, 3, 1000, 0), -1);
    EXPECT_EQ(PushRect(0, 0, 1, 1, 0, 1), -1);
    EXPECT_EQ(PushText(0, 0, 0, 1), -1);
    EXPECT_EQ(PushNumber(0, 0, 0, 1, 2, 0), -1);
    EXPECT_EQ(DrawCommandCount(), 7935);

    // A failed push handed straight to the refining operations changes nothing.
    SetColourWord(-1, 0xFF0000FF);
    SetImageWord(-1, 7);
    MakeStretched(-1, 9, 9);
    MakeSheetText(-1, 3);
    MakeFontText(-1);
    MakeNumber(-1, 1, 1, 1);
    // Each push above left a plain colour, kind kCmdImage and image word 5, so a refining call
    // that changed some command would show up as a difference here.
    for (int c = kFirstCommand; c < kDrawQueueSize; ++c) {
        ASSERT_EQ(drawQueue[c].colourWord, static_cast<int32_t>(kColourPlain));
        ASSERT_EQ(drawQueue[c].kind, kCmdImage);
        ASSERT_EQ(drawQueue[c].imageWord, 5);
    }

    ResetDrawQueue();
    EXPECT_EQ(DrawCommandCount(), 0);
    // A reset makes the whole room available again and starts numbering from the first command
    // slot.
    EXPECT_EQ(PushImage(0, 0, 0, 5), kFirstCommand);
    EXPECT_EQ(SubList(0), std::vector<int>{kFirstCommand});
}

// Text indices run from 0 to 4095. A refused one uses up no slot, which is why the valid push at
// the end still receives kFirstCommand.
TEST(DrawQueue, TextIndexOutsideTheRangeTakesNothing) {
    ResetDrawQueue();
    EXPECT_EQ(PushText(0, 0, 0, 4096), -1);
    EXPECT_EQ(PushText(0, 0, 0, -1), -1);
    EXPECT_EQ(DrawCommandCount(), 0);
    EXPECT_EQ(PushText(0, 0, 0, 4095), kFirstCommand);
}

// If the generation is g after a reset, commands pushed then carry g while the heads carry g - 1.
// The next reset moves the generation to g + 1. The casts compare the unsigned counter with the
// signed field by its bits, so a wrapped g - 1 also matches.
TEST(DrawQueue, ResetStampsHeadsWithThePreviousGeneration) {
    ResetDrawQueue();
    uint32_t g = DrawQueueGeneration();
    int i = PushImage(0, 0, 0, 5);
    EXPECT_EQ(drawQueue[i].generation, static_cast<int32_t>(g));
    EXPECT_EQ(drawQueue[0].generation, static_cast<int32_t>(g - 1));
    ResetDrawQueue();
    EXPECT_EQ(DrawQueueGeneration(), g + 1);
    EXPECT_TRUE(DrawnOrder().empty());
}

// What each push and refining operation leaves in the record.
struct Fields {
    int32_t kind, imageWord, scale, angle, x, y, x2, y2, depth, value;
    uint32_t colour;
};

struct FieldCase {
    const char* name;
    // A plain function pointer, so the lambdas in the cases must not capture anything.
    int (*make)();
    Fields expected;
};

class DrawQueueFields : public testing::TestWithParam<FieldCase> {};

TEST_P(DrawQueueFields, StoresTheCommandsWords) {
    ResetDrawQueue();
    int i = GetParam().make();
    ASSERT_GE(i, kFirstCommand);
    const DrawCommand& c = drawQueue[i];
    const Fields& e = GetParam().expected;
    EXPECT_EQ(c.kind, e.kind);
    EXPECT_EQ(c.imageWord, e.imageWord);
    EXPECT_EQ(c.scale, e.scale);
    EXPECT_EQ(c.angle, e.angle);
    EXPECT_EQ(c.x, e.x);
    EXPECT_EQ(c.y, e.y);
    EXPECT_EQ(c.x2, e.x2);
    EXPECT_EQ(c.y2, e.y2);
    EXPECT_EQ(c.depth, e.depth);
    EXPECT_EQ(c.value, e.value);
    // The record holds the colour as a signed word; it is compared unsigned so that cases can be
    // written as 0x80808080.
    EXPECT_EQ(static_cast<uint32_t>(c.colourWord), e.colour);
}

constexpr uint32_t kW = kColourPlain;
constexpr int32_t kNone = kNoDepth;
constexpr int32_t kMirror = static_cast<int32_t>(kImageMirrored);

// The expected values follow the order of Fields. A push that takes no scale, angle or depth
// leaves 1000, 0 and kNoDepth for images and rectangles. Text operations store the index plus one:
// PushText with 39 leaves image word 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawQueueFields,
    testing::Values(
        FieldCase{"Image",
                  [] { return PushImage(3, 4, 1, 900); },
                  {kCmdImage, 900, 1000, 0, 3, 4, 0, 0, kNone, 0, kW}},
        FieldCase{"MirroredImage",
                  [] { return PushImage(3, 4, 1, kImageMirrored | 900); },
                  {kCmdMirroredImage, kMirror | 900, 1000, 0, 3, 4, 0, 0, kNone, 0, kW}},
        FieldCase{"Rotated",
                  [] { return PushRotatedImage(5, 6, 2, 901, 1500, 54000); },
                  {kCmdRotatedImage, 901, 1500, 54000, 5, 6, 0, 0, kNone, 0, kW}},
        FieldCase{"MirroredRotatedWithDepth",
                  [] { return PushRotatedImageDepth(5, 6, 2, kImageMirrored | 901, -7, 500, 9); },
                  {kCmdMirroredRotatedImage, kMirror | 901, 500, 9, 5, 6, 0, 0, -7, 0, kW}},
        FieldCase{"FilledRect",
                  [] { return PushRect(1, 2, 30, 40, 0, 1); },
                  {kCmdStretchedImage, 2, 1000, 0, 1, 2, 30, 40, kNone, 0, kW}},
        // Only the low byte of `filled` counts.
        FieldCase{"RectFilledHighByteOnlyIsOutline",
                  [] { return PushRect(1, 2, 30, 40, 0, 0x100); },
                  {kCmdOutlineRect, 1, 1000, 0, 1, 2, 30, 40, kNone, 0, kW}},
        FieldCase{"Text",
                  [] { return PushText(7, 8, 3, 39); },
                  {kCmdText, 40, 11, 0, 7, 8, 0, 0, kNone, 512, kW}},
        FieldCase{"Number",
                  [] { return PushNumber(7, 8, 3, -42, 3, 1); },
                  {kCmdNumber, 1, 11, 528, 7, 8, 3, 1, kNone, -42, kW}},
        FieldCase{"TintedAndStretched",
                  [] {
                      int i = PushImage(1, 2, 0, 900);
                      SetColourWord(i, 0x80808080);
                      MakeStretched(i, 50, 60);
                      return i;
                  },
                  {kCmdStretchedImage, 900, 1000, 0, 1, 2, 50, 60, kNone, 0, 0x80808080}},
        FieldCase{"ImageMadeSheetText",
                  [] {
                      // Turning an image into sheet text replaces scale 700 with 11 and angle 300
                      // with 0, but keeps position and depth 4.
                      int i = PushRotatedImageDepth(1, 2, 0, 900, 4, 700, 300);
                      MakeSheetText(i, 5);
                      return i;
                  },
                  {kCmdText, 6, 11, 0, 1, 2, 0, 0, 4, 512, kW}},
        FieldCase{"IndexMadeFontText",
                  [] {
                      int i = PushRotatedImage(1, 2, 0, 900, 1000, 0);
                      // MakeFontText takes no index argument: it reads the image word, so the
                      // index has to be set first. 26 becomes 27, and angle 1 tells the result
                      // apart from sheet text, which has 0.
                      SetImageWord(i, 26);
                      MakeFontText(i);
                      return i;
                  },
                  {kCmdText, 27, 1000, 1, 1, 2, 0, 0, kNone, 0, kW}},
        FieldCase{"ImageMadeNumber",
                  [] {
                      // The result has the same shape as that of PushNumber: image word 1, scale
                      // 11, angle 528, with the last two arguments in x2 and y2.
                      int i = PushRotatedImage(1, 2, 0, 900, 1000, 0);
                      MakeNumber(i, 12345, 5, 0);
                      return i;
                  },
                  {kCmdNumber, 1, 11, 528, 1, 2, 5, 0, kNone, 12345, kW}},
        // Entity values of any size reach the text operations; the word wraps, nothing traps.
        FieldCase{"LargestIndexMadeFontTextWraps",
                  [] {
                      int i = PushImage(1, 2, 0, 900);
                      // 0x7FFFFFFF plus one has the bits 0x80000000, which read as INT_MIN in the
                      // signed field.
                      SetImageWord(i, 0x7FFFFFFF);
                      MakeFontText(i);
                      return i;
                  },
                  {kCmdText, INT_MIN, 1000, 1, 1, 2, 0, 0, kNone, 0, kW}},
        FieldCase{"LargestIndexMadeSheetTextWraps",
                  [] {
                      int i = PushImage(1, 2, 0, 900);
                      MakeSheetText(i, INT_MAX);
                      return i;
                  },
                  {kCmdText, INT_MIN, 11, 0, 1, 2, 0, 0, kNone, 512, kW}}),
    [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// Refining never moves a command: an additive image word set afterwards leaves it where it was.
TEST(DrawQueue, RefiningKeepsTheSubList) {
    ResetDrawQueue();
    // The sub-list is chosen once, at the push: layer 6 without the additive flag is 12. Setting
    // the flag later changes the stored word but does not relink the command into 13.
    int i = PushImage(0, 0, 6, 900);
    SetImageWord(i, kImageAdditive | 900);
    MakeStretched(i, 9, 9);
    EXPECT_EQ(SubList(12), std::vector<int>{i});
    EXPECT_TRUE(SubList(13).empty());
}

}  // namespace
