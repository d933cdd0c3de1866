// SPDX-License-Identifier: MIT
// The band the music is played by: a stereo loop buffer that wraps, the instruments that
// play notes into it, and the room and echo the loop is finished with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "music.h"

namespace assetgen::band {

constexpr double kRate = kMusicRate;

// Stereo loop buffer: everything written wraps around its end, so notes that ring past the
// last bar sound at the start, and the track joins itself without a seam.
class Loop {
  public:
    explicit Loop(size_t frames) : l_(frames), r_(frames) {}
    size_t Frames() const { return l_.size(); }
    void Add(size_t frame, double left, double right) {
        const size_t i = frame % l_.size();
        l_[i] += static_cast<float>(left);
        r_[i] += static_cast<float>(right);
    }
    std::vector<float> l_, r_;
};

// Where a note goes: its loop and its first frame.
struct Voice {
    Loop* out;
    size_t start;
};

// Each instrument plays one note into the loop; pan -1 is left, 1 right.
void Lead(Voice v, double seconds, int note, double vel, bool gentle, double pan);
void Pad(Voice v, double seconds, int note, double vel, double pan);
void Bass(Voice v, double seconds, int note, double vel);
void Pluck(Voice v, int note, double vel, double pan);
void Kick(Voice v, double vel);
void Snare(Voice v, double vel, uint32_t seed);
void Tom(Voice v, double hz, double vel, double pan);
void Hat(Voice v, double vel, double decay, uint32_t seed, double pan);
void Crash(Voice v, double vel, uint32_t seed);
// A noise sweep that swells over `seconds` into the next section.
void Riser(Voice v, double seconds, uint32_t seed);

// A small room (four damped combs into two all-passes, after Schroeder and Moorer) that gives
// the melody and the arpeggio some air. Run over the loop twice: the first pass fills the
// tails, so the room rings across the loop's end into its start as it would when looping.
void Room(const std::vector<float>& in, std::vector<float>& out, double wet);

// Feedback echo on a send, run over the loop three times so that its tail is as it would be
// after many repeats; the last pass is what plays.
void Echo(Loop& send, Loop& out, size_t delay, double feedback, double mix);

}  // namespace assetgen::band
