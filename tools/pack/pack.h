// SPDX-License-Identifier: MIT
// Packs a folder into a game archive: a zip file whose members are the folder's files (with '/'
// between subfolders), each AES-256 encrypted with the key as its password.
#pragma once

#include <string>

namespace pack {

// Writes the archive at outPath (replacing it only once it is complete; its folder is made when
// missing). False with a message
// in *error when the folder cannot be read, holds no file, a file is too large for the game to
// read, or the archive cannot be written.
bool PackFolder(const std::string& key, const std::string& folder, const std::string& outPath,
                std::string* error);

}  // namespace pack
