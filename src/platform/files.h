// SPDX-License-Identifier: MIT
// Files. Game files (assets) are named the game's way, "dat\svdat\sv10000.png": looked for as a
// plain file first (backslashes are folder separators, relative to the working directory), then,
// when archives are in use, as the member "sv10000.png" of the packed archive "dat\svdat.dat".
// Plain files (the save file, screenshots) never come from an archive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// Reads a whole game file, found beside the program (or under the headless file root); false
// when it is found nowhere or cannot be read. Start-up only.
bool ReadGameFile(const char* gamePath, std::vector<uint8_t>* out);
// Opens the archive that holds a game file and has that file decrypted first by the next
// ReadAheadStep, for a ReadGameFile of it later to find it read: for a big file wanted while
// the splash should go on moving. A plain file, or one no archive holds, is left to
// ReadGameFile. Changes nothing that ReadGameFile answers.
void ReadAheadGameFile(const char* gamePath);
// Decrypts one more member of the archive read ahead, if any is left, on the caller's thread
// (a millisecond or two for a sound): the splash calls it after each of its frames, so that
// what the loading asks for is ready by then, without a thread of its own.
void ReadAheadStep();

// Reads up to `max` bytes of a plain file. Bytes read; kPlainFileMissing when there is no such
// file or it is not a regular one (a FIFO, a device or a folder reads as missing, at once);
// kPlainFileUnreadable when it is there but cannot be read (no permission, a read error).
constexpr long kPlainFileMissing = -1;
constexpr long kPlainFileUnreadable = -2;
long ReadPlainFile(const char* path, void* buffer, size_t max);
// The full name of a plain file, for a message: the working folder joined to it.
void PlainFilePlace(const char* path, char* out, size_t size);
// Replaces a plain file as a whole: written beside it under a temporary name, then renamed over
// it, so a failed write leaves the old file as it was. A read-only old file is replaced all the
// same; a symbolic link is replaced by the file, and what it pointed to is never touched; a name
// that is neither (a folder, a FIFO) fails. Returns size, or -1.
long WritePlainFileAtomic(const char* path, const void* data, size_t size);
bool PlainFileExists(const char* path);
// Creates a folder (and nothing above it); true when it exists afterwards.
bool MakeDirectory(const char* path);
// The folder game files are found under, given before the platform starts: an installed
// program's data is not beside it. Unset, beside the program.
void SetGameFileRoot(const char* dir);

}  // namespace plat
