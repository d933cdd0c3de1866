// SPDX-License-Identifier: MIT
// The recording's round trip: any keys and pads held frame by frame, written by the script
// writer as a recording is (pieces of long holds, the ending line), read back by the script
// reader and by the runner's cursor, give the same keys in every frame and nothing after.
//
// The bytes: steps of nine bytes: frames to hold (1 to 256, the first byte plus one), the
// keys (two bytes, the 15 keyboard bits) and the pad word (four bytes) of a pad the ninth and
// eighth bytes choose; a step's other pads carry over from the step before.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/headless/script.h"

namespace {

constexpr uint32_t kKeyBits = (1u << 15) - 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<headless::Held> frames;
    headless::Held held;
    for (size_t at = 0; at + 9 <= size && frames.size() < 200000; at += 9) {
        const int count = 1 + data[at];
        uint16_t keys = 0;
        std::memcpy(&keys, data + at + 1, 2);
        held.keys = keys & kKeyBits;
        uint32_t pad = 0;
        std::memcpy(&pad, data + at + 3, 4);
        held.pads[data[at + 7] % 4] = pad;
        if (data[at + 8] & 1) held.pads[(data[at + 7] + 1) % 4] = 0;
        for (int i = 0; i < count; ++i)
            frames.push_back(held);
    }

    char* buffer = nullptr;
    size_t length = 0;
    std::FILE* out = open_memstream(&buffer, &length);
    if (out == nullptr) std::abort();
    {
        headless::ScriptWriter writer(out);
        for (const headless::Held& h : frames)
            writer.Frame(h);
        if (writer.Frames() != static_cast<int64_t>(frames.size())) std::abort();
        if (!writer.Finish("the end of the input")) std::abort();
    }
    std::fclose(out);
    const std::string text(buffer, length);
    std::free(buffer);

    headless::Script script;
    std::string error;
    if (!headless::ParseScript(text, &script, &error)) std::abort();
    headless::ScriptCursor cursor(text);
    for (size_t f = 0; f < frames.size(); ++f) {
        const auto frame = static_cast<int64_t>(f + 1);
        if (!(script.At(frame) == frames[f])) std::abort();
        if (!(cursor.At(frame) == frames[f])) std::abort();
    }
    const auto after = static_cast<int64_t>(frames.size() + 1);
    if (!(script.At(after) == headless::Held{}) || !(cursor.At(after) == headless::Held{}))
        std::abort();
    // Equal frames in a row are one step once read, however the writer cut them.
    for (size_t i = 1; i < script.steps.size(); ++i) {
        if (script.steps[i].held == script.steps[i - 1].held) std::abort();
    }
    return 0;
}
