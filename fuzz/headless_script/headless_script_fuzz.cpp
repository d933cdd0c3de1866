// SPDX-License-Identifier: MIT
// Any bytes given as a script either read as steps or are refused with a message of one plain
// line; a script that reads holds only keys that exist, and nothing once its steps are over.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    headless::Script script;
    std::string error;
    if (!headless::ParseScript(text, &script, &error)) {
        if (error.empty()) std::abort();
        // One plain line: whatever the script holds, nothing but printable ASCII.
        for (char c : error) {
            if (c < 0x20 || c >= 0x7F) std::abort();
        }
        return 0;
    }
    int64_t total = 0;
    for (const headless::Step& s : script.steps) {
        if (s.frames < 0) std::abort();
        if (s.held.keys >> 15) std::abort();  // 15 keyboard keys
        total += s.frames;
    }
    // Past the last step nothing is held.
    headless::Held after = script.At(total + 1);
    if (!(after == headless::Held{})) std::abort();
    return 0;
}
