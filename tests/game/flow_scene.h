// SPDX-License-Identifier: MIT
// A run of the game flow on the recording platform, frame by frame as the frame loop runs it:
// every sound loaded under its number, the state machine alone in the update pass (so the draw
// queue holds only what the game flow queued), and the input given as raw pad words of the
// first pad, which the default assignment maps 1:1 onto the input word's low bits.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "behaviour/attributes.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "entity/update.h"
#include "game/run.h"
#include "gfx/draw_queue.h"
#include "input/input.h"
#include "platform/input.h"
#include "platform/recording.h"
#include "settings/game_state.h"
#include "settings/varstore.h"
#include "sound/sound.h"

namespace flow_test {

namespace rec = plat::recording;

// Raw pad bits with the default assignment.
constexpr uint32_t kNone = 0;
constexpr uint32_t kDown = 0x01;
constexpr uint32_t kLeft = 0x02;
constexpr uint32_t kRight = 0x04;
constexpr uint32_t kUp = 0x08;
constexpr uint32_t kShot = 0x10;      // button 1
constexpr uint32_t kButton2 = 0x20;   // no game bit by default
constexpr uint32_t kButton5 = 0x100;  // beamer left
constexpr uint32_t kButton6 = 0x200;  // beamer right

// One command of the queue, in the words the tests compare.
struct Pushed {
    int32_t kind;
    int layer;
    int32_t x, y, x2, y2;
    int32_t what;  // text: the UI text index; number: the value; images: the image word
    uint32_t colour;
};

class FlowScene : public ::testing::Test {
  protected:
    void SetUp() override {
        // Room for any frame's sounds, so that a frame's bookkeeping here never allocates.
        effects.reserve(64);
        tracks.reserve(8);
        rec::Reset();
        settings::ResetVarsToDefaults();
        const uint8_t bytes[4] = {1, 2, 3, 4};
        char path[32];
        for (int i = 0; i < sound::kEffectCount; ++i) {
            std::snprintf(path, sizeof path, "dat\\svdat\\se%02d.wav", i);
            rec::SetGameFile(path, bytes, sizeof bytes);
        }
        for (int i = 0; i < sound::kTrackCount; ++i) {
            std::snprintf(path, sizeof path, "dat\\svdat\\bgm%02d.ogg", i);
            rec::SetGameFile(path, bytes, sizeof bytes);
        }
        sound::LoadSounds([] {});
        for (int i = 0; i < rec::CallCount(); ++i) {
            const rec::Call& c = rec::GetCall(i);
            if (c.op != rec::Op::LoadSound) continue;
            int n = 0;
            if (std::sscanf(c.text, "dat\\svdat\\se%02d.wav", &n) == 1) effectHandle[n] = c.result;
            if (std::sscanf(c.text, "dat\\svdat\\bgm%02d.ogg", &n) == 1) trackHandle[n] = c.result;
        }

        entity::ResetEntities();
        entity::ClearRoutines();
        entity::SetGameStateRoutine(game::UpdateGameState);
        input::ResetInput();
        gfx::ResetDrawQueue();
        game = game::StartRun();
        ASSERT_GT(game, 0);
    }

    // One frame with `raw` held: input, the update pass (the state machine after it), actions,
    // then the sound update. What it played and wrote is kept for the test.
    void Frame(uint32_t raw = kNone) {
        rec::SetPadState(plat::kInputKeyAndPad1, raw);
        gfx::ResetDrawQueue();
        input::SampleInput();
        rec::ClearCalls();
        entity::UpdateEntities();
        entity::RunActions();
        effects.clear();
        tracks.clear();
        saves = 0;
        for (int i = 0; i < rec::CallCount(); ++i) {
            const rec::Call& c = rec::GetCall(i);
            if (c.op == rec::Op::WritePlainFileAtomic) ++saves;
            if (c.op != rec::Op::PlaySound) continue;
            for (int n = 0; n < sound::kEffectCount; ++n)
                if (effectHandle[n] == c.arg[0]) effects.push_back(n);
            for (int n = 0; n < sound::kTrackCount; ++n)
                if (trackHandle[n] == c.arg[0]) tracks.push_back(n);
        }
        sound::UpdateSound();
    }
    void Frames(int count, uint32_t raw = kNone) {
        for (int i = 0; i < count; ++i)
            Frame(raw);
    }
    // Quiet frames until the state timer reads t - 1, so that the next Frame is seen at t.
    void RunUntilBefore(int32_t t) {
        while (State(attr::age) < t - 1)
            Frame();
        ASSERT_EQ(State(attr::age), t - 1);
    }

    int32_t State(int a) const { return entity::Get(a, game); }
    int32_t GameState() const { return settings::VarGet(slot::gameState); }
    // Puts the game in a state as the waves leave it: the state timer at 0.
    void Enter(int32_t state) {
        settings::VarSet(slot::gameState, state);
        entity::Set(attr::age, game, 0);
    }

    bool Played(int effect) const {
        for (int n : effects)
            if (n == effect) return true;
        return false;
    }
    int PlayCount(int effect) const {
        int count = 0;
        for (int n : effects)
            count += n == effect;
        return count;
    }
    // The level the track is heard at, 0..100.
    int TrackLevel(int track) const { return rec::GetSoundVolume(trackHandle[track]) / 100; }

    static std::vector<Pushed> Queue() {
        std::vector<Pushed> out;
        for (int i = gfx::kFirstCommand; i < gfx::kFirstCommand + gfx::DrawCommandCount(); ++i) {
            const gfx::DrawCommand& c = gfx::drawQueue[i];
            int head = i;
            while (head >= gfx::kFirstCommand)
                head = gfx::drawQueue[head].prev;
            int32_t what = c.imageWord;
            if (c.kind == gfx::kCmdText) what = c.imageWord - 1;
            if (c.kind == gfx::kCmdNumber) what = c.value;
            out.push_back({c.kind, head / 2, c.x, c.y, c.x2, c.y2, what,
                           static_cast<uint32_t>(c.colourWord)});
        }
        return out;
    }
    // The queued texts showing UI text `index`.
    static std::vector<Pushed> Texts(int index) {
        std::vector<Pushed> out;
        for (const Pushed& p : Queue())
            if (p.kind == gfx::kCmdText && p.what == index) out.push_back(p);
        return out;
    }
    static std::vector<Pushed> OfKind(int32_t kind) {
        std::vector<Pushed> out;
        for (const Pushed& p : Queue())
            if (p.kind == kind) out.push_back(p);
        return out;
    }

    int game = 0;
    int64_t effectHandle[sound::kEffectCount] = {};
    int64_t trackHandle[sound::kTrackCount] = {};
    std::vector<int> effects;  // started in the last frame, in order
    std::vector<int> tracks;
    int saves = 0;  // save-file writes in the last frame
};

}  // namespace flow_test
