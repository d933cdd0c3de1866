// SPDX-License-Identifier: MIT
#include "mt19937_reference.h"

namespace reference {

Mt19937::Mt19937(uint32_t seed) {
    for (int i = 0; i < 624; i++) {
        mt_[i] = seed & 0xffff0000u;
        seed = 69069u * seed + 1u;
        mt_[i] |= (seed & 0xffff0000u) >> 16;
        seed = 69069u * seed + 1u;
    }
    // Marks every word as used, so the first Next() refills the state before it returns anything.
    mti_ = 624;
}

uint32_t Mt19937::Next() {
    static const uint32_t mag01[2] = {0x0u, 0x9908b0dfu};
    uint32_t y;
    if (mti_ >= 624) {
        int kk;
        for (kk = 0; kk < 624 - 397; kk++) {
            y = (mt_[kk] & 0x80000000u) | (mt_[kk + 1] & 0x7fffffffu);
            mt_[kk] = mt_[kk + 397] ^ (y >> 1) ^ mag01[y & 0x1];
        }
        // The refill works in place. From word 227 on, kk + 397 would pass the end, so the index
        // wraps to kk - 227, a word already renewed in this pass.
        for (; kk < 623; kk++) {
            y = (mt_[kk] & 0x80000000u) | (mt_[kk + 1] & 0x7fffffffu);
            mt_[kk] = mt_[kk + (397 - 624)] ^ (y >> 1) ^ mag01[y & 0x1];
        }
        y = (mt_[623] & 0x80000000u) | (mt_[0] & 0x7fffffffu);
        mt_[623] = mt_[396] ^ (y >> 1) ^ mag01[y & 0x1];
        mti_ = 0;
    }
    y = mt_[mti_++];
    // Tempering changes only the returned copy; the stored word stays as it is for the next
    // refill.
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

}  // namespace reference
