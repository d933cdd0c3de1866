// SPDX-License-Identifier: MIT
// Internal to the SDL backends: where game files are looked for, and the game-file layer's
// memory of files it found unusable. A game file that could not be read (missing, damaged, the
// wrong key) is not read again until one of the files it could come from changes, so the game
// may retry it every frame for next to nothing.
#pragma once

namespace plat::detail {

// Game files are looked for under this folder instead of the program's own, while plain files
// (the save file, screenshots) go to the working directory either way. Before Init; for tests,
// tools and the headless runner.
void SetGameFileRoot(const char* dir);

// Bytes that would not decode make a game file as unusable as bytes that could not be read. For
// the loader that has just read it.
void RememberUnusableGameFile(const char* gamePath);
// How often a game file has been looked for on the disk, found or not (for tests).
long GameFileReads();

}  // namespace plat::detail
