// SPDX-License-Identifier: MIT
// A whole game on the recording platform: fuzzed bytes as "skyvorden.sav" and then as the keys
// and pads held, step by step, through the program's own main loop (start-up, the splash, the
// title, the configuration screen, the waves, the quit box, the ends of a game and the next
// run). Whatever the save holds and whatever is pressed, the program ends when the input does,
// the engine's tables stay sound, and the save file it leaves loads back.
//
// The bytes: the save file's length (one byte, 255 for a whole file of 256), then its bytes,
// then steps of six bytes:
// frames to hold (1 to 64), the keyboard-and-pad-1 word (four bytes, the joypad bit layout) and
// a byte whose bits hold Escape and Return.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame_tap.h"
#include "app/headless/table_check.h"
#include "app/startup.h"
#include "platform/input.h"
#include "platform/recording.h"
#include "settings/game_state.h"
#include "settings/savefile.h"
#include "settings/varstore.h"

namespace rec = plat::recording;

namespace {

// A few minutes of play at most, so that one input stays quick.
constexpr int64_t kMaxFrames = 6000;

struct Step {
    int64_t end;  // the first frame after it
    uint32_t pad;
    bool escape;
    bool enter;
};

std::vector<Step> steps;
int64_t frame;
int64_t lastFrame;

void BeforeInput() {
    ++frame;
    Step held{};
    for (const Step& s : steps) {
        if (frame < s.end) {
            held = s;
            break;
        }
    }
    rec::SetPadState(plat::kInputKeyAndPad1, held.pad);
    rec::SetKeyDown(plat::kKeyEscape, held.escape);
    rec::SetKeyDown(plat::kKeyReturn, held.enter);
}

bool AfterFrame() {
    // What the platform was asked for in this frame is of no more use; kept, it would grow.
    rec::ClearCalls();
    // Every 64th frame and the last: a check of every table costs some thirty frames' time.
    std::string unsound;
    if ((frame % 64 == 0 || frame >= lastFrame) && !headless::CheckTables(&unsound)) std::abort();
    const int32_t state = settings::VarGet(settings::slot::gameState);
    if (state != 0 && state != settings::StateTitle && state != settings::StateConfig &&
        state != settings::StateWaves && state != settings::StateGameOver &&
        state != settings::StateEnding)
        std::abort();
    return frame >= lastFrame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return -1;
    const size_t asked = data[0] == 0xFF ? 256 : data[0];
    const size_t saveSize = asked < size - 1 ? asked : size - 1;
    rec::Reset();
    rec::SetImageFile("dat\\splash.dat", 256, 256);
    rec::SetImageFile("dat\\svdat\\sv10000.png", 512, 512);
    rec::SetDirectory("userdata");
    rec::SetPlainFile("skyvorden.sav", data + 1, saveSize);
    for (uint32_t& w : settings::VarStore)
        w = 0;

    steps.clear();
    int64_t end = 1;
    for (size_t at = 1 + saveSize; at + 6 <= size && end <= kMaxFrames; at += 6) {
        Step s{};
        end += 1 + data[at] % 64;
        s.end = end;
        std::memcpy(&s.pad, data + at + 1, 4);
        s.escape = (data[at + 5] & 1) != 0;
        s.enter = (data[at + 5] & 2) != 0;
        steps.push_back(s);
    }
    frame = 0;
    lastFrame = end - 1 < 1 ? 1 : end - 1;
    app::SetFrameTap({BeforeInput, AfterFrame});
    if (app::ProgramMain() != 0) std::abort();
    app::SetFrameTap({nullptr, nullptr});
    if (frame > lastFrame) std::abort();

    // The save file the game leaves (or the one it could not read, left alone) loads back.
    const uint8_t* saved = nullptr;
    const long savedSize = rec::GetPlainFile("skyvorden.sav", &saved);
    if (savedSize != 256 && savedSize != static_cast<long>(saveSize)) std::abort();
    if (settings::LoadSaveFile() != 256) std::abort();
    if (settings::VarGet(settings::slot::formatWord) != 1025) std::abort();
    return 0;
}
