// SPDX-License-Identifier: MIT
// Files the tools write as they go: a trace, a recording, a captured WAV. The name given is
// replaced, never written through: what a symbolic link under it points to is left as it was,
// as with the save file. Both backends share this.
#pragma once

#include <cstdio>
#include <string>

namespace plat {

// Opens `path` to be written from empty. A new file is made beside it under a temporary name;
// with `pending` null it is renamed over the name at once (so a program killed later leaves what
// it wrote so far under the name), otherwise its temporary name is put in *pending for
// FinishOutputFile, and the name keeps what it held until then. A device or a FIFO (a pipe,
// /dev/full) is written to as it is, and *pending is left empty. nullptr when it cannot be made.
std::FILE* OpenOutputFile(const std::string& path, std::string* pending);
// Closes the file; with a `pending` temporary name, renames it over `path` when `keep` and all
// went well, otherwise removes it. false when a write, the close or the rename failed.
bool FinishOutputFile(std::FILE* file, const std::string& path, const std::string& pending,
                      bool keep);

}  // namespace plat
