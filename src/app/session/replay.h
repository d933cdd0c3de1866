// SPDX-License-Identifier: MIT
// What a recording carries beside the keys of each frame, and playing one back. A run does not
// follow from its keys alone: the button assignment it started with turns them into the game's
// input, and each save write (leaving the configuration screen) reseeds the random stream from
// the clock. A recording notes both in comment lines, which the runner's script reader skips:
//
//   # skyvorden recording 1
//   # keys 10 100 200 80 40000000 40000000 40000000 40000000 40000000
//   # seed 2417 123456789
//
// the key slots 5..13 in hex as the first frame found them, and each save write's frame and
// seed in order. A script without them (one written by hand) plays on the default assignment.
//
// Tool code: it may allocate as it likes; the game does not depend on it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/headless/script.h"

namespace app::session {

struct Notes {
    bool keys = false;  // a keys line was there
    int32_t keySlots[9] = {};
    std::vector<uint32_t> seeds;
};

// The notes of a recording's text; false with one plain line when a note is damaged, or when
// the text says it is a recording of another kind.
bool ReadNotes(const std::string& text, Notes* notes, std::string* error);

// From now on the save writes take the noted seeds in order; writeFile false: and write no
// file. The noted keys are given to the store by TakeNotedKeys, before the first sample.
void PlayNotes(const Notes& notes, bool writeFile);
void TakeNotedKeys();

// The recording's side: the first line now, then a seed line for every save write; NoteFrame
// after each input sample writes the keys line at the first.
void StartNotes(std::FILE* out);
void NoteFrame();
void StopNotes();

// A recording played in the window. Load: the file, or false with one plain line.
bool LoadReplay(const std::string& path, std::string* error);
// The frame tap's parts: the recorded input of the next frame (fast-forwarded while the player
// holds Space), and whether to end after this one (Escape, or two seconds past the end).
void BeforeReplayInput();
bool ReplayEnds();
int64_t ReplayFrame();

}  // namespace app::session
