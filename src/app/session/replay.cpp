// SPDX-License-Identifier: MIT
#include "app/session/replay.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

#include "app/pacing.h"
#include "platform/input.h"
#include "settings/savefile.h"
#include "settings/varstore.h"

namespace app::session {
namespace {

constexpr const char* kHead = "# skyvorden recording ";
constexpr int kVersion = 1;
constexpr int kFirstKeySlot = settings::slot::keyShot;
constexpr int kKeySlots = 9;  // 5..13
constexpr int kFastForward = 4;
constexpr int kLingerFrames = 120;  // the last picture stays two seconds
constexpr int kKeySpace = 57;

Notes played;
size_t nextSeed = 0;
// Both sides may be on at once: a replay recorded again.
settings::SaveWriteTap saveTap;

std::FILE* notesOut = nullptr;
int64_t notedFrames = 0;

void NoteSeed(uint32_t seed) {
    if (notesOut == nullptr) return;
    std::fprintf(notesOut, "# seed %lld %" PRIu32 "\n", static_cast<long long>(notedFrames), seed);
}

bool NextSeed(uint32_t* seed) {
    if (nextSeed >= played.seeds.size()) return false;
    *seed = played.seeds[nextSeed++];
    return true;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

struct Replay {
    headless::Script script;
    int64_t frame = 0;
    int64_t last = 0;  // the recording's last frame
};
Replay replay;

}  // namespace

bool ReadNotes(const std::string& text, Notes* notes, std::string* error) {
    int number = 0;
    bool head = false;
    // Line by line over the text itself: only the comment lines are copied, so a script of
    // 64 MiB costs neither a second copy nor a string per line.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const size_t start = at;
        at = end + 1;
        ++number;
        if (text[start] != '#') continue;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = "line " + std::to_string(number) + ": ";
        std::istringstream words(line.substr(1));
        std::string word;
        words >> word;
        if (StartsWith(line, kHead)) {
            std::string kind;
            int version = 0;
            words >> kind >> version;
            if (!words || version != kVersion) {
                *error = where + "a recording of another kind or version";
                return false;
            }
            head = true;
        } else if (head && word == "keys") {
            for (int i = 0; i < kKeySlots; ++i) {
                uint32_t v = 0;
                words >> std::hex >> v;
                notes->keySlots[i] = static_cast<int32_t>(v);
            }
            if (!words) {
                *error = where + "a damaged key assignment";
                return false;
            }
            notes->keys = true;
        } else if (head && word == "seed") {
            int64_t frame = 0;
            uint32_t seed = 0;
            words >> frame >> seed;
            if (!words || frame < 0) {
                *error = where + "a damaged seed";
                return false;
            }
            notes->seeds.push_back(seed);
        }
    }
    return true;
}

void PlayNotes(const Notes& notes, bool writeFile) {
    played = notes;
    nextSeed = 0;
    saveTap.seedFor = NextSeed;
    saveTap.writeFile = writeFile;
    settings::SetSaveWriteTap(saveTap);
}

void TakeNotedKeys() {
    if (!played.keys) return;
    for (int i = 0; i < kKeySlots; ++i)
        settings::VarSet(kFirstKeySlot + i, played.keySlots[i]);
}

void StartNotes(std::FILE* out) {
    notesOut = out;
    notedFrames = 0;
    std::fprintf(out, "%s%d\n", kHead, kVersion);
    saveTap.seeded = NoteSeed;
    settings::SetSaveWriteTap(saveTap);
}

void NoteFrame() {
    if (notesOut == nullptr || ++notedFrames != 1) return;
    std::fputs("# keys", notesOut);
    for (int i = 0; i < kKeySlots; ++i)
        std::fprintf(notesOut, " %" PRIx32,
                     static_cast<uint32_t>(settings::VarGet(kFirstKeySlot + i)));
    std::fputc('\n', notesOut);
}

void StopNotes() {
    notesOut = nullptr;
    saveTap.seeded = nullptr;
    settings::SetSaveWriteTap(saveTap);
}

bool LoadReplay(const std::string& path, std::string* error) {
    std::string text;
    if (!headless::ReadScriptFile(path, &text, error)) return false;
    Notes notes;
    std::string why;
    if (!headless::ParseScript(text, &replay.script, &why) || !ReadNotes(text, &notes, &why)) {
        *error = path + " is not a recording the game can play: " + why;
        return false;
    }
    if (replay.script.steps.empty()) {
        *error = path + " is not a recording the game can play: it holds no frames";
        return false;
    }
    replay.last = replay.script.steps.back().end - 1;
    replay.frame = 0;
    PlayNotes(notes, false);
    return true;
}

void BeforeReplayInput() {
    ++replay.frame;
    if (replay.frame == 1) TakeNotedKeys();
    const headless::Held held = replay.script.At(replay.frame);
    plat::SetReplayedInput(true, held.keys, held.pads);
    SetFastForward(plat::PlayerKeyDown(kKeySpace) ? kFastForward : 1);
}

bool ReplayEnds() {
    return plat::PlayerKeyDown(plat::kKeyEscape) || replay.frame >= replay.last + kLingerFrames;
}

int64_t ReplayFrame() {
    return replay.frame;
}

}  // namespace app::session
