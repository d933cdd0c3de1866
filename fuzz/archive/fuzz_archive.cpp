// SPDX-License-Identifier: MIT
// Any bytes as an archive: the reader must fail cleanly or return the member, within its cap.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    // A small cap keeps each run quick; the reader's own cap works the same way.
    constexpr size_t kCap = 1 << 20;
    for (const char* name : {"a.bin", "sub/b.bin"}) {
        if (plat::archive::ReadMemberFromMemory(data, size, name, "12345678", &out, kCap) &&
            out.size() > kCap)
            __builtin_trap();
    }
    return 0;
}
