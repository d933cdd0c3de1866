// Game files (plain first, then the packed archives) and plain files on the real file system.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/archive.h"
#include "platform/archive_key.h"
#include "platform/files.h"
#include "platform/sdl_state.h"
#include "platform/system.h"

namespace plat {

namespace detail {
std::string gameFileRoot;
}

namespace {

bool archiveUse;
char archiveExtension[16] = "dat";
// The build's own key until the game sets one, so tools that skip SetArchiveKey still read the
// archives packed beside them.
char archiveKey[64];
bool archiveKeySet;

constexpr size_t kPathMax = 1024;

const char* Key() {
    return archiveKeySet ? archiveKey : build::kArchiveKey;
}

// Game and plain paths are written with backslashes; the file system wants slashes.
bool ToFsPath(const char* root, const char* path, char* out, size_t size) {
    size_t n = 0;
    if (root != nullptr && root[0] != '\0') {
        size_t r = std::strlen(root);
        if (r + 1 >= size) return false;
        std::memcpy(out, root, r);
        n = r;
        if (out[n - 1] != '/') out[n++] = '/';
    }
    for (const char* p = path; *p != '\0'; ++p) {
        if (n + 1 >= size) return false;
        out[n++] = *p == '\\' ? '/' : *p;
    }
    out[n] = '\0';
    return true;
}

bool IsRegularFile(const char* fsPath) {
    struct stat st;
    return stat(fsPath, &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadWholeFile(const char* fsPath, std::vector<uint8_t>* out) {
    FILE* f = std::fopen(fsPath, "rb");
    if (f == nullptr) return false;
    struct stat st;
    bool ok = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              static_cast<uint64_t>(st.st_size) <= archive::kMaxMemberSize;
    if (ok) {
        out->resize(static_cast<size_t>(st.st_size));
        ok = out->empty() || std::fread(out->data(), 1, out->size(), f) == out->size();
    }
    std::fclose(f);
    if (!ok) out->clear();
    return ok;
}

}  // namespace

void SetArchiveUse(bool on) {
    archiveUse = on;
}

void SetArchiveExtension(const char* extension) {
    if (extension == nullptr) return;
    std::snprintf(archiveExtension, sizeof archiveExtension, "%s", extension);
}

void SetArchiveKey(const char* key) {
    if (key == nullptr) return;
    std::snprintf(archiveKey, sizeof archiveKey, "%s", key);
    archiveKeySet = true;
}

bool ReadGameFile(const char* gamePath, std::vector<uint8_t>* out) {
    if (gamePath == nullptr || out == nullptr) return false;
    out->clear();
    const char* root = detail::gameFileRoot.c_str();
    char fsPath[kPathMax];
    if (!ToFsPath(root, gamePath, fsPath, sizeof fsPath)) return false;
    if (IsRegularFile(fsPath)) return ReadWholeFile(fsPath, out);
    if (!archiveUse) return false;
    // The innermost folder's archive first: "dat\svdat\x" is "x" in dat/svdat.dat, then
    // "svdat/x" in dat.dat.
    char archivePath[kPathMax];
    char member[kPathMax];
    for (int level = 0; archive::SplitGamePath(gamePath, level, archiveExtension, archivePath,
                                               sizeof archivePath, member, sizeof member);
         ++level) {
        if (!ToFsPath(root, archivePath, fsPath, sizeof fsPath) || !IsRegularFile(fsPath)) continue;
        if (archive::ReadMemberCached(fsPath, member, Key(), out)) return true;
    }
    return false;
}

long ReadPlainFile(const char* path, void* buffer, size_t max) {
    char fsPath[kPathMax];
    if (path == nullptr || !ToFsPath(nullptr, path, fsPath, sizeof fsPath)) return -1;
    FILE* f = std::fopen(fsPath, "rb");
    if (f == nullptr) return -1;
    size_t n = max == 0 ? 0 : std::fread(buffer, 1, max, f);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? -1 : static_cast<long>(n);
}

long WritePlainFileAtomic(const char* path, const void* data, size_t size) {
    char fsPath[kPathMax];
    char tmpPath[kPathMax + 8];
    if (path == nullptr || !ToFsPath(nullptr, path, fsPath, sizeof fsPath)) return -1;
    std::snprintf(tmpPath, sizeof tmpPath, "%s.tmp", fsPath);
    struct stat st;
    if (stat(fsPath, &st) == 0) {
        if (!S_ISREG(st.st_mode)) return -1;
        // The old file may have been left read-only; the player still wants the settings kept.
        if ((st.st_mode & S_IWUSR) == 0) chmod(fsPath, st.st_mode | S_IWUSR);
    }
    int fd = open(tmpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == size && fsync(fd) == 0;
    if (close(fd) != 0) ok = false;
    if (ok && std::rename(tmpPath, fsPath) != 0) ok = false;
    if (!ok) {
        unlink(tmpPath);
        return -1;
    }
    return static_cast<long>(size);
}

bool PlainFileExists(const char* path) {
    char fsPath[kPathMax];
    struct stat st;
    return path != nullptr && ToFsPath(nullptr, path, fsPath, sizeof fsPath) &&
           stat(fsPath, &st) == 0;
}

bool MakeDirectory(const char* path) {
    char fsPath[kPathMax];
    if (path == nullptr || !ToFsPath(nullptr, path, fsPath, sizeof fsPath)) return false;
    mkdir(fsPath, 0755);
    struct stat st;
    return stat(fsPath, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace plat
