// SPDX-License-Identifier: MIT
// The configuration screen through the real keyboard: a key pressed and released between two
// frames, as a quick finger does, reaches both the frame's input sample and the screen's own raw
// read; the screenshot keys reach neither.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "behaviour/attributes.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "entity/update.h"
#include "game/run.h"
#include "gfx/draw_queue.h"
#include "input/input.h"
#include "platform/system.h"
#include "settings/game_state.h"
#include "settings/varstore.h"

namespace {

// The row numbers are written straight into the cursor attribute, so they must follow the screen's
// own row order; 0 is EXIT, and 5 and 6 are the volumes.
constexpr int kRowShot = 1;
constexpr int kRowBeamerLeft = 2;
constexpr int kRowBeamerRight = 3;
constexpr int kRowDefault = 4;

// Drives the configuration screen through SDL's event queue instead of recorded pad words. Tests
// put the cursor on a row, queue key events, have the platform process them and run frames, then
// read the setting slots to see what the screen took.
class ConfigTaps : public ::testing::Test {
  protected:
    // SDL reads the driver hints while it initialises, so they must be set before plat::Init. The
    // entity table is emptied before StartRun, whose entity the tests then use.
    void SetUp() override {
        // The window backend's own keyboard, without a display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        plat::SetWindowed(true);
        ASSERT_EQ(plat::Init(), 0);
        settings::ResetVarsToDefaults();
        entity::ResetEntities();
        entity::ClearRoutines();
        entity::SetGameStateRoutine(game::UpdateGameState);
        input::ResetInput();
        game = game::StartRun();
        ASSERT_GT(game, 0);
        // A state timer already running, as on arrival from the title.
        entity::Set(attr::age, game, 100);
        settings::VarSet(settings::slot::gameState, settings::StateConfig);
    }
    void TearDown() override { plat::End(); }

    // As the frame loop orders it: the sample, the update pass, then the window's messages.
    void Frame() {
        gfx::ResetDrawQueue();
        input::SampleInput();
        entity::UpdateEntities();
        entity::RunActions();
        plat::ProcessMessages();
        plat::ProcessMessages();
    }
    // A pushed event goes through the queue but does not change SDL's own keyboard state array, so
    // the key is known only from the event.
    static void Press(SDL_Scancode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        e.key.keysym.sym = SDL_GetKeyFromScancode(key);
        SDL_PushEvent(&e);
    }
    // Both events are queued before either is processed, so by the next sample the key is already
    // up again.
    static void Tap(SDL_Scancode key) {
        Press(key, true);
        Press(key, false);
    }

    // The entity returned by StartRun; it carries the cursor and the state timer.
    int game = 0;
};

TEST_F(ConfigTaps, ATapBetweenTwoFramesIsTakenOnEveryKeyRow) {
    struct Case {
        int row;
        int slot;
    };
    const Case cases[] = {{kRowShot, settings::slot::keyShot},
                          {kRowBeamerLeft, settings::slot::keyBeamerLeft},
                          {kRowBeamerRight, settings::slot::keyBeamerRight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Frees 0x20 again after the previous case, so that no row has to swap for it.
        settings::ResetKeySlots();
        entity::Set(attr::configCursor, game, c.row);
        Frame();
        Tap(SDL_SCANCODE_X);  // button 2, nobody's by default
        plat::ProcessMessages();
        Frame();
        EXPECT_EQ(settings::VarGet(c.slot), 0x20);
        // A further frame with the key up must leave the new assignment alone.
        Frame();
        EXPECT_EQ(settings::VarGet(c.slot), 0x20);
    }
}

TEST_F(ConfigTaps, ATapIsANewPressForTheScreenToo) {
    // DEFAULT answers only to buttons with a game bit. With shot on 0x20 the X key counts as one,
    // and the reset shows as shot going back to 0x10.
    settings::VarSet(settings::slot::keyShot, 0x20);
    entity::Set(attr::configCursor, game, kRowDefault);
    Frame();
    Tap(SDL_SCANCODE_X);
    plat::ProcessMessages();
    Frame();
    EXPECT_EQ(settings::VarGet(settings::slot::keyShot), 0x10);
}

TEST_F(ConfigTaps, TheScreenshotKeysAssignNothingOnAnyRow) {
    // F12 is not a pad button: no row can take it, and above all it cannot unassign one.
    for (int row = 0; row <= 6; ++row) {
        for (SDL_Scancode key : {SDL_SCANCODE_F12, SDL_SCANCODE_PRINTSCREEN}) {
            SCOPED_TRACE(testing::Message() << "row " << row << " " << SDL_GetScancodeName(key));
            settings::ResetKeySlots();
            entity::Set(attr::configCursor, game, row);
            Frame();
            Tap(key);
            plat::ProcessMessages();
            Frame();
            // Now the key is held: the first frame handles the press after its sample, so the
            // second is the first to sample it down.
            Press(key, true);
            Frame();
            Frame();
            Press(key, false);
            Frame();
            EXPECT_EQ(settings::VarGet(settings::slot::gameState), settings::StateConfig);
            EXPECT_EQ(entity::Get(attr::configCursor, game), row);
            // One entry for each slot from keyShot to keyAux5, in slot order, since the loop
            // indexes by the distance from keyShot.
            const int32_t defaults[] = {0x10,
                                        0x100,
                                        0x200,
                                        0x80,
                                        settings::kNoButton,
                                        settings::kNoButton,
                                        settings::kNoButton,
                                        settings::kNoButton,
                                        settings::kNoButton};
            for (int s = settings::slot::keyShot; s <= settings::slot::keyAux5; ++s)
                EXPECT_EQ(settings::VarGet(s), defaults[s - settings::slot::keyShot]) << s;
        }
    }
}

}  // namespace
