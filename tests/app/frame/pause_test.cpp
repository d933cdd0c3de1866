// SPDX-License-Identifier: MIT
// The pause through the real frame loop on the recording platform: however it is asked for
// (a key, a pad's Start, the window losing the focus) and whatever is done in it (the quit box
// answered NON), a paused run goes on exactly as the same run without the pause, frame for
// frame: the entities, the settings, the input word, the random stream and the frames the
// frame tap saw, which are what a trace and a recording hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/pacing.h"
#include "app/registry.h"
#include "app/startup.h"
#include "behaviour/attributes.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "frame_script.h"
#include "input/input.h"
#include "mathx/random.h"
#include "platform/input.h"
#include "platform/recording.h"
#include "settings/game_state.h"
#include "settings/varstore.h"

namespace {

namespace rec = plat::recording;
using rec::Op;

constexpr int kFrames = 200;
constexpr int kPauseAt = 100;  // the frame at whose end the pause is asked for

// What can ask for the pause, and what the player does in it.
enum class Source { kNone, kKeyP, kKeyPause, kPadStart, kFocus, kPadBack };
enum class Inside { kResume, kQuitBoxNon, kQuitBoxYes };

struct Case {
    const char* name;
    Source source;
    Inside inside;
};
Case current;

uint64_t Hash(uint64_t h, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        h ^= (v >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
    }
    return h;
}

// The state at the start of each game frame, before its input is sampled.
std::vector<uint64_t> states;
long pausedCalls = 0;  // ProcessMessages calls since the pause was asked for; -1 before
long resumedAt = 0;    // pausedCalls when the next game frame began; 0 before

uint64_t StateHash() {
    uint64_t h = 1469598103934665603ull;
    // Live entities only: a free slot keeps what its last entity left.
    for (int id = 0; id < entity::slotCount; ++id) {
        if (entity::Get(attr::type, id) == 0) continue;
        h = Hash(h, static_cast<uint32_t>(id));
        for (int a = 0; a < attr::count; ++a)
            h = Hash(h, static_cast<uint32_t>(entity::Get(a, id)));
    }
    for (int s = 0; s < settings::kVarSlots; ++s)
        h = Hash(h, static_cast<uint32_t>(settings::VarGet(s)));
    return Hash(h, input::InputWord());
}

void AskForPause() {
    switch (current.source) {
        case Source::kKeyP:
            rec::SetKeyDown(plat::kKeyP, true);
            break;
        case Source::kKeyPause:
            rec::SetKeyDown(plat::kKeyPause, true);
            break;
        case Source::kPadStart:
            rec::SetPadMenuButtons(plat::kMenuStart);
            break;
        case Source::kFocus:
            rec::LoseFocus();
            break;
        case Source::kPadBack:
            rec::SetPadMenuButtons(plat::kMenuBack);
            break;
        case Source::kNone:
            break;
    }
}

void AtFrame(int f) {
    if (f == 1) {
        settings::VarSet(slot::gameState, settings::StateWaves);
        entity::SetGame(attr::hp, 6400);
    }
    states.push_back(StateHash());
    if (f == kPauseAt + 1 && pausedCalls > 0) {
        resumedAt = pausedCalls;
        rec::SetKeyDown(plat::kKeyP, false);
        rec::SetKeyDown(plat::kKeyPause, false);
        rec::SetPadMenuButtons(0);
    }
    if (f == kPauseAt && current.source != Source::kNone) {
        AskForPause();
        pausedCalls = 0;
    }
}

// The player's hands while the game is paused, by the window's message rounds (a frame may
// have several: the clock's pacing handles messages while it waits).
void InThePause(long) {
    if (pausedCalls < 0 || resumedAt > 0) return;
    const long t = ++pausedCalls;
    if (t == 100) {
        // Let go of whatever asked for the pause.
        rec::SetKeyDown(plat::kKeyP, false);
        rec::SetKeyDown(plat::kKeyPause, false);
        rec::SetPadMenuButtons(0);
    }
    const bool boxFromPause = current.source != Source::kPadBack;
    if (current.inside != Inside::kResume && boxFromPause) {
        if (t == 200) rec::SetKeyDown(plat::kKeyEscape, true);
        if (t == 300) rec::SetKeyDown(plat::kKeyEscape, false);
    }
    if (current.inside == Inside::kQuitBoxNon && t == 400)
        rec::SetPadState(plat::kInputKeyAndPad1, 0x04);
    if (current.inside != Inside::kResume && t == 500) rec::SetKeyDown(plat::kKeyReturn, true);
    if (current.inside != Inside::kResume && t == 600) {
        rec::SetKeyDown(plat::kKeyReturn, false);
        rec::SetPadState(plat::kInputKeyAndPad1, 0);
    }
    // Resumed by the key that paused, or by P.
    if (t == 700 && current.source != Source::kPadBack) {
        if (current.source == Source::kPadStart) {
            rec::SetPadMenuButtons(plat::kMenuStart);
        } else {
            rec::SetKeyDown(current.source == Source::kKeyPause ? plat::kKeyPause : plat::kKeyP,
                            true);
        }
    }
    if (t == 2000) rec::SetWindowClosed(true);  // never resumed: end rather than hang
}

// A signal caught while paused, as the tap of a recording program sees it: it is asked in the
// pause's frames, which the game's own hooks never see.
long signalAt = 0;  // pausedCalls at which it comes; 0 never
bool SignalCaught() {
    return signalAt > 0 && pausedCalls >= signalAt;
}

class PauseTest : public ::testing::Test {
  protected:
    // One whole run; the state of every frame, then the random stream's next draws.
    std::vector<uint64_t> Run(const Case& c, int* result) {
        rec::Reset();
        mathx::SeedRandom(0);  // the defaults draw the save file's id from the stream
        settings::ResetVarsToDefaults();
        app::RegisterRoutines();
        entity::ResetEntities();
        app::ResetFramePacing();
        frames::Begin();
        app::SetFrameTap({frames::BeforeInput, frames::AfterFrame, nullptr, SignalCaught});
        current = c;
        states.clear();
        pausedCalls = -1;
        resumedAt = 0;
        frames::Script& s = frames::script;
        s.atFrame = AtFrame;
        s.endAfter = kFrames;
        for (int f = 1; f <= kFrames; ++f)
            s.pad[f] = 0x10 | (f % 40 < 20 ? 0x04 : 0x02) | (f % 50 < 10 ? 0x300 : 0);
        rec::SetMessageHook(InThePause);
        *result = app::PlayRun();
        rec::SetMessageHook(nullptr);
        frames::End();
        signalAt = 0;
        states.push_back(static_cast<uint64_t>(s.frame));
        for (int i = 0; i < 4; ++i)
            states.push_back(static_cast<uint64_t>(mathx::Random(1 << 30)));
        return states;
    }
};

TEST_F(PauseTest, APausedRunGoesOnAsTheSameRunWithoutThePause) {
    int result = 0;
    const std::vector<uint64_t> plain = Run({"no pause", Source::kNone, Inside::kResume}, &result);
    ASSERT_EQ(result, -1);
    ASSERT_EQ(plain.size(), static_cast<size_t>(kFrames + 5));
    const Case cases[] = {
        {"P", Source::kKeyP, Inside::kResume},
        {"Pause", Source::kKeyPause, Inside::kResume},
        {"a pad's Start", Source::kPadStart, Inside::kResume},
        {"focus lost, P resumes", Source::kFocus, Inside::kResume},
        {"the quit box from the pause, NON", Source::kKeyP, Inside::kQuitBoxNon},
        {"a pad's Back opens the quit box, NON", Source::kPadBack, Inside::kQuitBoxNon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint64_t> paused = Run(c, &result);
        EXPECT_EQ(result, -1);
        EXPECT_GE(resumedAt, c.source == Source::kPadBack ? 500 : 700)
            << "the game never stood still";
        EXPECT_LT(resumedAt, 2000) << "the game never went on";
        ASSERT_EQ(paused.size(), plain.size());
        for (size_t i = 0; i < plain.size(); ++i)
            ASSERT_EQ(paused[i], plain[i]) << "parts at " << i;
    }
}

TEST_F(PauseTest, YesInTheQuitBoxFromThePauseEndsTheProgram) {
    for (Source source : {Source::kKeyP, Source::kPadBack}) {
        int result = 0;
        Run({"yes", source, Inside::kQuitBoxYes}, &result);
        EXPECT_EQ(result, -1);
        EXPECT_LT(pausedCalls, 2000) << "the box did not end the program";
        EXPECT_EQ(frames::script.frame, kPauseAt);
    }
}

TEST_F(PauseTest, ASignalInThePauseEndsTheProgramThere) {
    // In the pause itself, and in the quit box opened from it (Escape from t = 200 on).
    for (long at : {50L, 250L}) {
        SCOPED_TRACE(at);
        int result = 0;
        signalAt = at;
        Run({"signal", Source::kKeyP, Inside::kQuitBoxNon}, &result);
        EXPECT_EQ(result, -1);
        EXPECT_LT(pausedCalls, at + 100) << "the signal waited for the pause to end";
        EXPECT_EQ(resumedAt, 0);
        EXPECT_EQ(frames::script.frame, kPauseAt);
    }
}

}  // namespace
