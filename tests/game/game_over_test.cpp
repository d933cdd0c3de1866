// SPDX-License-Identifier: MIT
// The game over and the ending frame by frame, from a state timer reset to 0 as the waves leave
// it: the flash, the bursts, the words, the planet leaving, the sounds and the new run on shot.
#include <gtest/gtest.h>

#include "flow_scene.h"
#include "gfx/text.h"
#include "mathx/angle.h"

namespace flow_test {
namespace {

using settings::ExitNewRun;
using settings::StateEnding;
using settings::StateGameOver;

// Enters the game over or the ending at state timer 0 and runs it one frame at a time, checking
// after each what was drawn, made and sounded. The loop's t equals the state timer, so the
// expectations are functions of t: 60 ends the flash and brings the words, 90 opens the way out on
// shot. NewSparks tells one frame's burst from older sparks by age 0, so it has to be called
// straight after the frame that made them.
class GameOverTest : public FlowScene {
  protected:
    // Effects made in the frame just run: they have not been updated yet.
    std::vector<int> NewSparks() const {
        std::vector<int> out;
        for (int id = entity::firstSlot; id <= entity::lastSlot; ++id)
            if (entity::Get(attr::type, id) == type::effect && entity::Get(attr::age, id) == 0)
                out.push_back(id);
        return out;
    }
};

TEST_F(GameOverTest, FlashAndBurstsForFiftyNineFramesThenTheWordsAndThePlanetLeaves) {
    Enter(StateGameOver);
    // The waves leave this timer at 90 when the planet dies, so the test does the same; 120 frames
    // are more than enough for it to reach 0 and stay there.
    entity::Set(attr::planetHitTimer, game, 90);
    int bursts = 0;
    std::vector<int32_t> blasts;
    for (int32_t t = 1; t <= 120; ++t) {
        SCOPED_TRACE(t);
        Frame();
        ASSERT_EQ(State(attr::age), t);
        std::vector<Pushed> flash = OfKind(gfx::kCmdStretchedImage);
        std::vector<int> sparks = NewSparks();
        if (t < 60) {
            ASSERT_EQ(flash.size(), 1u);
            EXPECT_EQ(flash[0].layer, 31);
            EXPECT_EQ(flash[0].x, 0);
            EXPECT_EQ(flash[0].y, 0);
            EXPECT_EQ(flash[0].x2, 200);
            EXPECT_EQ(flash[0].y2, 720);
            // The lowest byte climbs by 4 a frame, from 0x13 at t 1 to 0xFB at t 59, so it does
            // not carry into the bytes above it.
            EXPECT_EQ(flash[0].colour, 0xFFFFFF0Fu + 4u * static_cast<uint32_t>(t));
            ASSERT_EQ(sparks.size(), 16u);
            ++bursts;
            // All of a burst starts at one point 128 pixels from the planet's centre.
            entity::Pos at = entity::GetPos(sparks[0]);
            int32_t d2 = mathx::DistanceSquared(at.x, at.y, 100, 720);
            EXPECT_GE(d2, 126 * 126);
            EXPECT_LE(d2, 128 * 128);
            for (int id : sparks) {
                EXPECT_EQ(entity::Get(attr::x, id), at.x);
                EXPECT_EQ(entity::Get(attr::y, id), at.y);
                EXPECT_EQ(entity::Get(attr::layer, id), 24);
                // Just the low 26 bits are compared; the mask drops the top six, so the test does
                // not depend on them.
                EXPECT_EQ(entity::Get(attr::image, id) & 0x3FFFFFF, 0x2000380);
            }
        } else {
            EXPECT_TRUE(flash.empty());
            EXPECT_TRUE(sparks.empty());
        }
        if (Played(sound::kEffectSmallBlast)) blasts.push_back(t);
        std::vector<Pushed> words = Texts(gfx::kTextGameOver);
        ASSERT_EQ(words.size(), t >= 60 ? 1u : 0u);
        if (t >= 60) {
            EXPECT_EQ(words[0].x, 52);
            EXPECT_EQ(words[0].y, 320);
            EXPECT_EQ(words[0].layer, 20);
            EXPECT_EQ(words[0].colour, 0xFFFF7FFFu);
        }
        EXPECT_EQ(Played(sound::kEffectBigBlast), t == 60);
        EXPECT_EQ(Played(sound::kEffectGameOver), t == 90);
        EXPECT_EQ(State(attr::y), t >= 60 ? 1200 : 720);
        EXPECT_EQ(State(attr::exitRequest), 0);
    }
    EXPECT_EQ(bursts, 59);
    // One blast on every eighth frame while the flash lasts; 64 would be next but falls after the
    // flash has ended.
    EXPECT_EQ(blasts, (std::vector<int32_t>{8, 16, 24, 32, 40, 48, 56}));
    // The shake and the notice run out on their own.
    EXPECT_EQ(State(attr::planetHitTimer), 0);
}

TEST_F(GameOverTest, BothEndsTakeShotFromFrameNinety) {
    struct Case {
        const char* name;
        int32_t state, t;
        bool newRun;
    };
    const Case cases[] = {
        {"game over, t 89", StateGameOver, 89, false},
        {"game over, t 90", StateGameOver, 90, true},
        {"game over, t 300", StateGameOver, 300, true},
        {"ending, t 60", StateEnding, 60, false},
        {"ending, t 89", StateEnding, 89, false},
        {"ending, t 90", StateEnding, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh scene, since the timer and the exit request of the case before
        // would carry over.
        SetUp();
        Enter(c.state);
        RunUntilBefore(c.t);
        Frame(kShot);
        EXPECT_EQ(State(attr::exitRequest), c.newRun ? ExitNewRun : 0);
        EXPECT_EQ(Played(sound::kEffectConfirm), c.newRun);
        EXPECT_EQ(GameState(), c.state);
    }
}

TEST_F(GameOverTest, EndingBlinksItsWords) {
    Enter(StateEnding);
    for (int32_t t = 1; t <= 40; ++t) {
        Frame();
        std::vector<Pushed> words = Texts(gfx::kTextCongratulations);
        // Shown for t 1 to 3, hidden for 4 to 7, shown again for 8 to 11: the reverse phase of the
        // title menu's chosen item.
        ASSERT_EQ(words.size(), t % 8 < 4 ? 1u : 0u) << t;
        if (!words.empty()) {
            EXPECT_EQ(words[0].x, 18);
            EXPECT_EQ(words[0].y, 320);
            EXPECT_EQ(words[0].layer, 20);
            EXPECT_EQ(words[0].colour, 0xFFFF7FFFu);
        }
        ASSERT_EQ(Queue().size(), words.size());
        EXPECT_TRUE(effects.empty());
    }
}

}  // namespace
}  // namespace flow_test
