// SPDX-License-Identifier: MIT
// The headless runner's input script: one step a line, "COUNT KEYS", KEYS held for COUNT frames.
// KEYS is "-" for nothing, or names joined by "+" (case-insensitive): the keyboard's up down left
// right z x c a s d q w space escape return, and padN:up, padN:down, padN:left, padN:right,
// padN:bK for pads 1-4 and buttons 1-28. "#" starts a comment. After the last step nothing is
// held.
//
// Tool code: it runs before the game starts and may allocate as it likes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

struct Held {
    uint32_t keys = 0;      // plat::headless::Key bits
    uint32_t pads[4] = {};  // joypad bits of pads 1..4
    bool operator==(const Held&) const = default;
};

struct Step {
    int64_t frames;
    Held held;
    int64_t end;  // the first frame after this step, counted over the whole script
};

struct Script {
    std::vector<Step> steps;
    // What is held in frame `frame` (1 is the first frame of the runs). Looked up by halving,
    // as the runner asks every frame and a recorded script may run to many thousand steps.
    Held At(int64_t frame) const;
};

// The whole of a script's file, or false with the one line that says why not (it cannot be read,
// it is a folder, or it is larger than any script a person or a recording writes: 64 MiB, so
// that an endless one like /dev/zero is refused before it fills the memory).
bool ReadScriptFile(const std::string& path, std::string* text, std::string* error);

// false with a message naming the line when the text is not a script. Steps of no frames are
// left out and equal steps in a row are joined, so a script takes memory by its changes of keys.
bool ParseScript(const std::string& text, Script* script, std::string* error);

// The step of the next line that holds one, from *pos (moved past it; *line counts the lines
// read): false at the end of the text, or with a message when a line is not a step.
bool NextStep(std::string_view text, size_t* pos, int64_t* line, Step* step, std::string* error);

// A checked script read step by step as the frames go, for the runner: its memory is the text's
// and no more, however many steps the text holds.
class ScriptCursor {
  public:
    explicit ScriptCursor(std::string text = {});
    // What is held in frame `frame`; frames are asked for in rising order.
    Held At(int64_t frame);

  private:
    std::string text_;
    size_t pos_ = 0;
    int64_t line_ = 0;
    int64_t end_ = 1;  // the first frame after the step read last
    Held held_;
};

// The KEYS of a step: "-", or the names of everything held joined by "+", keys before pads.
std::string KeysText(const Held& held);

// Writes a session frame by frame as a script, one step per run of equal frames, so that
// ParseScript gives back what was held in every frame.
class ScriptWriter {
  public:
    explicit ScriptWriter(std::FILE* out) : out_(out) {}
    // A step is written and flushed as soon as the frame after it holds something else, and a
    // long one in pieces of a second's frames (at the window's 60 a second), which read back as
    // the same frames: a program killed at any moment leaves all but its last second. Pieces
    // go by frames, not the clock, so the same frames always give the same text.
    static constexpr int64_t kPieceFrames = 60;
    void Frame(const Held& held);
    // Writes the frames of the step still open as a step of their own, and flushes.
    void Flush();
    // Writes the step still open, then `ending` (how the session ended, when not empty) as a
    // comment line. false when any write failed.
    bool Finish(const char* ending = nullptr);
    int64_t Frames() const { return total_; }

  private:
    void WriteStep();

    std::FILE* out_;
    Held held_;
    int64_t frames_ = 0;
    int64_t total_ = 0;  // frames written or open
    bool failed_ = false;
};

}  // namespace headless
