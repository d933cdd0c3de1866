// SPDX-License-Identifier: MIT
// The input word through the recording platform's pads, frame by frame.
#include "input/input.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/recording.h"
#include "settings/varstore.h"

namespace {

namespace rec = plat::recording;

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rec::Reset();
        settings::ResetKeySlots();
        // Both words back to the program's start.
        input::ResetInput();
        input::SampleInput();
        input::ResetInput();
    }
    // One frame with these raw buttons on the keyboard-and-first-pad input.
    static void Frame(uint32_t raw, int inputType = plat::kInputKeyAndPad1) {
        rec::SetPadState(inputType, raw);
        input::SampleInput();
    }
};

TEST_F(InputTest, TranslatesTheDefaultAssignment) {
    struct Case {
        uint32_t raw;
        uint32_t word;
    };
    const Case cases[] = {
        {0, 0},
        {plat::kPadDown | plat::kPadUp, input::kDown | input::kUp},
        {plat::kPadLeft | plat::kPadRight, input::kLeft | input::kRight},
        {plat::PadButton(1), input::kShot},             // Z
        {plat::PadButton(5), input::kBeamerLeft},       // S
        {plat::PadButton(6), input::kBeamerRight},      // D
        {plat::PadButton(4), input::kAux1},             // A
        {plat::PadButton(2) | plat::PadButton(3), 0},   // X, C: not assigned
        {plat::PadButton(9) | plat::PadButton(10), 0},  // Escape, Space: never in the word
        {0xFFFFFFFFu & ~0x40000000u, 0x0FF},
        // Button 27 is what the unassigned slots hold.
        {0x40000000u,
         input::kAux2 | input::kAux3 | input::kAux4 | input::kAux5 | input::kScreenshot},
    };
    for (const Case& c : cases)
        EXPECT_EQ(input::TranslateButtons(c.raw), c.word) << std::hex << c.raw;
}

TEST_F(InputTest, EveryKeySlotFeedsItsOwnBit) {
    struct Case {
        int keySlot;
        uint32_t bit;
    };
    const Case cases[] = {
        {settings::slot::keyShot, input::kShot},
        {settings::slot::keyBeamerLeft, input::kBeamerLeft},
        {settings::slot::keyBeamerRight, input::kBeamerRight},
        {settings::slot::keyAux1, input::kAux1},
        {settings::slot::keyAux2, input::kAux2},
        {settings::slot::keyAux3, input::kAux3},
        {settings::slot::keyAux4, input::kAux4},
        {settings::slot::keyAux5, input::kAux5},
        {settings::slot::keyScreenshot, input::kScreenshot},
    };
    for (const Case& c : cases) {
        settings::ResetKeySlots();
        settings::VarSet(c.keySlot, static_cast<int32_t>(plat::PadButton(12)));
        EXPECT_EQ(input::TranslateButtons(plat::PadButton(12)), c.bit) << "slot " << c.keySlot;
    }
}

TEST_F(InputTest, OneRawBitInTwoSlotsSetsBothAndASlotOfZeroNothing) {
    settings::VarSet(settings::slot::keyBeamerLeft, static_cast<int32_t>(plat::PadButton(1)));
    EXPECT_EQ(input::TranslateButtons(plat::PadButton(1)), input::kShot | input::kBeamerLeft);
    settings::VarSet(settings::slot::keyShot, 0);
    EXPECT_EQ(input::TranslateButtons(0xFFFFFFFFu) & input::kShot, 0u);
}

TEST_F(InputTest, AllPadsActAsOne) {
    // Z on the keyboard, button 1 of the second pad, or both: the same word.
    const uint32_t z = plat::PadButton(1);
    rec::SetPadState(plat::kInputKeyAndPad1, z);
    input::SampleInput();
    uint32_t keyboard = input::InputWord();
    rec::SetPadState(plat::kInputPad2, z);
    input::SampleInput();
    EXPECT_EQ(input::InputWord(), keyboard);
    rec::SetPadState(plat::kInputKeyAndPad1, 0);
    input::SampleInput();
    EXPECT_EQ(input::InputWord(), keyboard);
    for (int pad : {plat::kInputPad3, plat::kInputPad4}) {
        rec::Reset();
        rec::SetPadState(pad, plat::kPadLeft);
        input::SampleInput();
        EXPECT_EQ(input::InputWord(), input::kLeft) << "pad input " << pad;
    }
}

TEST_F(InputTest, APressIsNewInExactlyOneFrameHoweverLongItIsHeld) {
    int pressedFrames = 0;
    int heldFrames = 0;
    const uint32_t script[] = {0, 0x10, 0x10, 0x10, 0x10, 0, 0, 0x10, 0x10, 0};
    for (uint32_t raw : script) {
        Frame(raw);
        pressedFrames += input::IsPressed(input::kShot) ? 1 : 0;
        heldFrames += input::IsHeld(input::kShot) ? 1 : 0;
    }
    EXPECT_EQ(pressedFrames, 2);
    EXPECT_EQ(heldFrames, 6);
}

TEST_F(InputTest, AButtonHeldIntoARunIsNewlyPressedInItsFirstFrameOnly) {
    Frame(plat::PadButton(1));
    Frame(plat::PadButton(1));
    EXPECT_FALSE(input::IsPressed(input::kShot));
    input::ResetInput();  // the run starts
    Frame(plat::PadButton(1));
    EXPECT_TRUE(input::IsPressed(input::kShot));
    Frame(plat::PadButton(1));
    EXPECT_FALSE(input::IsPressed(input::kShot));
    EXPECT_TRUE(input::IsHeld(input::kShot));
}

TEST_F(InputTest, AMaskIsPressedOnlyWhenNoneOfItsBitsWasHeld) {
    const uint32_t b1 = plat::PadButton(1);
    const uint32_t b5 = plat::PadButton(5);
    Frame(b1);
    EXPECT_TRUE(input::IsPressed(input::kAnyButton));
    // Holding one button of the mask and adding a second is no new press of the mask.
    Frame(b1 | b5);
    EXPECT_FALSE(input::IsPressed(input::kAnyButton));
    EXPECT_TRUE(input::IsPressed(input::kBeamerLeft));
    Frame(b5);
    EXPECT_FALSE(input::IsPressed(input::kAnyButton));
    Frame(0);
    Frame(b5);
    EXPECT_TRUE(input::IsPressed(input::kAnyButton));
}

TEST_F(InputTest, KeySlotsAreReadAfreshEveryFrame) {
    Frame(plat::PadButton(3));
    EXPECT_FALSE(input::IsHeld(input::kShot));
    settings::VarSet(settings::slot::keyShot, static_cast<int32_t>(plat::PadButton(3)));
    Frame(plat::PadButton(3));
    EXPECT_TRUE(input::IsPressed(input::kShot));
}

// A shot slot the keyboard cannot press (a pad's button 11 or 12 with the pad gone, or a save
// file's 0, no button or a stray bit) would leave a keyboard player no way to confirm anything:
// then the keyboard's Z confirms the menus, once a press. The assignment itself is the rules':
// the input word's shot bit still comes only from the slot.
TEST_F(InputTest, ZConfirmsWhileTheShotSlotHoldsNoKeyboardButton) {
    struct Case {
        int32_t shot;
        bool zConfirms;
    };
    const Case cases[] = {
        {static_cast<int32_t>(plat::PadButton(11)), true},
        {static_cast<int32_t>(plat::PadButton(12)), true},
        {0, true},
        {settings::kNoButton, true},
        {INT32_MIN, true},
        {0x30000, true},                                     // pad buttons 13 and 14
        {static_cast<int32_t>(plat::PadButton(1)), true},    // Z itself, through the slot
        {static_cast<int32_t>(plat::PadButton(2)), false},   // X confirms, Z does not
        {static_cast<int32_t>(plat::PadButton(10)), false},  // Space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.shot);
        SetUp();
        settings::VarSet(settings::slot::keyShot, c.shot);
        Frame(0);
        EXPECT_FALSE(input::IsConfirmPressed());
        Frame(plat::PadButton(1));
        EXPECT_EQ(input::IsConfirmPressed(), c.zConfirms);
        EXPECT_EQ(input::IsHeld(input::kShot), c.shot == static_cast<int32_t>(plat::PadButton(1)));
        Frame(plat::PadButton(1));
        EXPECT_FALSE(input::IsConfirmPressed()) << "once a press";
    }
}

}  // namespace
