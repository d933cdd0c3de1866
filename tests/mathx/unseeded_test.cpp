// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "mathx/random.h"
#include "mt19937_reference.h"

namespace {

// Holds only if nothing in this process has called SeedRandom before; 700 draws pass the 624-word
// state into a second refill.
TEST(UnseededRandom, StartsAsIfSeededWith4357) {
    reference::Mt19937 expected(4357);
    for (int i = 0; i < 700; ++i) {
        const uint32_t u = expected.Next();
        ASSERT_EQ(mathx::Random(0x7FFFFFFF), reference::Scale(u, 0x7FFFFFFF)) << "draw " << i;
    }
}

}  // namespace
