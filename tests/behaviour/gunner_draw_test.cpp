// SPDX-License-Identifier: MIT
// Draw routine 8 on its own: what the gunner pushes for each of its states.
#include <gtest/gtest.h>

#include "gfx/text.h"
#include "unit_scene.h"

namespace {

using units::Scene;

struct Want {
    int32_t kind;
    int32_t imageWord;
    int x, y;
    int layer;
    int32_t angle;
    uint32_t colour;
};

// The layer a command was pushed into: the head of the sub-list it stands in.
int LayerOf(const gfx::DrawCommand& c) {
    int i = c.prev;
    for (int guard = 0; i >= gfx::kFirstCommand && guard < gfx::kDrawQueueSize; ++guard)
        i = gfx::drawQueue[i].prev;
    return i / 2;
}

class GunnerDrawTest : public Scene {
  protected:
    // Draws the gunner once with these values and returns what it pushed.
    std::vector<gfx::DrawCommand> Draw(int32_t hp, int32_t cooldown, int32_t age, int32_t flash) {
        int g = Gunner(100, 500);
        entity::Set(attr::hp, g, hp);
        entity::Set(attr::gunCooldown, g, cooldown);
        entity::Set(attr::age, g, age);
        entity::Set(attr::flash, g, flash);
        gfx::ResetDrawQueue();
        entity::SetCurrent(g);
        behaviour::DrawGunner();
        return Pushed();
    }
    static void Expect(const std::vector<gfx::DrawCommand>& got, const std::vector<Want>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].kind, want[i].kind);
            EXPECT_EQ(got[i].imageWord, want[i].imageWord);
            EXPECT_EQ(got[i].x, want[i].x);
            EXPECT_EQ(got[i].y, want[i].y);
            EXPECT_EQ(got[i].angle, want[i].angle);
            EXPECT_EQ(static_cast<uint32_t>(got[i].colourWord), want[i].colour);
            if (want[i].layer >= 0) {
                EXPECT_EQ(LayerOf(got[i]), want[i].layer);
            }
        }
    }
};

constexpr int32_t R = gfx::kCmdRotatedImage;
constexpr int32_t M = gfx::kCmdMirroredRotatedImage;

// The offsets come out a pixel short where the conversion truncates a float just under a whole
// number, as every polar offset of the game does.
TEST_F(GunnerDrawTest, WholeAndReadyGunsPointUpBesideTheBody) {
    Expect(Draw(900, 0, 0, 0), {
                                   {R, 2048, 100, 500, 8, 0, 0xFFFFFFFF},
                                   {M, 0x1000804, 85, 515, 8, 162000, 0xFFFFFFFF},
                                   {M, 0x1000805, 114, 515, 8, 162000, 0xFFFFFFFF},
                                   {R, 0x2000806, 100, 500, 7, 0, 0xFFFFFFFF},
                               });
}

TEST_F(GunnerDrawTest, JustFiredTheGunsRecoilAndTurnDown) {
    // cooldown 6: 10 pixels of recoil along the ship's axis.
    Expect(Draw(900, 6, 5, 0), {
                                   {R, 2049, 100, 500, 8, 0, 0xFFFFFFFF},
                                   {M, 0x1000804, 91, 491, 8, 54000, 0xFFFFFFFF},
                                   {M, 0x1000805, 108, 491, 8, 54000, 0xFFFFFFFF},
                                   {R, 0x2000806, 100, 500, 7, 15000, 0xFFFFFFFF},
                               });
}

TEST_F(GunnerDrawTest, DamagedShowsItsBarAndFlickersWhileFlashing) {
    // 450 of 900: a 25-pixel red bar in a 50-pixel black frame; age 12: the yellow half.
    std::vector<gfx::DrawCommand> got = Draw(450, 0, 12, 10);
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].kind, gfx::kCmdStretchedImage);
    EXPECT_EQ((std::vector<int>{got[0].x, got[0].y, got[0].x2, got[0].y2}),
              (std::vector<int>{75, 525, 100, 527}));
    EXPECT_EQ(static_cast<uint32_t>(got[0].colourWord), 0xFF0000FFu);
    EXPECT_EQ((std::vector<int>{got[1].x, got[1].y, got[1].x2, got[1].y2}),
              (std::vector<int>{75, 524, 125, 528}));
    EXPECT_EQ(static_cast<uint32_t>(got[1].colourWord), 0x000000FFu);
    for (size_t i = 2; i < got.size(); ++i)
        EXPECT_EQ(static_cast<uint32_t>(got[i].colourWord), 0xFFFF7FFFu) << i;
    // Four frames later, the blue half.
    got = Draw(450, 0, 16, 10);
    EXPECT_EQ(static_cast<uint32_t>(got.back().colourWord), 0x7F7FFFFFu);
}

TEST_F(GunnerDrawTest, GlowTurnsAFullCircleEvery72FramesWithoutOverflowing) {
    struct Case {
        int32_t age;
        int32_t angle;
    };
    // 3000 x age would pass 2^31 at age 715828; the picture is the same at age mod 72.
    const Case cases[] = {
        {1, 3000},           {71, 213000}, {72, 0}, {100, 84000}, {715828, 3000 * (715828 % 72)},
        {2147483647, 165000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        SetUp();
        std::vector<gfx::DrawCommand> got = Draw(900, 0, c.age, 0);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back().imageWord, 0x2000806);
        EXPECT_EQ(got.back().angle, c.angle);
    }
}

TEST_F(GunnerDrawTest, ReloadingShowsOnlyTheReloadDisplay) {
    // hp -180 + 66 frames: d = 66, the notice blinked on, the digit 4 (6 - 66 / 30).
    Expect(Draw(-114, 0, 0, 0),
           {
               {gfx::kCmdText, gfx::kTextGuunerReload + 1, 4, 24, 20, 0, 0xFFFFFFFF},
               {gfx::kCmdStretchedImage, 2, 5, 41, 20, 0, 0xFF0000FF},
               {gfx::kCmdStretchedImage, 2, 4, 40, 20, 0, 0xFFFFFFFF},
               {R, gfx::kImageDigit0 + 4, 100, 500, 26, 0, 0xFF7F7FFF},
               {R, 5, 100, 500, 26, 3000 * 66, 0xFFFFFFFF},
           });
    std::vector<gfx::DrawCommand> got = Draw(-114, 0, 0, 0);
    EXPECT_EQ(got[1].x2, 5 + 66) << "the bar grows a pixel a frame";
    // d = 68: the notice is off for four frames of eight.
    got = Draw(-112, 0, 0, 0);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].kind, gfx::kCmdStretchedImage);
}

TEST_F(GunnerDrawTest, CountdownOverTheWholeReload) {
    int g = Gunner(100, 500);
    entity::Set(attr::hp, g, 0);
    struct Step {
        int frame;
        int digit;  // -1: the ship is drawn instead
    };
    const Step steps[] = {{1, 6}, {30, 6}, {31, 5}, {151, 1}, {180, 1}, {181, -1}};
    int frame = 0;
    for (const Step& s : steps) {
        Frames(s.frame - frame);
        frame = s.frame;
        SCOPED_TRACE(s.frame);
        int digit = -1;
        bool body = false;
        for (const gfx::DrawCommand& c : Pushed()) {
            if (c.colourWord == static_cast<int32_t>(0xFF7F7FFF))
                digit = c.imageWord - gfx::kImageDigit0;
            body = body || (c.imageWord >= 2048 && c.imageWord <= 2051);
        }
        EXPECT_EQ(digit, s.digit);
        EXPECT_EQ(body, s.digit < 0);
    }
}

}  // namespace
