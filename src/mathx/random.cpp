// SPDX-License-Identifier: MIT
#include "mathx/random.h"

namespace mathx {

namespace {

constexpr int n = 624;
constexpr int m = 397;
constexpr uint32_t matrixA = 0x9908B0DFu;
constexpr uint32_t upperMask = 0x80000000u;
constexpr uint32_t lowerMask = 0x7FFFFFFFu;

uint32_t state[n];
int index = n + 1;  // past n + 1: never seeded

void Twist() {
    for (int k = 0; k < n; ++k) {
        const uint32_t y = (state[k] & upperMask) | (state[(k + 1) % n] & lowerMask);
        state[k] = state[(k + m) % n] ^ (y >> 1) ^ ((y & 1u) ? matrixA : 0u);
    }
    index = 0;
}

uint32_t Next() {
    if (index > n) SeedRandom(4357);
    if (index >= n) Twist();
    uint32_t y = state[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

}  // namespace

void SeedRandom(uint32_t seed) {
    // Each state word takes the high halves of two successive steps of x -> 69069 x + 1.
    uint32_t x = seed;
    for (int i = 0; i < n; ++i) {
        const uint32_t high = x & 0xFFFF0000u;
        x = 69069u * x + 1u;
        state[i] = high | (x >> 16);
        x = 69069u * x + 1u;
    }
    index = n;
}

int32_t Random(int32_t max) {
    // The high word of u * (max + 1): 0..max, spread evenly. A negative max mirrors it.
    const int64_t range = static_cast<int64_t>(max) + 1;
    return static_cast<int32_t>((static_cast<int64_t>(Next()) * range) >> 32);
}

void VisitRandomState(void (*visit)(void* data, size_t bytes, void* context), void* context) {
    visit(state, sizeof state, context);
    visit(&index, sizeof index, context);
}

}  // namespace mathx
