// SPDX-License-Identifier: MIT
// The largest single heap request a test program made while a test watched, malloc's included
// (SDL and the media libraries allocate through it), so that a test can show that a few bytes
// of a hostile file never turn into a request for gigabytes. Linking it replaces malloc, or in
// the sanitizer build hooks the sanitizers' own; it cannot share a program with alloc_counter.
#pragma once

#include <cstddef>

namespace testsupport {

void StartWatchingAllocationSizes();
// Stops watching; the largest request in bytes since the start.
size_t StopWatchingAllocationSizes();

}  // namespace testsupport
