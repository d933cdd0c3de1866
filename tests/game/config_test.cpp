// SPDX-License-Identifier: MIT
// The configuration screen frame by frame through the state machine: the cursor, the key rows
// reading the raw pads, DEFAULT, the volumes, EXIT, and what the screen shows.
#include <gtest/gtest.h>

#include "flow_scene.h"
#include "gfx/text.h"

namespace flow_test {
namespace {

using settings::kNoButton;
using settings::StateConfig;
using settings::StateTitle;

constexpr int kRowExit = 0;
constexpr int kRowShot = 1;
constexpr int kRowBeamerLeft = 2;
constexpr int kRowBeamerRight = 3;
constexpr int kRowDefault = 4;
constexpr int kRowEffectVolume = 5;
constexpr int kRowMusicVolume = 6;

class ConfigTest : public FlowScene {
  protected:
    void SetUp() override {
        FlowScene::SetUp();
        // As the title leaves it: the timer running, the screen's music on.
        entity::Set(attr::age, game, 100);
        sound::PlayMusic(sound::kTrackConfig);
        settings::VarSet(slot::gameState, StateConfig);
    }
    void OnRow(int row) { entity::Set(attr::configCursor, game, row); }
    int32_t Slot(int s) const { return settings::VarGet(s); }
};

TEST_F(ConfigTest, CursorMovesOverSevenRowsAndWraps) {
    struct Case {
        int from;
        uint32_t keys;
        int to;
        int ticks;
    };
    const Case cases[] = {{0, kDown, 1, 1}, {0, kUp, 6, 1},         {6, kDown, 0, 1},
                          {3, kUp, 2, 1},   {3, kUp | kDown, 3, 1}, {5, kNone, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        OnRow(c.from);
        Frame();
        Frame(c.keys);
        EXPECT_EQ(State(attr::configCursor), c.to);
        EXPECT_EQ(PlayCount(sound::kEffectCursor), c.ticks);
        EXPECT_EQ(GameState(), StateConfig);
    }
}

TEST_F(ConfigTest, KeyRowsTakeTheRawButton) {
    struct Case {
        const char* name;
        int row;
        uint32_t raw;
        int32_t shot, left, right;  // slots 5, 6, 7 after the frame
        int sound;                  // -1: none
    };
    // Defaults: shot 0x10, beamer left 0x100, beamer right 0x200.
    const Case cases[] = {
        {"a free button", kRowShot, kButton2, 0x20, 0x100, 0x200, sound::kEffectConfirm},
        {"beamer left's button swaps", kRowShot, kButton5, 0x100, 0x10, 0x200,
         sound::kEffectConfirm},
        {"shot's button on beamer right swaps", kRowBeamerRight, kShot, 0x200, 0x100, 0x10,
         sound::kEffectConfirm},
        {"the button it has", kRowBeamerLeft, kButton5, 0x10, 0x100, 0x200, -1},
        {"two buttons", kRowShot, kButton2 | kButton5, 0x10, 0x100, 0x200, -1},
        {"a button with a direction", kRowShot, kButton2 | kLeft, 0x10, 0x100, 0x200, -1},
        {"directions only", kRowShot, kLeft | kRight, 0x10, 0x100, 0x200, -1},
        {"bit 16 is no pad's button", kRowShot, 0x10000, 0x10, 0x100, 0x200, -1},
        {"button 12, the last", kRowBeamerLeft, 0x8000, 0x10, 0x8000, 0x200, sound::kEffectConfirm},
        // Only pad button 27 gives it: the slot is unassigned, and nobody swaps.
        {"button 27 unassigns", kRowShot, 0x40000000, kNoButton, 0x100, 0x200,
         sound::kEffectUnassign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        OnRow(c.row);
        Frame(c.raw);
        EXPECT_EQ(Slot(slot::keyShot), c.shot);
        EXPECT_EQ(Slot(slot::keyBeamerLeft), c.left);
        EXPECT_EQ(Slot(slot::keyBeamerRight), c.right);
        // The spare slots keep their defaults.
        EXPECT_EQ(Slot(slot::keyAux1), 0x80);
        EXPECT_EQ(Slot(slot::keyAux2), kNoButton);
        EXPECT_EQ(Slot(slot::keyAux5), kNoButton);
        if (c.sound < 0) {
            EXPECT_TRUE(effects.empty());
        } else {
            EXPECT_EQ(effects, std::vector<int>{c.sound});
        }
    }
}

TEST_F(ConfigTest, SwapReachesTheSlotsUpToTheScreenshotButtonOnly) {
    settings::VarSet(slot::keyScreenshot, 0x400);
    settings::VarSet(slot::keyAux4, 0x400);
    OnRow(kRowShot);
    Frame(0x400);
    EXPECT_EQ(Slot(slot::keyShot), 0x400);
    EXPECT_EQ(Slot(slot::keyScreenshot), 0x10);  // slot 11 gets shot's old button
    EXPECT_EQ(Slot(slot::keyAux4), 0x400);       // slot 12 is beyond the swap
}

TEST_F(ConfigTest, HeldButtonIsTakenOnce) {
    OnRow(kRowShot);
    Frame(kButton2);
    EXPECT_EQ(PlayCount(sound::kEffectConfirm), 1);
    for (int i = 0; i < 5; ++i) {
        Frame(kButton2);
        EXPECT_TRUE(effects.empty());
    }
    EXPECT_EQ(Slot(slot::keyShot), 0x20);
    // The raw state, not a new press: moving onto another key row with the button held takes
    // it there as soon as the direction is let go (and swaps shot's old button back).
    Frame(kButton2 | kDown);
    EXPECT_EQ(State(attr::configCursor), kRowBeamerLeft);
    EXPECT_EQ(Slot(slot::keyBeamerLeft), 0x100);  // a button and a direction are two bits
    Frame(kButton2);
    EXPECT_EQ(Slot(slot::keyBeamerLeft), 0x20);
    EXPECT_EQ(Slot(slot::keyShot), 0x100);
}

TEST_F(ConfigTest, DefaultRestoresTheKeySlots) {
    settings::VarSet(slot::keyShot, 0x2000);
    settings::VarSet(slot::keyBeamerRight, kNoButton);
    settings::VarSet(slot::keyScreenshot, 0x800);
    OnRow(kRowDefault);
    Frame(kButton2);  // a raw button with no game bit is no press here
    EXPECT_EQ(Slot(slot::keyShot), 0x2000);
    Frame(kButton5);
    EXPECT_EQ(effects, std::vector<int>{sound::kEffectConfirm});
    const int32_t defaults[] = {0x10,      0x100,     0x200,     0x80,     kNoButton,
                                kNoButton, kNoButton, kNoButton, kNoButton};
    for (int s = slot::keyShot; s <= slot::keyAux5; ++s)
        EXPECT_EQ(Slot(s), defaults[s - slot::keyShot]) << s;
}

TEST_F(ConfigTest, VolumesStepWithinZeroToHundred) {
    struct Case {
        int row;
        int32_t from;
        uint32_t keys;
        int32_t to;
        int ticks;
    };
    const Case cases[] = {
        {kRowEffectVolume, 50, kLeft, 49, 1},
        {kRowEffectVolume, 50, kRight, 51, 1},
        {kRowEffectVolume, 0, kLeft, 0, 0},
        {kRowEffectVolume, 100, kRight, 100, 0},
        {kRowEffectVolume, 0, kRight, 1, 1},
        {kRowEffectVolume, 100, kLeft, 99, 1},
        {kRowMusicVolume, 0, kLeft, 0, 0},
        {kRowMusicVolume, 100, kRight, 100, 0},
        {kRowMusicVolume, 95, kLeft, 94, 1},
        // Down one and up one; the two ticks of one frame sound once.
        {kRowMusicVolume, 7, kLeft | kRight, 7, 1},
        {kRowEffectVolume, 0, kLeft | kRight, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " from " << c.from);
        SetUp();
        const int s = c.row == kRowEffectVolume ? slot::effectVolume : slot::musicVolume;
        const int other = c.row == kRowEffectVolume ? slot::musicVolume : slot::effectVolume;
        const int32_t otherBefore = Slot(other);
        settings::VarSet(s, c.from);
        OnRow(c.row);
        Frame();
        Frame(c.keys);
        EXPECT_EQ(Slot(s), c.to);
        EXPECT_EQ(Slot(other), otherBefore);
        EXPECT_EQ(PlayCount(sound::kEffectCursor), c.ticks);
    }
}

TEST_F(ConfigTest, VolumesAreAppliedWhileTheCursorIsOnThem) {
    settings::VarSet(slot::effectVolume, 40);
    auto EffectVolumeSets = [this] {
        int n = 0;
        for (int i = 0; i < rec::CallCount(); ++i) {
            const rec::Call& c = rec::GetCall(i);
            if (c.op == rec::Op::SetSoundVolume && c.arg[1] == effectHandle[7] && c.arg[0] == 4000)
                ++n;
        }
        return n;
    };
    struct Case {
        int row;
        bool applied;
    };
    const Case cases[] = {{kRowExit, false},
                          {kRowShot, false},
                          {kRowDefault, false},
                          {kRowEffectVolume, true},
                          {kRowMusicVolume, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        OnRow(c.row);
        Frame();
        EXPECT_EQ(EffectVolumeSets(), c.applied ? 1 : 0);
    }
}

TEST_F(ConfigTest, ExitStopsTheMusicQueuesNothingAndWritesTheSaveFileOnce) {
    Frames(3);
    EXPECT_EQ(saves, 0);
    ASSERT_EQ(TrackLevel(sound::kTrackConfig), 95);
    Frame(kShot);
    EXPECT_EQ(GameState(), StateTitle);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(gfx::DrawCommandCount(), 0);
    EXPECT_EQ(effects, std::vector<int>{sound::kEffectConfirm});
    EXPECT_EQ(State(attr::age), 104);  // the timer runs on into the title
    const uint8_t* bytes = nullptr;
    EXPECT_EQ(rec::GetPlainFile("skyvorden.sav", &bytes), 256);
    // The music fades out by one step a frame; the title writes nothing more.
    int level = TrackLevel(sound::kTrackConfig);
    EXPECT_LT(level, 95);
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_EQ(saves, 0);
        EXPECT_EQ(TrackLevel(sound::kTrackConfig), level - 1 - i);
    }
}

TEST_F(ConfigTest, ExitTakesAnyButtonOnlyOnItsRow) {
    struct Case {
        int row;
        uint32_t raw;
        bool exits;
    };
    const Case cases[] = {{kRowExit, kShot, true},
                          {kRowExit, kButton6, true},
                          {kRowExit, kButton2, false},  // no game bit: not a button here
                          {kRowExit, kUp | kDown, false},
                          {kRowEffectVolume, kShot, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SetUp();
        OnRow(c.row);
        Frame();
        Frame(c.raw);
        EXPECT_EQ(GameState(), c.exits ? StateTitle : StateConfig);
        EXPECT_EQ(saves, c.exits ? 1 : 0);
    }
}

TEST_F(ConfigTest, ScreenShowsRowsNumbersAndTheBeamHint) {
    settings::VarSet(slot::effectVolume, 7);
    settings::VarSet(slot::musicVolume, 100);
    settings::VarSet(slot::keyShot, 0x8000);           // button 12
    settings::VarSet(slot::keyBeamerLeft, kNoButton);  // only a damaged file holds it
    settings::VarSet(slot::keyBeamerRight, 0x30);      // not one button: no number
    OnRow(kRowBeamerRight);
    Frame();

    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        std::vector<Pushed> t = Texts(gfx::kTextExit + i);
        // BEAMER RIGHT's text also labels the slot without a button.
        ASSERT_GE(t.size(), 1u);
        EXPECT_EQ(t[0].x, 16);
        EXPECT_EQ(t[0].y, 320 + 20 * i);
        EXPECT_EQ(t[0].layer, 20);
        EXPECT_EQ(t[0].colour, i == kRowBeamerRight ? 0xFFFFFFFFu : 0x80808080u);
    }
    std::vector<Pushed> bar = OfKind(gfx::kCmdStretchedImage);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].layer, 19);
    EXPECT_EQ(bar[0].x, 0);
    EXPECT_EQ(bar[0].y, 384);
    EXPECT_EQ(bar[0].x2, 200);
    EXPECT_EQ(bar[0].y2, 392);
    EXPECT_EQ(bar[0].colour, 0x408080C0u);

    std::vector<Pushed> label = Texts(gfx::kTextBeamerRight);
    ASSERT_EQ(label.size(), 2u);
    EXPECT_EQ(label[1].x, 16 + 138);
    EXPECT_EQ(label[1].y, 360);
    EXPECT_EQ(label[1].colour, 0x808080FFu);

    struct Number {
        int x, y, value, cells, zeros;
    };
    const Number numbers[] = {
        {160, 340, 12, 2, 1},   // shot: button 12
        {148, 420, 7, 3, 0},    // VOLUME SE
        {148, 440, 100, 3, 0},  // VOLUME BGM
        {16, 468, 27, 2, 1},    // the hint counts the no-button bit as button 27
    };
    std::vector<Pushed> shown = OfKind(gfx::kCmdNumber);
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].x, numbers[i].x);
        EXPECT_EQ(shown[i].y, numbers[i].y);
        EXPECT_EQ(shown[i].what, numbers[i].value);
        EXPECT_EQ(shown[i].x2, numbers[i].cells);
        EXPECT_EQ(shown[i].y2, numbers[i].zeros);
        EXPECT_EQ(shown[i].layer, 20);
        EXPECT_EQ(shown[i].colour, 0xFFFF7FFFu);
    }
    std::vector<Pushed> plus = OfKind(gfx::kCmdImage);
    ASSERT_EQ(plus.size(), 1u);
    EXPECT_EQ(plus[0].what, gfx::kImagePlus);
    EXPECT_EQ(plus[0].x, 38);
    EXPECT_EQ(plus[0].y, 468);
    std::vector<Pushed> hint = Texts(gfx::kTextShootBeam);
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(hint[0].x, 76);
    EXPECT_EQ(hint[0].y, 468);
    EXPECT_EQ(hint[0].colour, 0xFFFFFFFFu);
}

TEST_F(ConfigTest, ScreenShowsTheDefaultButtons) {
    Frame();
    std::vector<Pushed> shown = OfKind(gfx::kCmdNumber);
    std::vector<int> values;
    for (const Pushed& p : shown)
        values.push_back(p.what);
    // Shot, beamer left, beamer right; both volumes; the hint's two.
    EXPECT_EQ(values, (std::vector<int>{1, 5, 6, 90, 95, 5, 6}));
    EXPECT_EQ(shown[6].x, 16 + 33);
}

}  // namespace
}  // namespace flow_test
