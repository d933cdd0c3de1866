// SPDX-License-Identifier: MIT
// The waves state frame by frame: the announcement, the spawn-row walk, the end of a wave, the
// planet's recovery and rest line, the notice, the clock, and the ways out.
#include "game/waves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "behaviour/attributes.h"
#include "behaviour/enemies.h"
#include "behaviour/mothership_patterns.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/scene.h"
#include "entity/table.h"
#include "entity/update.h"
#include "game/run.h"
#include "game/wave_tables.h"
#include "gfx/draw_queue.h"
#include "settings/game_state.h"
#include "settings/varstore.h"

namespace {

// Drives the waves state with just the enemy behaviour and the state routine registered, and reads
// the results from the entity table and the draw queue. Start builds a run at a chosen wave, Frame
// empties the queue, updates the entities and then runs the booked actions, and RunTo repeats
// Frame until the state timer reads t. Tests therefore name moments by timer value, in rising
// order between two starts. CountInSubList walks the queue's links from one list head to the next
// head, and LiveOfKind gathers ids before a test edits the entities.
int CountInSubList(int s) {
    int n = 0;
    for (int i = gfx::drawQueue[s].next; gfx::drawQueue[i].kind != gfx::kCmdLayerHead;
         i = gfx::drawQueue[i].next) {
        ++n;
    }
    return n;
}

// The ids come in the order scene::Entities gives them; the banner test counts on that to tell the
// two banners apart.
std::vector<int> LiveOfKind(int k) {
    std::vector<int> ids;
    for (int id : scene::Entities()) {
        if (kind::Of(entity::Get(attr::type, id)) == k) ids.push_back(id);
    }
    return ids;
}

// A game just started (or a wave just begun): state timer 0, the planet at rest.
class WavesTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(0); }
    // Routines and variables outlive the fixture, so they are put back for whichever test runs
    // next.
    void TearDown() override {
        entity::ClearRoutines();
        settings::VarSet(slot::gameState, 0);
    }

    // Can be called again within a test to begin afresh. The order matters: StartRun needs room in
    // the table for the game entity and the backdrop, and it enters the title, so the waves state
    // has to be set after it.
    void Start(int32_t wave, int32_t life = 6400) {
        entity::ClearRoutines();
        entity::SetBehaviour(kind::enemy, behaviour::UpdateEnemy);
        entity::SetGameStateRoutine(game::UpdateGameState);
        entity::ResetEntities();
        gfx::ResetDrawQueue();
        game = game::StartRun();
        ASSERT_GT(game, 0);
        settings::VarSet(slot::gameState, settings::StateWaves);
        entity::Set(attr::hp, game, life);
        entity::Set(attr::waveIndex, game, wave);
        entity::Set(attr::waveLevel, game, game::kWaveLevelTable[wave]);
    }

    // Runs frames until the state machine has seen state timer t.
    void RunTo(int32_t t) {
        // Returns at once if the timer is already at t or beyond. A wave change sets the timer
        // back to 0, after which small values of t can be reached again.
        while (entity::Get(attr::age, game) < t)
            Frame();
    }
    static void Frame() {
        gfx::ResetDrawQueue();
        entity::UpdateEntities();
        entity::RunActions();
    }
    static int32_t State() { return settings::VarGet(slot::gameState); }

    int game = 0;
};

TEST_F(WavesTest, MothershipsComeInEveryThirtyFramesFromSixtySkippingEmptySlots) {
    struct Arrival {
        int32_t t;
        int32_t typeWord;
        int32_t row;
    };
    struct Case {
        int32_t wave;
        std::vector<Arrival> arrivals;
        int32_t cursorDoneAt;  // spawnCursor reaches 4
    };
    // Each visit to the spawn row passes over empty slots and then uses one. Wave 15 fills slots 0
    // to 2, so the cursor stands at 3 after frame 120 and steps over the last slot at 150; wave 7
    // has only slot 3 filled, so the first visit at 60 already brings it to 4.
    const Case cases[] = {
        {15,
         {{60, type::mothership1, 0}, {90, type::mothership2, 1}, {120, type::mothership3, 2}},
         150},
        {7, {{60, type::mothership3, 3}}, 60},
        {3, {{60, type::mothership1, 1}}, 90},
        {11, {{60, type::mothership2, 2}}, 90},
        {0, {{60, type::mothership1, 0}}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        Start(c.wave);
        std::vector<Arrival> seen;
        int32_t doneAt = -1;
        for (int32_t t = 1; t <= 200; ++t) {
            // Slots are reused, so an id cannot show that a ship is new; a serial at or above the
            // one read before the frame can.
            const int32_t serial = entity::AllocationSerial();
            RunTo(t);
            for (int id : LiveOfKind(kind::enemy)) {
                const int32_t tw = entity::Get(attr::type, id);
                if (entity::Get(attr::serial, id) >= serial && tw >= type::mothership1 &&
                    tw <= type::mothership3) {
                    seen.push_back({t, tw, entity::Get(attr::hoverRow, id)});
                    EXPECT_EQ(entity::Get(attr::x, id), 100);
                    EXPECT_EQ(entity::Get(attr::y, id), 0);
                    EXPECT_EQ(entity::Get(attr::vy, id), 4095);
                }
            }
            if (doneAt < 0 && entity::Get(attr::spawnCursor, game) == 4) doneAt = t;
        }
        ASSERT_EQ(seen.size(), c.arrivals.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].t, c.arrivals[i].t);
            EXPECT_EQ(seen[i].typeWord, c.arrivals[i].typeWord);
            EXPECT_EQ(seen[i].row, c.arrivals[i].row);
        }
        EXPECT_EQ(doneAt, c.cursorDoneAt);
    }
}

// A wave entry without a row in the mothership table would send in nothing a mothership runs.
TEST(WaveTables, EveryEntryNamesAMothershipKindOfItsOwn) {
    std::vector<int32_t> seen;
    for (int32_t e = 0; e < behaviour::MothershipKindCount(); ++e) {
        const int32_t tw = behaviour::MothershipType(e);
        EXPECT_EQ(kind::Of(tw), kind::enemy);
        EXPECT_TRUE(behaviour::IsMothership(kind::SubKindOf(tw)));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), tw), 0);
        seen.push_back(tw);
    }
    for (const auto& wave : game::kWaveSpawnTable) {
        for (const int32_t entry : wave) {
            if (entry == game::kEmptySlot) continue;
            EXPECT_GE(entry, 0);
            EXPECT_LT(entry, behaviour::MothershipKindCount());
        }
    }
}

TEST_F(WavesTest, ASlotWhoseMothershipCannotBeMadeIsUsedUpAllTheSame) {
    // In wave 15 the first slots are all filled, so the cursor moves by one a visit; in wave 0 the
    // visit at 90 would take it straight to 4.
    Start(15);
    RunTo(59);
    scene::FillTableExcept(0);
    RunTo(60);
    EXPECT_EQ(entity::Get(attr::spawnCursor, game), 1);
    RunTo(90);
    EXPECT_EQ(entity::Get(attr::spawnCursor, game), 2);
}

TEST_F(WavesTest, TheBannersSlideInDriftBackAndSweepOutFading) {
    Start(5);
    RunTo(4);
    std::vector<int> banners = LiveOfKind(kind::effect);
    // The run's opening fade is an effect too; the banners are the ones drawn as texts.
    std::erase_if(banners, [](int id) { return entity::Get(attr::image, id) != 3; });
    ASSERT_EQ(banners.size(), 2u);
    const int vague = banners[0];
    const int numeral = banners[1];
    EXPECT_EQ(entity::Get(attr::value, vague), 4);
    EXPECT_EQ(entity::Get(attr::value, numeral), 8 + 5);  // "SIX"
    EXPECT_EQ(entity::Get(attr::layer, vague), 20);
    EXPECT_EQ(entity::Get(attr::y, vague), 320);
    EXPECT_EQ(entity::Get(attr::y, numeral), 336);

    struct Row {
        int32_t age;  // the banner's
        int32_t vagueX, numeralX;
        int alpha;
    };
    // The first banner moves 8 pixels a frame for 12 frames (-16 + 96 = 80), drifts back 1 a frame
    // to 32 at age 60, then moves 8 again; the second mirrors it, the two x adding up to 160.
    // Alpha gains 16 a frame and is held at 255, then loses 16 a frame from age 60: 255 - 15 * 16
    // = 15 at age 74, and 0 from 75 on.
    const Row rows[] = {
        {0, -16, 176, 16},  {1, -8, 168, 32},  {12, 80, 80, 208},  {13, 79, 81, 224},
        {14, 78, 82, 240},  {15, 77, 83, 255}, {59, 33, 127, 255}, {60, 32, 128, 239},
        {61, 40, 120, 223}, {74, 144, 16, 15}, {75, 152, 8, 0},    {76, 160, 0, 0},
    };
    for (const Row& r : rows) {
        RunTo(4 + r.age);
        SCOPED_TRACE(r.age);
        ASSERT_EQ(entity::Get(attr::age, vague), r.age);
        EXPECT_EQ(entity::Get(attr::x, vague), r.vagueX);
        EXPECT_EQ(entity::Get(attr::x, numeral), r.numeralX);
        EXPECT_EQ(scene::Alpha(vague), r.alpha);
        EXPECT_EQ(scene::Alpha(numeral), r.alpha);
    }
    RunTo(4 + 77);
    EXPECT_EQ(entity::Get(attr::type, vague), 0);
    EXPECT_EQ(entity::Get(attr::type, numeral), 0);
}

TEST_F(WavesTest, NoBannersAndNoBookingsWhenTheTableIsFull) {
    RunTo(3);
    scene::FillTableExcept(0);
    // Without banners there is nothing to move or fade, so no action may be booked for them.
    const int booked = entity::BookedActionCount();
    RunTo(4);
    EXPECT_EQ(entity::BookedActionCount(), booked);
    EXPECT_EQ(entity::Get(attr::spawnCursor, game), 0);
    EXPECT_EQ(entity::Get(attr::colour, 0), 0);
    RunTo(60);
    EXPECT_EQ(entity::Get(attr::spawnCursor, game), 1);  // the wave goes on regardless
}

TEST_F(WavesTest, TheOpeningRectangleWidensAndFadesFromFrameFiveTo59) {
    // The edges lie 6 * t either side of y 360, so t 30 gives 180 and 540. The low byte of the
    // colour is 0xFF - 4 * t: 255 - 120 = 135, or 0x87, at t 30.
    const struct {
        int32_t t;
        bool drawn;
        int32_t y1, y2;
        uint32_t colour;
    } cases[] = {{4, false, 0, 0, 0},
                 {5, true, 330, 390, 0x80EB},
                 {30, true, 180, 540, 0x8087},
                 {59, true, 6, 714, 0x8013},
                 {60, false, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        RunTo(c.t);
        ASSERT_EQ(CountInSubList(12), c.drawn ? 1 : 0);
        if (!c.drawn) continue;
        const gfx::DrawCommand& r = gfx::drawQueue[gfx::drawQueue[12].next];
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.x2, 200);
        EXPECT_EQ(r.y, c.y1);
        EXPECT_EQ(r.y2, c.y2);
        EXPECT_EQ(static_cast<uint32_t>(r.colourWord), c.colour);
    }
}

TEST_F(WavesTest, FrameSixtyRingsOutAndFreesTheAttackLock) {
    entity::Set(attr::attackLock, game, 77);
    RunTo(59);
    EXPECT_EQ(entity::Get(attr::attackLock, game), 77);
    // A difference is taken because the opening's own effects are still in the table.
    const int effects = static_cast<int>(LiveOfKind(kind::effect).size());
    RunTo(60);
    EXPECT_EQ(entity::Get(attr::attackLock, game), 0);
    EXPECT_EQ(static_cast<int>(LiveOfKind(kind::effect).size()), effects + 64);
}

// The state machine first sees t = 1 after the timer is reset, so a wave start pays its bonus
// 59 times, not 60.
TEST_F(WavesTest, EachWaveStartGivesBackLifeAndLetsThePlanetSinkBack) {
    // Wave 0 pays 2 a frame: 1000 + 59 * 2 = 1118. Starting at y 650, the planet gets to 709,
    // short of the rest line at 720, so the cap cannot hide a missed or extra frame.
    const struct {
        int32_t wave;
        int32_t perFrame;
    } cases[] = {{0, 2}, {5, 2}, {6, 18}, {11, 33}, {12, 60}, {13, 39}, {15, 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wave);
        Start(c.wave, 1000);
        entity::Set(attr::y, game, 650);
        RunTo(59);
        EXPECT_EQ(entity::Get(attr::hp, game), 1000 + 59 * c.perFrame);
        EXPECT_EQ(entity::Get(attr::y, game), 650 + 59);
        RunTo(70);
        EXPECT_EQ(entity::Get(attr::hp, game), 1000 + 59 * c.perFrame);
        EXPECT_EQ(entity::Get(attr::y, game), 650 + 59);
    }
    // Unbounded, and the rest line is a cap.
    Start(12, 6400);
    entity::Set(attr::y, game, 700);
    RunTo(59);
    EXPECT_EQ(entity::Get(attr::hp, game), 6400 + 3540);
    EXPECT_EQ(entity::Get(attr::y, game), 720);
}

TEST_F(WavesTest, ThePlanetNeverRestsBelowItsLineDuringTheWaves) {
    RunTo(100);
    entity::Set(attr::y, game, 768);  // a bounce pushed it down
    Frame();
    EXPECT_EQ(entity::Get(attr::y, game), 720);
    entity::Set(attr::y, game, 500);  // a claw pulled it up: it stays up mid-wave
    Frame();
    EXPECT_EQ(entity::Get(attr::y, game), 500);
}

TEST_F(WavesTest, TheClockCountsFromFrameSixty) {
    RunTo(59);
    EXPECT_EQ(entity::Get(attr::playTime, game), 0);
    RunTo(60);
    EXPECT_EQ(entity::Get(attr::playTime, game), 1);
    RunTo(100);
    EXPECT_EQ(entity::Get(attr::playTime, game), 41);
}

TEST_F(WavesTest, TheNoticeBlinksRecoveryThenPlanetDamaged) {
    const struct {
        // The notice shows while t mod 8 is under 4: 9 and 19 leave 1 and 3, 12 and 20 leave 4.
        // Frames 16 and 64 both leave 0 and differ in which text they show.
        int32_t t;
        int32_t text;  // 0: none
    } cases[] = {{9, 40}, {12, 0}, {16, 40}, {19, 40}, {20, 0}, {64, 26}, {68, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        SetUp();
        RunTo(c.t - 1);
        // The countdown runs before the state is looked at, so the value set here has to be above
        // 1 for the notice still to see a hit.
        entity::Set(attr::planetHitTimer, game, 5);
        RunTo(c.t);
        const int n = CountInSubList(2 * 27);
        ASSERT_EQ(n, c.text ? 1 : 0);
        if (!c.text) continue;
        const gfx::DrawCommand& cmd = gfx::drawQueue[gfx::drawQueue[2 * 27].next];
        EXPECT_EQ(cmd.kind, gfx::kCmdText);
        EXPECT_EQ(cmd.imageWord, c.text + 1);
        EXPECT_EQ(cmd.x, 26);
        EXPECT_EQ(cmd.y, 672);
        EXPECT_EQ(static_cast<uint32_t>(cmd.colourWord), 0xFFFF7FFFu);
    }
    // No notice without a hit.
    SetUp();
    RunTo(16);
    EXPECT_EQ(CountInSubList(2 * 27), 0);
}

TEST_F(WavesTest, AWaveClearedEarlyEndsAt241) {
    // The only ship of wave 0 arrives at 60. Shot down here, it and its wreck are gone before 241,
    // so time alone holds the wave open.
    RunTo(61);
    for (int id : LiveOfKind(kind::enemy))
        entity::Set(attr::hp, id, 0);
    RunTo(240);
    EXPECT_EQ(entity::Get(attr::waveIndex, game), 0);
    Frame();  // t = 241
    EXPECT_EQ(entity::Get(attr::waveIndex, game), 1);
    EXPECT_EQ(entity::Get(attr::waveLevel, game), 3);
    EXPECT_EQ(entity::Get(attr::age, game), 0);
    EXPECT_EQ(State(), settings::StateWaves);
    RunTo(4);
    EXPECT_EQ(entity::Get(attr::spawnCursor, game), 0);  // announced anew
}

TEST_F(WavesTest, AWreckKeepsTheWaveOpenUntilItBlowsUp) {
    // Late enough that the wreck lasts beyond 241, when a cleared wave may end; what holds the
    // wave then is the wreck, not the clock.
    RunTo(230);
    std::vector<int> ships = LiveOfKind(kind::enemy);
    ASSERT_FALSE(ships.empty());
    for (int id : ships)
        entity::Set(attr::hp, id, 0);
    Frame();  // the mothership dies into its wreck
    int wreck = 0;
    for (int id : LiveOfKind(kind::enemy)) {
        if (entity::Get(attr::type, id) == type::wreck) wreck = id;
    }
    ASSERT_GT(wreck, 0);
    // Anything else the mothership left goes; only the wreck is left to hold the wave.
    for (int id : LiveOfKind(kind::enemy)) {
        if (id != wreck) entity::SetFlags(flag::kill, id);
    }
    int frames = 0;
    while (entity::Get(attr::type, wreck) == type::wreck) {
        EXPECT_EQ(entity::Get(attr::waveIndex, game), 0);
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 60);
    EXPECT_EQ(entity::Get(attr::waveIndex, game), 1) << "ends in the frame the wreck goes";
}

TEST_F(WavesTest, AfterTheSixteenthWaveComesTheEnding) {
    Start(15);
    // Jumps over the frames in which ships arrive, so no enemy exists and the next frame, 301, can
    // end the wave. The index stays at 15, the last wave there is.
    entity::Set(attr::age, game, 300);
    Frame();
    EXPECT_EQ(State(), settings::StateEnding);
    EXPECT_EQ(entity::Get(attr::age, game), 0);
    EXPECT_EQ(entity::Get(attr::waveIndex, game), 15);
}

// Every wave in turn, each mothership attacking for a while before it is shot down, with the
// planet kept alive: the waves follow one another with their levels and the last one ends the
// game.
TEST_F(WavesTest, TheSixteenWavesLeadToTheEnding) {
    std::vector<int32_t> waves;
    std::vector<int32_t> levels;
    int frames = 0;
    while (State() == settings::StateWaves && frames < 20000) {
        const int32_t wave = entity::Get(attr::waveIndex, game);
        if (waves.empty() || waves.back() != wave) {
            waves.push_back(wave);
            levels.push_back(entity::Get(attr::waveLevel, game));
        }
        // Topped up before each frame so the planet does not die first and turn the run into a
        // game over.
        entity::Set(attr::hp, game, 6400);
        for (int id : LiveOfKind(kind::enemy)) {
            const int32_t tw = entity::Get(attr::type, id);
            if (tw >= type::mothership1 && tw <= type::mothership3 &&
                entity::Get(attr::age, id) > 500) {
                entity::Set(attr::hp, id, 0);
            }
        }
        Frame();
        ++frames;
    }
    EXPECT_EQ(State(), settings::StateEnding);
    std::vector<int32_t> all(16);
    for (int32_t w = 0; w < 16; ++w)
        all[w] = w;
    EXPECT_EQ(waves, all);
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(levels[i], game::kWaveLevelTable[i]) << i;
}

TEST_F(WavesTest, APlanetWithNoLifeEndsTheGame) {
    // Frame 10 lies in the opening, when life is paid back: a life still at -50 shows that the
    // game over comes before the payment.
    const struct {
        int32_t wave;
        int32_t t;
        int32_t life;
    } cases[] = {{3, 100, 0}, {3, 10, -50}, {15, 300, 0}};  // the last: game over beats ending
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        Start(c.wave, c.life);
        // The timer goes up before the state machine reads it, so t - 1 makes the next frame see
        // t.
        entity::Set(attr::age, game, c.t - 1);
        Frame();
        EXPECT_EQ(State(), settings::StateGameOver);
        EXPECT_EQ(entity::Get(attr::age, game), 0);
        EXPECT_EQ(entity::Get(attr::planetHitTimer, game), 90);
        EXPECT_EQ(entity::Get(attr::hp, game), c.life);  // no recovery in that frame
    }
}

}  // namespace
