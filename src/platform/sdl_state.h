// Internal to the SDL backend: settings shared between its files.
#pragma once

#include <string>

namespace plat::detail {

// Folder game files are looked for under ("" = the working directory); set by headless mode.
extern std::string gameFileRoot;

}  // namespace plat::detail
