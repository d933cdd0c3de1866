// SPDX-License-Identifier: MIT
// Where the program finds its game data: beside itself in a build tree, in the data folder of
// the prefix it was installed into otherwise.
#pragma once

#include <string>

namespace app::install {

// The folder that holds dat/svdat.dat and dat/splash.dat, both readable: the program's own
// folder first, then the installed data folder taken from where the program was installed,
// then that folder as the build named it. False, with the one line that says what is missing
// and where it was looked for, when none holds them.
bool FindGameData(const std::string& programFolder, std::string* folder, std::string* error);

// The folder the running program was started from.
std::string ProgramFolder(const char* argv0);

}  // namespace app::install
