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

// false with a message naming the line when the text is not a script.
bool ParseScript(const std::string& text, Script* script, std::string* error);

// The KEYS of a step: "-", or the names of everything held joined by "+", keys before pads.
std::string KeysText(const Held& held);

// Writes a session frame by frame as a script, one step per run of equal frames, so that
// ParseScript gives back what was held in every frame.
class ScriptWriter {
  public:
    explicit ScriptWriter(std::FILE* out) : out_(out) {}
    void Frame(const Held& held);
    // Writes the step still open. false when any write failed.
    bool Finish();

  private:
    void WriteStep();

    std::FILE* out_;
    Held held_;
    int64_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace headless
