// The save file "skyvorden.sav": the variable store's 64 words, scrambled, in 256 bytes.
#pragma once

namespace settings {

// Loads "skyvorden.sav" (the defaults when it is missing) and writes it straight back with a
// new seed. Always 256.
int LoadSaveFile();
// Writes the store to "skyvorden.sav" under a new clock seed: 256, or -1 when it cannot be
// written, in which case the old file stays as it was. Reseeds the random generator.
int WriteSaveFile();

}  // namespace settings
