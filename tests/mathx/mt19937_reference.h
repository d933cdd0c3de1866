// SPDX-License-Identifier: MIT
// MT19937 written out afresh from its published description, with the 1998 seeding (the high
// halves of two steps of x -> 69069 x + 1 per state word), to check the game's generator against.
#pragma once

#include <cstdint>

namespace reference {

class Mt19937 {
  public:
    explicit Mt19937(uint32_t seed);
    uint32_t Next();  // tempered output

  private:
    uint32_t mt_[624];
    int mti_;
};

// What Random(max) must give for the output u: floor(u * (max + 1) / 2^32).
inline int32_t Scale(uint32_t u, int32_t max) {
    return static_cast<int32_t>((static_cast<uint64_t>(u) * (static_cast<uint64_t>(max) + 1)) >>
                                32);
}

}  // namespace reference
