// SPDX-License-Identifier: MIT
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace plat {

std::FILE* OpenOutputFile(const std::string& path, std::string* pending) {
    if (pending != nullptr) pending->clear();
    if (path.empty()) return nullptr;
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return nullptr;
        return std::fopen(path.c_str(), "wb");
    }
    // A file kept for a later rename says what it is if the program dies before: cut short.
    std::string temp = path + (pending != nullptr ? ".partial." : ".") + "XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return nullptr;
    // mkstemp makes it for its owner alone; an output is an ordinary file.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    if (pending == nullptr && std::rename(temp.c_str(), path.c_str()) != 0) {
        close(fd);
        unlink(temp.c_str());
        return nullptr;
    }
    std::FILE* f = fdopen(fd, "wb");
    if (f == nullptr) {
        close(fd);
        unlink((pending == nullptr ? path : temp).c_str());
        return nullptr;
    }
    if (pending != nullptr) *pending = temp;
    return f;
}

bool FinishOutputFile(std::FILE* file, const std::string& path, const std::string& pending,
                      bool keep) {
    bool ok = file != nullptr && std::ferror(file) == 0;
    if (file != nullptr && std::fclose(file) != 0) ok = false;
    if (pending.empty()) return ok;
    if (keep && ok && std::rename(pending.c_str(), path.c_str()) == 0) return true;
    unlink(pending.c_str());
    return ok && !keep;
}

}  // namespace plat
