// SPDX-License-Identifier: MIT
#include "app/install/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace app::install {
namespace {

namespace fs = std::filesystem;

// Finds the game data by trying candidate folders in order and opening the files in each. The
// first folder where all of them open wins. Reasons for failure are gathered along the way, so
// that one message can be built once every folder has been ruled out.
constexpr const char* kDataFiles[] = {"dat/svdat.dat", "dat/splash.dat"};

// 0 when the file opens for reading as a regular file, otherwise why not.
int Unreadable(const fs::path& file) {
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st;
    int why = 0;
    if (fstat(fd, &st) != 0)
        why = errno;
    else if (!S_ISREG(st.st_mode))
        why = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    // The reason is already saved, as close may change errno.
    close(fd);
    return why;
}

// Resolves links even when the tail of the path does not exist; on an error it only tidies the
// text, so a/../b becomes b.
std::string Normal(const fs::path& p) {
    std::error_code ec;
    fs::path n = fs::weakly_canonical(p, ec);
    return (ec ? p.lexically_normal() : n).string();
}

}  // namespace

bool FindGameData(const std::string& programFolder, std::string* folder, std::string* error) {
    std::vector<std::string> places;
    for (const fs::path& p :
         {fs::path(programFolder), fs::path(programFolder) / SKYVORDEN_DATA_FROM_PROGRAM,
          fs::path(SKYVORDEN_INSTALLED_DATA_DIR)}) {
        std::string n = Normal(p);
        // Two spellings of one folder would otherwise be searched and listed twice.
        bool seen = false;
        for (const std::string& q : places)
            seen = seen || q == n;
        if (!seen) places.push_back(n);
    }

    // What the first place lacks is what the message names, unless a place holds a file it
    // cannot read: that is the fault to mend.
    std::string missing;
    std::string unreadable;
    for (const std::string& place : places) {
        bool whole = true;
        for (const char* name : kDataFiles) {
            const fs::path file = fs::path(place) / name;
            int why = Unreadable(file);
            if (why == 0) continue;
            whole = false;
            // ENOENT and ENOTDIR mean the file is absent; anything else, such as EACCES, means it
            // is there but unusable. The first such fault is kept and outranks a missing file.
            if (why != ENOENT && why != ENOTDIR && unreadable.empty())
                unreadable =
                    "cannot read the game data " + file.string() + ": " + std::strerror(why);
            else if (missing.empty())
                missing = name;
            break;
        }
        if (whole) {
            *folder = place;
            return true;
        }
    }
    if (!unreadable.empty()) {
        *error = unreadable;
        return false;
    }
    *error = "the game data " + missing + " is missing; looked in ";
    for (size_t i = 0; i < places.size(); ++i) {
        // Three places read "a, b and c": the last one, where i + 1 is 3, gets the "and".
        if (i > 0) *error += i + 1 == places.size() ? " and " : ", ";
        *error += places[i];
    }
    return false;
}

std::string ProgramFolder(const char* argv0) {
    std::error_code ec;
    // The link names the running binary however it was started; argv0 serves only when it cannot
    // be read.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
    return self.parent_path().string();
}

}  // namespace app::install
