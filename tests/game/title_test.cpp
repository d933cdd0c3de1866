// SPDX-License-Identifier: MIT
// The title menu frame by frame: when it takes a choice, how the cursor moves and the choice
// blinks, and what START, CONFIG and QUIT do 30 frames after the press.
#include <gtest/gtest.h>

#include "flow_scene.h"
#include "gfx/text.h"

namespace flow_test {
namespace {

using settings::StateConfig;
using settings::StateTitle;
using settings::StateWaves;

class TitleTest : public FlowScene {
  protected:
    // Shot pressed at t, then the 30 frames of the confirmation; the action falls due in the
    // last of them.
    void Choose(int item, int32_t t = 30) {
        entity::Set(attr::menuCursor, game, item);
        RunUntilBefore(t);
        Frame(kShot);
        ASSERT_EQ(State(attr::menuConfirm), 1);
        Frames(29);
        ASSERT_EQ(State(attr::menuConfirm), 30);
        ASSERT_EQ(GameState(), StateTitle);
        Frame();
        ASSERT_EQ(State(attr::menuConfirm), 0);
    }

    // Leaves `free` slots of the entity table unused.
    void FillTable(int free) {
        while (entity::CreateEntity(0, 0, 0, 0, type::effect) >= 0) {
        }
        for (int id = entity::lastSlot, removed = 0; removed < free; --id) {
            if (entity::Get(attr::type, id) == type::effect) {
                entity::RemoveEntity(id);
                ++removed;
            }
        }
    }
};

TEST_F(TitleTest, ShotIsTakenFromTheThirtiethFrame) {
    struct Case {
        int32_t t;
        bool taken;
    };
    // The timer first reads 1, so frame 30 of the run is the first to take the button.
    const Case cases[] = {{1, false}, {29, false}, {30, true}, {200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        SetUp();
        RunUntilBefore(c.t);
        Frame(kShot);
        EXPECT_EQ(State(attr::age), c.t);
        EXPECT_EQ(State(attr::menuConfirm), c.taken ? 1 : 0);
        EXPECT_EQ(Played(sound::kEffectConfirm), c.taken);
    }
}

TEST_F(TitleTest, HeldShotIsNotANewPress) {
    // Held from frame 20 through frame 30: never newly pressed while the menu takes it.
    RunUntilBefore(20);
    Frames(20, kShot);
    EXPECT_EQ(State(attr::menuConfirm), 0);
    Frame();
    Frame(kShot);
    EXPECT_EQ(State(attr::menuConfirm), 1);
}

TEST_F(TitleTest, CursorMovesAndWraps) {
    struct Case {
        const char* name;
        int from;
        uint32_t keys;
        int to;
        int ticks;
    };
    const Case cases[] = {
        {"down", 0, kDown, 1, 1},
        {"up", 1, kUp, 0, 1},
        {"up from START wraps to QUIT", 0, kUp, 2, 1},
        {"down from QUIT wraps to START", 2, kDown, 0, 1},
        // Both asked for the tick; the guard lets it sound once.
        {"up and down together", 1, kUp | kDown, 1, 1},
        {"nothing", 2, kNone, 2, 0},
        {"left and right are not the menu's", 1, kLeft | kRight, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entity::Set(attr::menuCursor, game, c.from);
        Frame();
        Frame(c.keys);
        EXPECT_EQ(State(attr::menuCursor), c.to);
        EXPECT_EQ(PlayCount(sound::kEffectCursor), c.ticks);
        // Cursor keys are not shot: no confirmation starts.
        EXPECT_EQ(State(attr::menuConfirm), 0);
    }
}

TEST_F(TitleTest, MenuShowsTheTitleTheItemsAndTheBarOnTheCursor) {
    entity::Set(attr::menuCursor, game, 1);
    Frame();
    std::vector<Pushed> q = Queue();
    ASSERT_EQ(q.size(), 5u);
    EXPECT_EQ(q[0].kind, gfx::kCmdRotatedImage);
    EXPECT_EQ(q[0].what, 4);
    EXPECT_EQ(q[0].x, 100);
    EXPECT_EQ(q[0].y, 240);
    EXPECT_EQ(q[0].layer, 20);
    struct Item {
        int text, y;
        uint32_t colour;
    };
    const Item items[] = {{gfx::kTextStart, 320, 0x80808080},
                          {gfx::kTextConfig, 336, 0xFFFF7FFF},
                          {gfx::kTextQuit, 352, 0x80808080}};
    for (const Item& item : items) {
        std::vector<Pushed> t = Texts(item.text);
        ASSERT_EQ(t.size(), 1u) << item.text;
        EXPECT_EQ(t[0].x, 16);
        EXPECT_EQ(t[0].y, item.y);
        EXPECT_EQ(t[0].layer, 20);
        EXPECT_EQ(t[0].colour, item.colour) << item.text;
    }
    std::vector<Pushed> bar = OfKind(gfx::kCmdStretchedImage);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].x, 0);
    EXPECT_EQ(bar[0].y, 340);
    EXPECT_EQ(bar[0].x2, 200);
    EXPECT_EQ(bar[0].y2, 348);
    EXPECT_EQ(bar[0].layer, 20);
    EXPECT_EQ(bar[0].colour, 0x408080C0u);
}

TEST_F(TitleTest, ChosenItemBlinksFourFramesHiddenFourShown) {
    entity::Set(attr::menuCursor, game, 2);
    RunUntilBefore(30);
    // The frame of the press still reads the confirmation timer as 0: shown. From then on the
    // timer d read at the frame's start hides the item while d mod 8 < 4.
    struct Case {
        int32_t d;
        bool shown;
    };
    const Case cases[] = {{0, true},  {1, false},  {3, false}, {4, true},  {7, true},
                          {8, false}, {11, false}, {12, true}, {29, true}, {30, true}};
    std::vector<bool> shown;
    Frame(kShot);
    shown.push_back(Texts(gfx::kTextQuit)[0].colour == 0xFFFF7FFF);
    for (int d = 1; d <= 30; ++d) {
        // Cursor keys are ignored while the choice is confirmed.
        Frame(d % 2 ? kUp : kDown);
        ASSERT_EQ(State(attr::menuCursor), 2);
        ASSERT_FALSE(Played(sound::kEffectCursor));
        std::vector<Pushed> t = Texts(gfx::kTextQuit);
        ASSERT_EQ(t.size(), 1u);
        ASSERT_TRUE(t[0].colour == 0xFFFF7FFF || t[0].colour == 0) << t[0].colour;
        shown.push_back(t[0].colour == 0xFFFF7FFF);
        // The bar stays on it throughout.
        ASSERT_EQ(OfKind(gfx::kCmdStretchedImage).size(), 1u);
    }
    for (const Case& c : cases)
        EXPECT_EQ(shown[c.d], c.shown) << "d = " << c.d;
}

TEST_F(TitleTest, StartMakesBothUnitsAndBeginsTheWaves) {
    entity::Set(attr::playTime, game, 777);
    entity::Set(attr::waveLevel, game, 5);
    entity::Set(attr::waveIndex, game, 9);
    Choose(0);
    EXPECT_EQ(GameState(), StateWaves);
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0], sound::kTrackWaves);
    EXPECT_EQ(State(attr::hp), 6400);
    EXPECT_EQ(State(attr::age), 0);  // the first wave frame reads 1
    EXPECT_EQ(State(attr::playTime), 0);
    EXPECT_EQ(State(attr::waveLevel), 0);
    EXPECT_EQ(State(attr::waveIndex), 0);

    struct Unit {
        const char* name;
        int role;
        int32_t typeWord, x, y, hp, radius;
    };
    const Unit units[] = {{"gunner", 1, type::gunner, 100, 600, 900, 16},
                          {"beamer", 2, type::beamer, 100, 680, 10, 0}};
    for (const Unit& u : units) {
        SCOPED_TRACE(u.name);
        int id = entity::GetChild(game, u.role);
        ASSERT_GT(id, 0);
        EXPECT_EQ(entity::Get(attr::type, id), u.typeWord);
        EXPECT_EQ(entity::Get(attr::x, id), u.x);
        EXPECT_EQ(entity::Get(attr::y, id), u.y);
        EXPECT_EQ(entity::Get(attr::fy, id), u.y * 256);
        EXPECT_EQ(entity::Get(attr::layer, id), 8);
        EXPECT_EQ(entity::Get(attr::image, id), 8);  // the units' draw routine
        EXPECT_EQ(entity::Get(attr::flags, id), 0xE00);
        EXPECT_EQ(entity::Get(attr::hp, id), u.hp);
        EXPECT_EQ(entity::Get(attr::radius, id), u.radius);
        EXPECT_EQ(entity::GetParent(id), game);
    }
    // Until they have a behaviour of their own, the units stand where they were put.
    Frames(10);
    EXPECT_EQ(entity::Get(attr::y, entity::GetChild(game, 1)), 600);
}

TEST_F(TitleTest, StartWithoutRoomForTheGunnerStaysOnTheTitle) {
    struct Case {
        int free;
        bool beamer;
    };
    // The beamer is made first; one free slot gives it and no gunner.
    const Case cases[] = {{0, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free);
        SetUp();
        entity::Set(attr::playTime, game, 50);
        entity::Set(attr::waveIndex, game, 3);
        entity::Set(attr::waveLevel, game, 2);
        RunUntilBefore(30);
        FillTable(c.free);
        Frame(kShot);
        Frames(29);
        int32_t before = State(attr::age);
        Frame();
        EXPECT_EQ(GameState(), StateTitle);
        EXPECT_EQ(State(attr::menuConfirm), 0);
        EXPECT_EQ(State(attr::age), before + 1);  // the timer was not reset
        EXPECT_EQ(State(attr::hp), 0);
        EXPECT_TRUE(tracks.empty());
        EXPECT_EQ(State(attr::playTime), 0);
        EXPECT_EQ(State(attr::waveIndex), 0);
        EXPECT_EQ(State(attr::waveLevel), 0);
        EXPECT_EQ(entity::GetChild(game, 1), 0);
        int beamer = entity::GetChild(game, 2);
        EXPECT_EQ(beamer > 0, c.beamer);
        if (beamer > 0) {
            EXPECT_EQ(entity::Get(attr::hp, beamer), 10);
        }
        // The menu goes on and takes the next press.
        Frame(kShot);
        EXPECT_EQ(State(attr::menuConfirm), 1);
    }
}

TEST_F(TitleTest, ConfigKeepsTheTimerRunningSoShotIsTakenAtOnceOnReturn) {
    Choose(1);
    EXPECT_EQ(GameState(), StateConfig);
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0], sound::kTrackConfig);
    EXPECT_EQ(State(attr::age), 60);
    // EXIT (the configuration cursor starts on it) with the beamer's button, then shot at once.
    Frame(kButton5);
    EXPECT_EQ(GameState(), StateTitle);
    EXPECT_EQ(State(attr::age), 61);
    EXPECT_EQ(State(attr::menuCursor), 1);
    Frame(kShot);
    EXPECT_EQ(State(attr::menuConfirm), 1);
}

TEST_F(TitleTest, QuitAsksTheFrameLoopToEndTheProgram) {
    Choose(2);
    EXPECT_EQ(State(attr::exitRequest), settings::ExitQuit);
    EXPECT_EQ(GameState(), StateTitle);
    EXPECT_TRUE(tracks.empty());
}

TEST_F(TitleTest, TheChoiceActsOnTheThirtiethFrameAfterThePress) {
    entity::Set(attr::menuCursor, game, 2);
    RunUntilBefore(40);
    Frame(kShot);
    for (int after = 1; after <= 30; ++after) {
        Frame();
        ASSERT_EQ(State(attr::exitRequest), after == 30 ? settings::ExitQuit : 0) << after;
    }
}

}  // namespace
}  // namespace flow_test
