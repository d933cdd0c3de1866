// SPDX-License-Identifier: MIT
// The save file "skyvorden.sav": the variable store's 64 words, scrambled, in 256 bytes.
#pragma once

#include <cstdint>

namespace settings {

// Loads "skyvorden.sav" (the defaults when it is missing) and writes it straight back with a
// new seed. A file that is there but cannot be read gives the defaults too, and is then never
// written over by this program: one line on stderr says so. Always 256.
int LoadSaveFile();
// Writes the store to "skyvorden.sav" under a new clock seed: 256, or -1 when it cannot be
// written (one line on stderr says so and where), in which case the old file stays as it was.
// Reseeds the random generator, except when the file was kept unread.
int WriteSaveFile();

// A recorded session notes each write's seed, and its replay hands the noted seeds back in
// order: the random stream after a write (the configuration screen's EXIT) is then the recorded
// one, whatever the clock says. A replay in the window writes no file, so that the player's
// own settings stay as they were. The game itself installs none.
struct SaveWriteTap {
    void (*seeded)(uint32_t seed) = nullptr;
    bool (*seedFor)(uint32_t* seed) = nullptr;  // true: this seed in place of the clock's
    bool writeFile = true;
};
void SetSaveWriteTap(const SaveWriteTap& tap);

}  // namespace settings
