// SPDX-License-Identifier: MIT
// Draw routines, seen as what they leave in the draw queue: where each command lands, in which
// order within its layer, and with which words.
#include "behaviour/draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "behaviour/attributes.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "game/run.h"
#include "gfx/draw_queue.h"
#include "gfx/images.h"
#include "gfx/text.h"

namespace {

using gfx::DrawCommand;

// Sub-list s in the order the render pass draws it.
std::vector<DrawCommand> SubList(int s) {
    std::vector<DrawCommand> out;
    // The head of sub-list s sits at index s itself, so the walk starts at its next link and stops
    // at the first layer head it meets. A sub-list whose first link already leads to a head gives
    // an empty vector.
    for (int i = gfx::drawQueue[s].next; gfx::drawQueue[i].kind != gfx::kCmdLayerHead;
         i = gfx::drawQueue[i].next) {
        out.push_back(gfx::drawQueue[i]);
    }
    return out;
}

// A run's game entity (the planet) and its backdrop, and one entity to draw.
class DrawTest : public ::testing::Test {
  protected:
    // The resets come first so that nothing from an earlier test is left in the tables. The
    // backdrop is child 3 of the game entity, so the run must exist before it is looked up. The
    // new entity is made current last, because SetCur and the draw routines work on the current
    // one. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        entity::ResetEntities();
        gfx::ResetDrawQueue();
        game = game::StartRun();
        ASSERT_GT(game, 0);
        backdrop = entity::GetChild(game, 3);
        ASSERT_GT(backdrop, 0);
        thing = entity::CreateEntity(50, 50, 10, 0x380, type::effect);
        ASSERT_GT(thing, 0);
        entity::SetCurrent(thing);
    }

    // The planet was hit; t is the state timer.
    void Shake(int t, int timer = 30) {
        // Both values go on the game entity, not on the one being drawn: the shake follows the
        // planet's state. A timer of 0 means no shake, and 1 still shakes in full.
        entity::Set(attr::age, game, t);
        entity::Set(attr::planetHitTimer, game, timer);
    }

    int game = 0;
    int backdrop = 0;
    int thing = 0;
};

TEST_F(DrawTest, DefaultRoutineDrawsTheImageCentredScaledAndTurned) {
    struct Case {
        const char* name;
        uint32_t image;
        int32_t flags;
        int t, hitTimer;
        int32_t kind, x, y, depth;
        int subList;
    };
    // The offsets are 13t mod 7 - 3 across and 9t mod 5 - 2 down. At t = 1 that is 6 - 3 = 3 and 4
    // - 2 = 2, hence 53 and 52. The additive bit changes the sub-list from 20 to 21 but stays in
    // the image word, as the mirror bit does.
    const Case cases[] = {
        {"plain", 0x380, 0, 5, 0, gfx::kCmdRotatedImage, 50, 50, gfx::kNoDepth, 20},
        // Bits 28-31 of the attribute are not part of the drawn word.
        {"entity bits dropped", 0xF0000380, 0, 5, 0, gfx::kCmdRotatedImage, 50, 50, gfx::kNoDepth,
         20},
        {"mirrored", 0x1000380, 0, 5, 0, gfx::kCmdMirroredRotatedImage, 50, 50, gfx::kNoDepth, 20},
        {"additive", 0x2000380, 0, 5, 0, gfx::kCmdRotatedImage, 50, 50, gfx::kNoDepth, 21},
        // t = 5: (65 mod 7) - 3 = -1 across, (45 mod 5) - 2 = -2 down.
        {"shaken", 0x380, 0, 5, 30, gfx::kCmdRotatedImage, 49, 48, gfx::kNoDepth, 20},
        {"shaken t=1", 0x380, 0, 1, 1, gfx::kCmdRotatedImage, 53, 52, gfx::kNoDepth, 20},
        {"screen fixed", 0x380, flag::screenFixed, 5, 30, gfx::kCmdRotatedImage, 50, 50,
         gfx::kNoDepth, 20},
        {"depth", 0x380, flag::depthDrawn, 5, 0, gfx::kCmdRotatedImage, 50, 50, 77, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty queue, so the one command found below can only be its
        // own.
        gfx::ResetDrawQueue();
        Shake(c.t, c.hitTimer);
        entity::SetCur(attr::image, static_cast<int32_t>(c.image));
        entity::SetCur(attr::flags, c.flags);
        // Every case has z at 77, yet only the one with depthDrawn expects it in the command; the
        // others must carry kNoDepth.
        entity::SetCur(attr::z, 77);
        entity::SetCur(attr::scale, 1500);
        entity::SetCur(attr::angle, 54000);
        entity::SetCur(attr::colour, static_cast<int32_t>(0xFF0000FFu));
        int cmd = behaviour::DrawDefault();
        ASSERT_GE(cmd, gfx::kFirstCommand);
        std::vector<DrawCommand> list = SubList(c.subList);
        ASSERT_EQ(list.size(), 1u);
        const DrawCommand& d = list[0];
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.x, c.x);
        EXPECT_EQ(d.y, c.y);
        // The mask takes off bits 28-31 alone, so 0xF0000380 becomes 0x380 while 0x1000380 stays
        // whole.
        EXPECT_EQ(static_cast<uint32_t>(d.imageWord), c.image & 0x0FFFFFFF);
        EXPECT_EQ(d.scale, 1500);
        EXPECT_EQ(d.angle, 54000);
        EXPECT_EQ(static_cast<uint32_t>(d.colourWord), 0xFF0000FFu);
        EXPECT_EQ(d.depth, c.depth);
    }
}

// The offsets repeat every 7 frames across and every 5 down, so 35 frames hold whole cycles of
// both: each of the 7 x offsets comes 5 times and each of the 5 y offsets 7 times.
TEST_F(DrawTest, SmallShakeStaysWithinThreeAndTwoPixels) {
    int xs[7] = {};
    int ys[5] = {};
    for (int t = 0; t < 35; ++t) {
        gfx::ResetDrawQueue();
        Shake(t);
        behaviour::DrawDefault();
        DrawCommand d = SubList(20).at(0);
        ASSERT_GE(d.x - 50, -3);
        ASSERT_LE(d.x - 50, 3);
        ASSERT_GE(d.y - 50, -2);
        ASSERT_LE(d.y - 50, 2);
        // Moves the offsets -3..3 and -2..2 to indices 0..6 and 0..4. The asserts above must come
        // first, as they keep the index inside the arrays.
        ++xs[d.x - 50 + 3];
        ++ys[d.y - 50 + 2];
    }
    // Over 35 frames every offset comes round equally often.
    for (int n : xs)
        EXPECT_EQ(n, 5);
    for (int n : ys)
        EXPECT_EQ(n, 7);
}

TEST_F(DrawTest, RoutinesBuiltOnTheDefaultTurnItsCommandIntoTextNumbersAndStretches) {
    // These values are set once for all the routines and differ from each other, so the table
    // shows which attribute ends up in which command field: 26 gives image word 27 for text but
    // the value field for a number, and 150 is the x2 of a stretched image.
    entity::SetCur(attr::value, 26);
    entity::SetCur(attr::digits, 4);
    entity::SetCur(attr::scale, 150);
    entity::SetCur(attr::y2, 90);
    entity::SetCur(attr::image, 0x380);

    struct Case {
        const char* name;
        void (*routine)();
        // The fields change meaning with the kind. For text, value is the glyph base and angle the
        // font mode; for a number, x2 is the digit count, y2 the switch for zeros, value the
        // number and angle the glyph base.
        int32_t kind, imageWord, x2, y2, value, angle;
    };
    const Case cases[] = {
        // Text: image word = index + 1, bitmap font (mode 0) with glyph base 512.
        {"text", behaviour::DrawText, gfx::kCmdText, 27, 0, 0, gfx::kGlyphBaseText, 0},
        // Platform font: the index put into the image word, plus one, mode 1.
        {"font text", behaviour::DrawFontText, gfx::kCmdText, 27, 0, 0, 0, 1},
        {"number", behaviour::DrawNumber, gfx::kCmdNumber, 1, 4, 0, 26, gfx::kGlyphBaseDigits},
        {"number with zeros", behaviour::DrawNumberZeros, gfx::kCmdNumber, 1, 4, 1, 26,
         gfx::kGlyphBaseDigits},
        {"stretched", behaviour::DrawStretched, gfx::kCmdStretchedImage, 0x380, 150, 90, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gfx::ResetDrawQueue();
        c.routine();
        std::vector<DrawCommand> list = SubList(20);
        ASSERT_EQ(list.size(), 1u);
        const DrawCommand& d = list[0];
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.imageWord, c.imageWord);
        EXPECT_EQ(d.x, 50);
        EXPECT_EQ(d.y, 50);
        EXPECT_EQ(d.x2, c.x2);
        EXPECT_EQ(d.y2, c.y2);
        EXPECT_EQ(d.value, c.value);
        // The angle of a stretched image is not compared, so the table's 0 for it sets no rule.
        if (c.kind != gfx::kCmdStretchedImage) {
            EXPECT_EQ(d.angle, c.angle);
        }
    }
}

// At t = 5 the default routine would move the image to 49, 48, so staying at 50, 50 shows that the
// shake is left out. The two image attributes differ to show which one is used.
TEST_F(DrawTest, Image2RoutineNeverShakes) {
    Shake(5);
    entity::SetCur(attr::image, 1);
    entity::SetCur(attr::image2, 0x1000390);
    behaviour::DrawImage2();
    std::vector<DrawCommand> list = SubList(20);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, gfx::kCmdMirroredRotatedImage);
    EXPECT_EQ(list[0].imageWord, 0x1000390);
    EXPECT_EQ(list[0].x, 50);
    EXPECT_EQ(list[0].y, 50);
}

class BackdropTest : public DrawTest {
  protected:
    // SetUp leaves another entity current, so the backdrop has to be selected before its routine
    // runs. Attributes of the game entity must be set before this call.
    void Draw() {
        gfx::ResetDrawQueue();
        entity::SetCurrent(backdrop);
        behaviour::DrawBackdrop();
    }
};

TEST_F(BackdropTest, PlanetOverScrollingTilesOverBlack) {
    struct Case {
        int t, hitTimer;
        int sx, sy;
        std::vector<int> tileYs;  // in drawing order
    };
    // The top tile lies at sy - (3t mod 256) and the others follow every 256 pixels; the lowest is
    // drawn first. At t = 10 that is -30, 226, 482 and 738. At t = 1 it is 5 - 3 = 2, 258 and 514,
    // and the next, at 770, is left out.
    const Case cases[] = {
        {0, 0, 0, 0, {512, 256, 0}},
        // 3 pixels a frame upward, a fresh row coming in at the bottom.
        {10, 0, 0, 0, {738, 482, 226, -30}},
        {86, 0, 0, 0, {766, 510, 254, -2}},  // 258 mod 256 = 2; 766 still shows a row
        // Strong shake at t = 1: 2 (7 mod 13) - 12 = 2 across, 5 mod 19 = 5 down.
        {1, 30, 2, 5, {514, 258, 2}},
        {2, 1, -10, 10, {516, 260, 4}},  // 2 (14 mod 13) - 12 = -10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " timer " << c.hitTimer);
        Shake(c.t, c.hitTimer);
        Draw();
        std::vector<DrawCommand> layer0 = SubList(0);
        ASSERT_EQ(layer0.size(), c.tileYs.size() + 2);
        // Drawn first: the black block over the whole screen.
        EXPECT_EQ(layer0.front().kind, gfx::kCmdStretchedImage);
        EXPECT_EQ(layer0.front().imageWord, gfx::kImageSolidBlock);
        // The block stays at 0, 0 even in the shaken cases, so black lies behind the edge that
        // moved tiles leave bare, such as the two columns at the left when sx is 2.
        EXPECT_EQ(layer0.front().x, 0);
        EXPECT_EQ(layer0.front().y, 0);
        EXPECT_EQ(layer0.front().x2, 200);
        EXPECT_EQ(layer0.front().y2, 720);
        EXPECT_EQ(static_cast<uint32_t>(layer0.front().colourWord), 0x000000FFu);
        for (size_t i = 0; i < c.tileYs.size(); ++i) {
            const DrawCommand& tile = layer0[1 + i];
            EXPECT_EQ(tile.kind, gfx::kCmdImage);
            EXPECT_EQ(tile.imageWord, gfx::kImageBackgroundTile);
            EXPECT_EQ(tile.x, c.sx);
            EXPECT_EQ(tile.y, c.tileYs[i]);
        }
        // Drawn last: the planet, turning 39 units a frame about its centre.
        const DrawCommand& planet = layer0.back();
        EXPECT_EQ(planet.kind, gfx::kCmdRotatedImage);
        EXPECT_EQ(planet.imageWord, gfx::kImageBackgroundPicture);
        // The planet's centre, 100, 720 at rest, moves by the same shake as the tiles.
        EXPECT_EQ(planet.x, 100 + c.sx);
        EXPECT_EQ(planet.y, 720 + c.sy);
        EXPECT_EQ(planet.scale, 1000);
        EXPECT_EQ(planet.angle, 39 * c.t);
    }
}

TEST_F(BackdropTest, PlanetTurnStaysWithinOneTurnInALongRun) {
    entity::Set(attr::age, game, 100000000);  // about 19 days of play
    Draw();
    DrawCommand planet = SubList(0).back();
    // 39 * 100000000 is 3900000000, too large for 32 bits, so the product is taken in 64 bits
    // before the remainder, which is 120000.
    EXPECT_EQ(planet.angle, static_cast<int32_t>(39LL * 100000000 % 216000));
}

TEST_F(BackdropTest, LifeBarOpensInTheFirstWaveAndChangesColour) {
    struct Case {
        int wave, t, life;
        bool shown;
        int frameX1, frameX2, barX2;
        uint32_t colour;
    };
    // While the bar opens, the life shown is capped at 240t, up to 6400. The left end is 100 - cap
    // / 80 and the right end is left + shown / 40. At t = 10 the cap is 2400, so the bar runs from
    // 70 to 70 + 60 = 130. At t = 27 the cap would be 6480, so the bar is fully open. The life
    // shown picks the colour: up to 1600 the first, up to 3200 the second, above that the third.
    const Case cases[] = {
        {0, 0, 6400, true, 99, 101, 100, 0xFF7F7FFF},   // closed: nothing shown yet, red
        {0, 10, 6400, true, 69, 131, 130, 0xFFFF7FFF},  // opening: 2400 shown, so yellow
        {0, 27, 6400, true, 19, 181, 180, 0x7F7FFFFF},  // open from t = 27
        {3, 0, 6400, true, 19, 181, 180, 0x7F7FFFFF},   // later waves start open
        {3, 100, 1600, true, 19, 181, 60, 0xFF7F7FFF},
        {3, 100, 1601, true, 19, 181, 60, 0xFFFF7FFF},
        {3, 100, 3200, true, 19, 181, 100, 0xFFFF7FFF},
        {3, 100, 3201, true, 19, 181, 100, 0x7F7FFFFF},
        {3, 100, 100000, true, 19, 181, 180, 0x7F7FFFFF},  // more than 6400 is a full bar
        {3, 100, 0, false, 0, 0, 0, 0},
        {3, 100, -50, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << " t " << c.t << " life " << c.life);
        entity::Set(attr::waveIndex, game, c.wave);
        entity::Set(attr::age, game, c.t);
        entity::Set(attr::hp, game, c.life);
        Draw();
        std::vector<DrawCommand> hud = SubList(40);
        if (!c.shown) {
            EXPECT_TRUE(hud.empty());
            continue;
        }
        // The clock draws into this sub-list too. The count is two only because this test never
        // sets playTime, and without counted play the clock stays hidden.
        ASSERT_EQ(hud.size(), 2u);
        // The black frame is pushed last, so drawn first, under the bar.
        const DrawCommand& frame = hud[0];
        const DrawCommand& bar = hud[1];
        EXPECT_EQ(frame.x, c.frameX1);
        EXPECT_EQ(frame.x2, c.frameX2);
        EXPECT_EQ(frame.y, 700);
        EXPECT_EQ(frame.y2, 706);
        EXPECT_EQ(static_cast<uint32_t>(frame.colourWord), 0x000000FFu);
        // The frame reaches one pixel past the opened bar on each side, and it keeps its width
        // when life falls: at 1600 the bar ends at 60 but the frame still at 181.
        EXPECT_EQ(bar.x, c.frameX1 + 1);
        EXPECT_EQ(bar.x2, c.barX2);
        EXPECT_EQ(bar.y, 701);
        EXPECT_EQ(bar.y2, 705);
        EXPECT_EQ(static_cast<uint32_t>(bar.colourWord), c.colour);
    }
}

TEST_F(BackdropTest, ClockShowsPlayTimeAndBlinksAtTheStartOfAWave) {
    struct Case {
        int t, playTime;
        bool shown;
    };
    // In the first 60 frames the clock shows while t / 4 is even: 0-3 shown, 4-7 hidden, 52 / 4 =
    // 13 hidden, 59 / 4 = 14 shown. 60 and 61 give 15, which is odd, so being shown there proves
    // that the blinking has stopped.
    const Case cases[] = {
        {100, 0, false},  // no play counted yet
        {100, 60, true}, {0, 60, true},   {3, 60, true},  {4, 60, false}, {7, 60, false},
        {8, 60, true},   {52, 60, false}, {59, 60, true}, {60, 60, true}, {61, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " play " << c.playTime);
        entity::Set(attr::age, game, c.t);
        entity::Set(attr::playTime, game, c.playTime);
        Draw();
        // The seconds field: 60 frames are 100 hundredths, one second.
        bool seconds = false;
        // Looks for the field by kind, place and value rather than by position in the list, since
        // the life bar shares sub-list 40.
        for (const DrawCommand& d : SubList(40)) {
            if (d.kind == gfx::kCmdNumber && d.x == 66 && d.value == 1) seconds = true;
        }
        EXPECT_EQ(seconds, c.shown);
    }
}

}  // namespace
