// SPDX-License-Identifier: MIT
// Internal: the packed archive reader behind ReadGameFile. An archive is a zip file whose members
// are all AES-256 encrypted with the archive key as their password. Shared by the SDL backend,
// the archive tests and the fuzz target; the game never calls it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::archive {

// No member is larger than this (64 MiB): a damaged or hostile size field must not turn into a
// huge allocation.
constexpr size_t kMaxMemberSize = size_t{64} << 20;

// Reads member `member` (a name inside the archive, '/' between folders) of the archive file at
// `archivePath`. False when the archive is missing or damaged, the member is absent, not
// encrypted with AES-256, the key is wrong, or the data fails its check; `out` is then empty.
bool ReadMember(const char* archivePath, const char* member, const char* key,
                std::vector<uint8_t>* out, size_t maxSize = kMaxMemberSize);

// The same over an archive already in memory.
bool ReadMemberFromMemory(const void* data, size_t size, const char* member, const char* key,
                          std::vector<uint8_t>* out, size_t maxSize = kMaxMemberSize);

// Forgets what was held for reading ahead. The platform's end calls it.
void StopPrefetch();

// Splits a game path ("dat\svdat\sv10000.png") into the archive that would hold it and the
// member name, for the `level`-th folder from the file upwards (0: the innermost folder:
// "dat/svdat.dat" and "sv10000.png"; 1: "dat.dat" and "svdat/sv10000.png"). False when the
// path has no folder at that level or the names do not fit.
bool SplitGamePath(const char* gamePath, int level, const char* extension, char* archivePath,
                   size_t archiveSize, char* member, size_t memberSize);

// ReadMember for the game's own archives, which do not change while the program runs. The first
// read from an archive opens it once and lists its members, and ReadAheadStep decrypts them
// one at a time ahead of their reads, on the caller's thread, so that the members asked for
// later (the sounds, behind the splash) are ready when they are wanted instead of each costing
// its key derivation then. A member not come to yet is read when asked for. Results are those
// of ReadMember; an archive too large to hold, or replaced on disk, is read member by member.
bool ReadMemberCached(const char* archivePath, const char* member, const char* key,
                      std::vector<uint8_t>* out, size_t maxSize = kMaxMemberSize);

// Holds the archive before its first read, with `member` to be decrypted at the next step, and
// decrypts its smallest member now (about 1 ms) to try the key. False, and nothing held, when
// the archive cannot be held, lacks the member or does not open under the key. Changes nothing
// that ReadMemberCached answers.
bool ReadAhead(const char* archivePath, const char* member, const char* key);

// Decrypts one more member of the archive held, the one asked for ahead first. False when
// there is none left (or no archive held).
bool ReadAheadStep();

}  // namespace plat::archive
