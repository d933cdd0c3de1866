// SPDX-License-Identifier: MIT
// Drives the real frame loop frame by frame through the frame tap: what is held in each frame,
// what the test does at the start of a frame, and what the platform saw of each frame.
#pragma once

#include <cstdint>

#include "app/frame_tap.h"
#include "platform/input.h"
#include "platform/recording.h"

namespace frames {

constexpr int kMaxFrames = 512;

// What the platform saw between the end of one frame and the end of the next.
struct Seen {
    bool rendered;  // the render pass sets one clip rectangle per layer
    bool flipped;
    bool boxDrawn;  // the quit box's question
    int saves;      // screenshots written
    int sounds;     // sounds started
};

struct Script {
    // Pad bits (keyboard and first pad) and keys held in frame f (1-based).
    uint32_t pad[kMaxFrames + 1];
    bool escape[kMaxFrames + 1];
    bool enter[kMaxFrames + 1];
    // Called at the start of frame f, before its input is sampled.
    void (*atFrame)(int f);
    // The program is ended after this frame; 0 never.
    int endAfter;

    // Filled in as the frames run.
    int frame;  // frames begun (input samples)
    int ended;  // frames ended
    Seen seen[kMaxFrames + 1];
};

inline Script script;

inline void BeforeInput() {
    namespace rec = plat::recording;
    int f = ++script.frame;
    if (f > kMaxFrames) return;
    rec::SetPadState(plat::kInputKeyAndPad1, script.pad[f]);
    rec::SetKeyDown(plat::kKeyEscape, script.escape[f]);
    rec::SetKeyDown(plat::kKeyReturn, script.enter[f]);
    if (script.atFrame != nullptr) script.atFrame(f);
}

inline bool AfterFrame() {
    namespace rec = plat::recording;
    using rec::Op;
    int f = script.frame;
    script.ended = f;
    if (f <= kMaxFrames) {
        Seen& s = script.seen[f];
        s.rendered = rec::CountCalls(Op::SetDrawArea) > 0;
        s.flipped = rec::CountCalls(Op::Flip) > 0;
        s.boxDrawn = rec::CountCalls(Op::DrawString) > 0;
        s.saves = rec::CountCalls(Op::SaveScreenBmp);
        s.sounds = rec::CountCalls(Op::PlaySound);
    }
    rec::ClearCalls();
    return (script.endAfter > 0 && f >= script.endAfter) || f >= kMaxFrames;
}

// A fresh script with the tap installed.
inline void Begin() {
    script = Script{};
    app::SetFrameTap({BeforeInput, AfterFrame});
}

inline void End() {
    app::SetFrameTap({nullptr, nullptr});
}

}  // namespace frames
