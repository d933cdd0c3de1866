// SPDX-License-Identifier: MIT
#include "app/headless/script.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/headless.h"
#include "platform/input.h"

namespace headless {
namespace {

namespace ph = plat::headless;

struct KeyName {
    const char* name;
    uint32_t key;
};

constexpr KeyName kKeyNames[] = {
    {"up", ph::kKeyUp},       {"down", ph::kKeyDown},     {"left", ph::kKeyLeft},
    {"right", ph::kKeyRight}, {"z", ph::kKeyZ},           {"x", ph::kKeyX},
    {"c", ph::kKeyC},         {"a", ph::kKeyA},           {"s", ph::kKeyS},
    {"d", ph::kKeyD},         {"q", ph::kKeyQ},           {"w", ph::kKeyW},
    {"space", ph::kKeySpace}, {"escape", ph::kKeyEscape}, {"return", ph::kKeyReturn},
};

constexpr KeyName kPadNames[] = {
    {"up", plat::kPadUp},
    {"down", plat::kPadDown},
    {"left", plat::kPadLeft},
    {"right", plat::kPadRight},
};

constexpr int kPads = 4;
constexpr int kPadButtons = 28;

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A whole decimal number in [lo, hi], nothing else.
bool ParseNumber(const std::string& s, int64_t lo, int64_t hi, int64_t* out) {
    if (s.empty() || s.size() > 18) return false;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    int64_t v = std::strtoll(s.c_str(), nullptr, 10);
    if (v < lo || v > hi) return false;
    *out = v;
    return true;
}

bool AddPadName(const std::string& name, Held* held) {
    // "padN:what"
    if (name.size() < 6 || name.compare(0, 3, "pad") != 0 || name[4] != ':') return false;
    int64_t pad = 0;
    if (!ParseNumber(name.substr(3, 1), 1, kPads, &pad)) return false;
    std::string what = name.substr(5);
    for (const KeyName& k : kPadNames) {
        if (what == k.name) {
            held->pads[pad - 1] |= k.key;
            return true;
        }
    }
    int64_t button = 0;
    if (what.size() >= 2 && what[0] == 'b' &&
        ParseNumber(what.substr(1), 1, kPadButtons, &button)) {
        held->pads[pad - 1] |= plat::PadButton(static_cast<int>(button));
        return true;
    }
    return false;
}

bool AddName(const std::string& name, Held* held) {
    for (const KeyName& k : kKeyNames) {
        if (name == k.name) {
            held->keys |= k.key;
            return true;
        }
    }
    return AddPadName(name, held);
}

bool ParseKeys(const std::string& text, Held* held) {
    if (text == "-") return true;
    size_t start = 0;
    for (;;) {
        size_t plus = text.find('+', start);
        std::string name = text.substr(start, plus == std::string::npos ? plus : plus - start);
        if (!AddName(name, held)) return false;
        if (plus == std::string::npos) return true;
        start = plus + 1;
    }
}

// A line as it can be shown on a terminal: control and non-ASCII bytes as \xNN, cut short after
// kShownMax bytes, so a binary file given as a script cannot garble the one line of the message.
constexpr size_t kShownMax = 80;
std::string Shown(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size() && i < kShownMax; ++i) {
        auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c >= 0x7F || c == '\\' || c == '"') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (line.size() > kShownMax) out += "...";
    return out;
}

}  // namespace

Held Script::At(int64_t frame) const {
    if (frame < 1) return {};
    // The first step that ends after the frame; steps of no frames end where the one before did.
    auto it = std::upper_bound(steps.begin(), steps.end(), frame,
                               [](int64_t f, const Step& s) { return f < s.end; });
    return it == steps.end() ? Held{} : it->held;
}

std::string KeysText(const Held& held) {
    std::string text;
    auto add = [&text](const std::string& name) {
        if (!text.empty()) text += '+';
        text += name;
    };
    for (const KeyName& k : kKeyNames) {
        if (held.keys & k.key) add(k.name);
    }
    for (int pad = 0; pad < kPads; ++pad) {
        const std::string prefix = "pad" + std::to_string(pad + 1) + ":";
        uint32_t rest = held.pads[pad];
        for (const KeyName& k : kPadNames) {
            if (rest & k.key) add(prefix + k.name);
            rest &= ~k.key;
        }
        for (int b = 1; b <= kPadButtons; ++b) {
            if (rest & plat::PadButton(b)) add(prefix + "b" + std::to_string(b));
        }
    }
    return text.empty() ? "-" : text;
}

void ScriptWriter::Frame(const Held& held) {
    ++total_;
    if (frames_ > 0 && frames_ < kPieceFrames && held == held_) {
        ++frames_;
        return;
    }
    // A step is on the disk as soon as it ends, so a program killed now keeps it.
    if (frames_ > 0) Flush();
    held_ = held;
    frames_ = 1;
}

void ScriptWriter::Flush() {
    WriteStep();
    frames_ = 0;
    if (std::fflush(out_) != 0) failed_ = true;
}

bool ScriptWriter::Finish(const char* ending) {
    WriteStep();
    frames_ = 0;
    if (ending != nullptr && ending[0] != '\0' &&
        std::fprintf(out_, "# ended after frame %lld: %s\n", static_cast<long long>(total_),
                     ending) < 0) {
        failed_ = true;
    }
    if (std::fflush(out_) != 0) failed_ = true;
    return !failed_;
}

void ScriptWriter::WriteStep() {
    if (frames_ < 1) return;
    if (std::fprintf(out_, "%lld %s\n", static_cast<long long>(frames_), KeysText(held_).c_str()) <
        0) {
        failed_ = true;
    }
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The next word of a line from *at, moved past it; empty at the line's end.
std::string_view Word(std::string_view line, size_t* at) {
    while (*at < line.size() && IsBlank(line[*at]))
        ++*at;
    size_t start = *at;
    while (*at < line.size() && !IsBlank(line[*at]))
        ++*at;
    return line.substr(start, *at - start);
}

}  // namespace

// One line after another, without a stream or a copy per line: a 64 MiB script of blank lines
// must read in well under a second.
bool NextStep(std::string_view text, size_t* pos, int64_t* line, Step* step, std::string* error) {
    while (*pos < text.size()) {
        size_t end = text.find('\n', *pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view whole = text.substr(*pos, end - *pos);
        *pos = end + 1;
        ++*line;
        std::string_view body = whole.substr(0, whole.find('#'));
        size_t at = 0;
        std::string_view count = Word(body, &at);
        if (count.empty()) continue;  // blank or comment only
        std::string_view keys = Word(body, &at);
        *step = Step{};
        bool ok = ParseNumber(std::string(count), 0, int64_t{1} << 40, &step->frames) &&
                  !keys.empty() && Word(body, &at).empty() &&
                  ParseKeys(Lower(std::string(keys)), &step->held);
        if (!ok) {
            *error = "line " + std::to_string(*line) + ": expected \"COUNT KEYS\", got \"" +
                     Shown(std::string(body)) + "\"";
            return false;
        }
        return true;
    }
    return false;
}

bool ReadScriptFile(const std::string& path, std::string* text, std::string* error) {
    constexpr size_t kMaxScriptBytes = size_t{64} << 20;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        *error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        *error = "cannot read " + path + ": it is a folder";
        return false;
    }
    // Read in pieces rather than by the stated size: a pipe or a device states none.
    text->clear();
    char piece[1 << 16];
    size_t n = 0;
    while ((n = std::fread(piece, 1, sizeof piece, f)) > 0) {
        if (text->size() + n > kMaxScriptBytes) {
            std::fclose(f);
            *error = path + " is larger than a script may be (64 MiB)";
            return false;
        }
        text->append(piece, n);
    }
    bool failed = std::ferror(f) != 0;
    int saved = errno;
    std::fclose(f);
    if (failed) {
        *error = "cannot read " + path + ": " + std::strerror(saved);
        return false;
    }
    return true;
}

bool ParseScript(const std::string& text, Script* script, std::string* error) {
    script->steps.clear();
    error->clear();
    size_t pos = 0;
    int64_t line = 0;
    Step step;
    while (NextStep(text, &pos, &line, &step, error)) {
        // Steps of no frames hold nothing, and a run of equal steps is one: a recording's long
        // idles, or a script of a million one-frame steps, take one step's memory.
        if (step.frames == 0) continue;
        // Held at 2^62 frames, far past any run, so the sums cannot overflow.
        constexpr int64_t kFar = int64_t{1} << 62;
        if (!script->steps.empty() && script->steps.back().held == step.held) {
            Step& last = script->steps.back();
            last.frames = std::min(last.frames + step.frames, kFar);
            last.end = std::min(last.end + step.frames, kFar);
            continue;
        }
        int64_t start = script->steps.empty() ? 1 : script->steps.back().end;
        step.end = std::min(start + step.frames, kFar);
        script->steps.push_back(step);
    }
    return error->empty();
}

ScriptCursor::ScriptCursor(std::string text) : text_(std::move(text)) {}

Held ScriptCursor::At(int64_t frame) {
    std::string error;
    while (frame >= end_) {
        Step step;
        if (!NextStep(text_, &pos_, &line_, &step, &error)) return {};
        held_ = step.held;
        end_ = std::min(end_ + step.frames, int64_t{1} << 62);
    }
    return frame < 1 ? Held{} : held_;
}

}  // namespace headless
