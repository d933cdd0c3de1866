// SPDX-License-Identifier: MIT
// The headless runner's input script: what each line holds, for how long, and which lines are
// refused.
#include "app/headless/script.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/input.h"

namespace {

namespace ph = plat::headless;
using headless::Held;
using headless::Script;

Held Keys(uint32_t keys) {
    Held h;
    h.keys = keys;
    return h;
}

Held Pad(int pad, uint32_t bits) {
    Held h;
    h.pads[pad - 1] = bits;
    return h;
}

TEST(ScriptTest, ReadsKeysAndPads) {
    struct Case {
        const char* line;
        Held held;
    };
    Held mixed = Keys(ph::kKeyZ | ph::kKeyLeft);
    mixed.pads[1] = plat::kPadUp | plat::PadButton(28);
    mixed.pads[3] = plat::PadButton(1);
    const Case cases[] = {
        {"1 -", Held{}},
        {"1 z", Keys(ph::kKeyZ)},
        {"1 Escape", Keys(ph::kKeyEscape)},
        {"1 UP+down+Left+right", Keys(ph::kKeyUp | ph::kKeyDown | ph::kKeyLeft | ph::kKeyRight)},
        {"1 x+c+a+s+d+q+w",
         Keys(ph::kKeyX | ph::kKeyC | ph::kKeyA | ph::kKeyS | ph::kKeyD | ph::kKeyQ | ph::kKeyW)},
        {"1 space+return", Keys(ph::kKeySpace | ph::kKeyReturn)},
        {"1 pad1:up", Pad(1, plat::kPadUp)},
        {"1 pad4:right", Pad(4, plat::kPadRight)},
        {"1 pad3:b1+PAD3:b12", Pad(3, plat::PadButton(1) | plat::PadButton(12))},
        {"1 z+left+pad2:up+pad2:b28+pad4:b1", mixed},
        {"  1   z   # shoot", Keys(ph::kKeyZ)},
    };
    for (const Case& c : cases) {
        Script s;
        std::string error;
        ASSERT_TRUE(headless::ParseScript(c.line, &s, &error)) << c.line << ": " << error;
        ASSERT_EQ(s.steps.size(), 1u) << c.line;
        EXPECT_EQ(s.steps[0].held.keys, c.held.keys) << c.line;
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(s.steps[0].held.pads[p], c.held.pads[p]) << c.line;
    }
}

TEST(ScriptTest, RefusesWhatIsNotAStep) {
    const char* bad[] = {
        "z",          // no count
        "1",          // no keys
        "-1 z",       // negative count
        "1.5 z",      // not a whole count
        "1 z x",      // a third word
        "1 shift",    // no such key
        "1 z+",       // empty name
        "1 +z",       // empty name
        "1 pad0:up",  // pads are 1-4
        "1 pad5:up",
        "1 pad1:b0",  // buttons are 1-28
        "1 pad1:b29", "1 pad1:b", "1 pad1:", "1 pad1up", "1 pad12:up",
        "1 -+z",  // "-" stands alone
    };
    for (const char* line : bad) {
        Script s;
        std::string error;
        EXPECT_FALSE(headless::ParseScript(line, &s, &error)) << line;
        EXPECT_NE(error.find("line 1"), std::string::npos) << line << ": " << error;
    }
    Script s;
    std::string error;
    EXPECT_FALSE(headless::ParseScript("# title\n40 -\n\n1 bogus\n", &s, &error));
    EXPECT_NE(error.find("line 4"), std::string::npos) << error;
}

// The message shows the bad line, but a binary file or terminal escapes in it must not reach
// the terminal: control and non-ASCII bytes are spelt out, and a long line is cut.
TEST(ScriptTest, AnErrorShowsTheLineWithItsControlBytesSpeltOut) {
    struct Case {
        std::string line;
        std::string shown;
    };
    const Case cases[] = {
        {"1 \x1b[2J\x07"
         "bogus\r",
         "got \"1 \\x1B[2J\\x07bogus\\x0D\""},
        {std::string("1 z\0x", 5), "got \"1 z\\x00x\""},
        {"1 \xe3\x81\x82 \"q\\", "got \"1 \\xE3\\x81\\x82 \\x22q\\x5C\""},
        {"1 " + std::string(200, 'y'), "got \"1 " + std::string(78, 'y') + "...\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Script s;
        std::string error;
        EXPECT_FALSE(headless::ParseScript(c.line + "\n", &s, &error));
        EXPECT_NE(error.find(c.shown), std::string::npos) << error;
        for (char ch : error) {
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << static_cast<int>(ch);
        }
    }
}

TEST(ScriptTest, HoldsEachStepForItsCountThenNothing) {
    Script s;
    std::string error;
    ASSERT_TRUE(
        headless::ParseScript("# menu\n40 -\n1 down\n\n5 -   # wait\n0 x\n1 z\n", &s, &error))
        << error;
    struct Case {
        int64_t frame;
        Held held;
    };
    const Case cases[] = {
        {0, Held{}},           {1, Held{}},  {40, Held{}},      {41, Keys(ph::kKeyDown)},
        {42, Held{}},          {46, Held{}},  // the 0-frame step holds nothing at all
        {47, Keys(ph::kKeyZ)}, {48, Held{}}, {1000000, Held{}},
    };
    for (const Case& c : cases) {
        Held h = s.At(c.frame);
        EXPECT_EQ(h.keys, c.held.keys) << "frame " << c.frame;
    }

    // A long recorded script: step i holds z for i % 3 frames (some steps hold none), then
    // one frame of nothing. Every frame is checked against a walk of the steps.
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += std::to_string(i % 3) + " z\n1 -\n";
    ASSERT_TRUE(headless::ParseScript(text, &s, &error)) << error;
    int64_t frame = 1;
    for (int i = 0; i < 500; ++i) {
        for (int k = 0; k < i % 3; ++k, ++frame)
            ASSERT_EQ(s.At(frame).keys, ph::kKeyZ) << "frame " << frame;
        ASSERT_EQ(s.At(frame).keys, 0u) << "frame " << frame;
        ++frame;
    }
    EXPECT_EQ(s.At(frame).keys, 0u);
}

}  // namespace

// A script takes memory by its changes of keys, not its lines: a million one-frame steps of
// the same keys are one step, blank lines and steps of no frames none. The runner's cursor,
// which reads the text step by step as the frames go, holds the same in every frame.
TEST(ScriptTest, EqualStepsAreOneAndTheCursorHoldsTheSame) {
    std::string text;
    for (int i = 0; i < 1000000; ++i)
        text += "1 z\n";
    text += std::string(500000, '\n');
    text += "0 x\n# note\n3 z\n2 -\n1 X+z\n1 x+z\n";
    Script s;
    std::string error;
    ASSERT_TRUE(headless::ParseScript(text, &s, &error)) << error;
    ASSERT_EQ(s.steps.size(), 3u);
    EXPECT_EQ(s.steps[0].frames, 1000003);
    EXPECT_EQ(s.steps[2].end, 1000003 + 2 + 2 + 1);

    headless::ScriptCursor cursor(text);
    for (int64_t f = 1; f <= 1000010; ++f)
        ASSERT_EQ(cursor.At(f), s.At(f)) << "frame " << f;
}
