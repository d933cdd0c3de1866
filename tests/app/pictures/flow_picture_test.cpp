// SPDX-License-Identifier: MIT
// Pictures of the game's frame on the headless platform: the title menu and its blinking choice,
// the configuration screen, the game over and the ending. One program run goes through them all;
// the game over and the ending are entered as the waves enter them (the state set, the timer
// reset). Each picture is left as PNG beside the test program for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/frame_tap.h"
#include "app/startup.h"
#include "behaviour/attributes.h"
#include "entity/table.h"
#include "platform/headless.h"
#include "settings/game_state.h"
#include "settings/savefile.h"
#include "settings/varstore.h"
#include "support/bmp.h"
#include "support/picture_colours.h"

namespace {

namespace ph = plat::headless;
using pictures::Dark;
using pictures::Load;
using pictures::PaleYellow;
using pictures::Picture;
using pictures::Rgb;
using pictures::White;

// The frames of the run: keys held, states entered after a frame, pictures taken. A picture
// taken after frame f shows what frame f - 1 queued.
struct Key {
    int frame;
    uint32_t keys;
};
const Key kKeys[] = {
    {36, ph::kKeyDown},  // onto CONFIG, once the opening fade is over
    {40, ph::kKeyZ},
    {110, ph::kKeyZ},  // EXIT, back to the title
    {320, ph::kKeyZ},  // the ending's t = 100: a new run
};
constexpr int kEnterGameOverAfter = 120;  // its t = 1 is frame 121
constexpr int kEnterEndingAfter = 220;

struct Shot {
    int frame;
    const char* name;
};
const Shot kShots[] = {
    {35, "title"},
    {44, "title-choice-hidden"},  // CONFIG as frame 43 drew it: d = 3
    {48, "title-choice-shown"},   // d = 7
    {100, "config"},
    {151, "game-over-t30"},
    {211, "game-over-t90"},
    {254, "ending-shown"},   // t = 33
    {258, "ending-hidden"},  // t = 37
};
constexpr int kLastFrame = 340;

// What the frame loop made of the ending's new-run request.
int newRunRequestFrame = 0;
int32_t stateAtEnd = 0;
int kindOneAtEnd = 0;
int32_t ageAtEnd = 0;

int frame = 0;

void EnterState(int32_t state) {
    settings::VarSet(slot::gameState, state);
    entity::SetGame(attr::age, 0);
}

void BeforeInput() {
    ++frame;
    uint32_t keys = 0;
    for (const Key& k : kKeys)
        if (k.frame == frame) keys = k.keys;
    ph::SetHeldKeys(keys);
}

bool AfterFrame() {
    for (const Shot& s : kShots) {
        if (s.frame == frame) {
            ph::SaveShownPicture((std::string(s.name) + ".bmp").c_str());
            ph::SaveShownPicture((std::string(s.name) + ".png").c_str());
        }
    }
    if (frame == kEnterGameOverAfter) {
        EnterState(settings::StateGameOver);
        entity::SetGame(attr::hp, 0);
        entity::SetGame(attr::planetHitTimer, 90);
    }
    if (frame == kEnterEndingAfter) {
        EnterState(settings::StateEnding);
        entity::SetGame(attr::y, 720);  // where the waves leave the planet
    }
    if (newRunRequestFrame == 0 && entity::GetGame(attr::exitRequest) == settings::ExitNewRun)
        newRunRequestFrame = frame;
    if (frame == kLastFrame) {
        stateAtEnd = settings::VarGet(slot::gameState);
        ageAtEnd = entity::GetGame(attr::age);
        for (int id = 0; id < entity::slotCount; ++id)
            kindOneAtEnd += kind::Of(entity::Get(attr::type, id)) == kind::game;
    }
    return frame >= kLastFrame;
}

// The half-transparent grey of the items not chosen, over the night sky.
bool Grey(Rgb c) {
    return c.r > 45 && c.g > 45 && c.b > 45 && c.b < c.r + 30;
}
bool Teal(Rgb c) {
    return c.g > c.r + 20 && c.b > c.r + 20 && c.g > 60;
}

// A line of text: its band of rows from y, the glyphs' height and a little.
constexpr int kTextRows = 12;

Picture Get(const char* name) {
    return Load((std::string("flow/") + name).c_str());
}

void TitleShowsThePictureTheItemsAndTheBar() {
    Picture p = Get("title");
    // The wordmark and its star band, 64 rows about y 240.
    EXPECT_GT(Count(p, 0, 208, 200, 272, [](Rgb c) { return !Dark(c); }), 200 * 64 / 6);
    // START under the cursor in pale yellow on the bar; CONFIG and QUIT greyed.
    EXPECT_GT(Count(p, 16, 320, 80, 320 + kTextRows, PaleYellow), 20);
    EXPECT_EQ(Count(p, 16, 336, 90, 336 + kTextRows, PaleYellow), 0);
    EXPECT_EQ(Count(p, 16, 352, 90, 352 + kTextRows, PaleYellow), 0);
    EXPECT_GT(Count(p, 16, 336, 90, 336 + kTextRows, Grey), 20);
    EXPECT_GT(Count(p, 100, 325, 200, 331, Teal), 100 * 6 * 9 / 10);
    EXPECT_EQ(Count(p, 100, 341, 200, 347, Teal), 0);
}

void ChosenItemBlinks() {
    Picture hidden = Get("title-choice-hidden");
    Picture shown = Get("title-choice-shown");
    // The bar has moved onto CONFIG and stays while its letters come and go.
    for (const Picture* p : {&hidden, &shown}) {
        EXPECT_GT(Count(*p, 100, 341, 200, 347, Teal), 100 * 6 * 9 / 10);
        EXPECT_EQ(Count(*p, 16, 320, 80, 320 + kTextRows, PaleYellow), 0);
    }
    EXPECT_EQ(Count(hidden, 16, 336, 90, 336 + kTextRows, PaleYellow), 0);
    EXPECT_GT(Count(shown, 16, 336, 90, 336 + kTextRows, PaleYellow), 20);
}

void ConfigurationScreenShowsRowsNumbersAndTheHint() {
    Picture p = Get("config");
    // No title picture here.
    EXPECT_GT(Count(p, 0, 208, 200, 272, Dark), 200 * 64 * 8 / 10);
    // EXIT under the cursor in white; the other rows grey.
    EXPECT_GT(Count(p, 16, 320, 70, 320 + kTextRows, White), 20);
    EXPECT_EQ(Count(p, 16, 340, 150, 460, White), 0);
    EXPECT_GT(Count(p, 16, 340, 150, 460, Grey), 150);
    // The three buttons 01, 05, 06 and the volumes 90, 95, pale yellow at the right.
    for (int y : {340, 360, 380}) {
        EXPECT_GT(Count(p, 160, y, 184, y + kTextRows, PaleYellow), 10) << y;
    }
    for (int y : {420, 440}) {
        EXPECT_GT(Count(p, 148, y, 184, y + kTextRows, PaleYellow), 10) << y;
    }
    // The hint: 05 + 06 in pale yellow, SHOOT BEAM in white.
    EXPECT_GT(Count(p, 16, 468, 38, 468 + kTextRows, PaleYellow), 10);
    EXPECT_GT(Count(p, 49, 468, 71, 468 + kTextRows, PaleYellow), 10);
    EXPECT_GT(Count(p, 76, 468, 190, 468 + kTextRows, White), 30);
}

void GameOverFlashesWhiteThenShowsItsWordsWithoutThePlanet() {
    Picture flash = Get("game-over-t30");
    // Opacity 15 + 4 * 30 = 135 of 255: the whole screen pale.
    auto pale = [](Rgb c) { return c.r > 110 && c.g > 110 && c.b > 110; };
    EXPECT_GT(Count(flash, 0, 0, 200, 720, pale), 200 * 720 * 95 / 100);
    EXPECT_EQ(Count(flash, 40, 320, 160, 320 + kTextRows, PaleYellow), 0);

    Picture words = Get("game-over-t90");
    EXPECT_GT(Count(words, 52, 320, 152, 320 + kTextRows, PaleYellow), 30);
    // The flash is over and the planet gone: the bottom is night sky like the top.
    EXPECT_GT(Count(words, 0, 0, 200, 300, Dark), 200 * 300 * 8 / 10);
    EXPECT_GT(Count(words, 40, 640, 160, 720, Dark), 120 * 80 * 8 / 10);
}

void ShotOnTheEndingStartsANewRunAtTheTitle() {
    EXPECT_EQ(newRunRequestFrame, 320);
    EXPECT_EQ(stateAtEnd, settings::StateTitle);
    // The request's frame still ends; frame 321 is the new run's first, its timer reading 1.
    EXPECT_EQ(ageAtEnd, kLastFrame - 320);
    // Only the new run's game entity and backdrop: the old ones went with their run.
    EXPECT_EQ(kindOneAtEnd, 2);
}

void EndingBlinksCongratulations() {
    Picture shown = Get("ending-shown");
    Picture hidden = Get("ending-hidden");
    EXPECT_GT(Count(shown, 18, 320, 185, 320 + kTextRows, PaleYellow), 60);
    EXPECT_EQ(Count(hidden, 18, 320, 185, 320 + kTextRows, PaleYellow), 0);
}

// One run of the program through every screen, its pictures checked one by one.
TEST(FlowPictures, FromTheTitleThroughTheConfigurationToTheEnding) {
    std::filesystem::create_directories("flow");
    std::filesystem::current_path("flow");
    settings::ResetVarsToDefaults();
    ASSERT_EQ(settings::WriteSaveFile(), 256);
    ph::SetGameFileRoot(SKYVORDEN_DATA_ROOT);
    app::SetFrameTap({BeforeInput, AfterFrame});
    const int result = app::ProgramMain();
    app::SetFrameTap({nullptr, nullptr});
    std::filesystem::current_path("..");
    ASSERT_EQ(result, 0);
    ASSERT_EQ(frame, kLastFrame);

    {
        SCOPED_TRACE("TitleShowsThePictureTheItemsAndTheBar");
        TitleShowsThePictureTheItemsAndTheBar();
    }
    {
        SCOPED_TRACE("ChosenItemBlinks");
        ChosenItemBlinks();
    }
    {
        SCOPED_TRACE("ConfigurationScreenShowsRowsNumbersAndTheHint");
        ConfigurationScreenShowsRowsNumbersAndTheHint();
    }
    {
        SCOPED_TRACE("GameOverFlashesWhiteThenShowsItsWordsWithoutThePlanet");
        GameOverFlashesWhiteThenShowsItsWordsWithoutThePlanet();
    }
    {
        SCOPED_TRACE("ShotOnTheEndingStartsANewRunAtTheTitle");
        ShotOnTheEndingStartsANewRunAtTheTitle();
    }
    {
        SCOPED_TRACE("EndingBlinksCongratulations");
        EndingBlinksCongratulations();
    }
}

}  // namespace
