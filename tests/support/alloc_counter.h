// SPDX-License-Identifier: MIT
// Counts the heap allocations of a test program while a test asks it to, so that a test can
// show that a stretch of the game makes none. Linking it replaces the global operator new (and,
// outside the sanitizer build on glibc, malloc itself).
#pragma once

namespace testsupport {

// Zeroes the count and counts from now on.
void StartCountingAllocations();
// Stops counting; returns what was counted since the start.
long StopCountingAllocations();
// True where malloc, calloc and realloc are counted as well as operator new. The sanitizers
// bring their own malloc, which must stay theirs.
bool CountsMalloc();
// Makes one malloc and one new under the counter and tells whether the counter saw exactly
// what it should, so that a count of 0 elsewhere in the program means something.
bool CounterSeesAllocations();

}  // namespace testsupport
