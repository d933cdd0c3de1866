// SPDX-License-Identifier: MIT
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
#include "platform/sdl_files.h"
#include "platform/sdl_state.h"
#include "platform/system.h"

namespace plat {

namespace detail {

std::string gameFileRoot;

void SetGameFileRoot(const char* dir) {
    gameFileRoot = dir != nullptr ? dir : "";
}

}  // namespace detail

void SetGameFileRoot(const char* dir) {
    detail::SetGameFileRoot(dir);
}

namespace {

bool archiveUse;
// Moves on with every change of the archive settings below, which change what a game path reads.
uint32_t archiveSettings;
char archiveExtension[16] = "dat";
// The build's own key until the game sets one, so tools that skip SetArchiveKey still read the
// archives packed beside them.
char archiveKey[64];
bool archiveKeySet;

constexpr size_t kPathMax = 1024;

long gameFileReads;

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

// What one file-system name looked like: enough that a rewritten, replaced, touched, created or
// removed file looks different.
struct Look {
    bool exists;
    dev_t dev;
    ino_t ino;
    mode_t mode;
    off_t size;
    timespec mtime, ctime;
    bool operator==(const Look& o) const {
        return exists == o.exists &&
               (!exists || (dev == o.dev && ino == o.ino && mode == o.mode && size == o.size &&
                            Same(mtime, o.mtime) && Same(ctime, o.ctime)));
    }
    static bool Same(const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
};

Look LookAt(const char* fsPath) {
    struct stat st;
    Look l{};
    if (stat(fsPath, &st) != 0) return l;
    l.exists = true;
    l.dev = st.st_dev;
    l.ino = st.st_ino;
    l.mode = st.st_mode;
    l.size = st.st_size;
    l.mtime = st.st_mtim;
    l.ctime = st.st_ctim;
    return l;
}

// Every place a game path could be read from (the plain file, then each archive that could hold
// it) as it looks now, with the archive settings. Two equal ones read the same bytes.
constexpr int kMaxSources = 8;
constexpr size_t kRememberedPathMax = 256;
struct Sources {
    char plainPath[kRememberedPathMax];
    uint32_t settings;
    int count;
    Look look[kMaxSources];
    bool operator==(const Sources& o) const {
        if (std::strcmp(plainPath, o.plainPath) != 0 || settings != o.settings || count != o.count)
            return false;
        for (int i = 0; i < count; ++i) {
            if (!(look[i] == o.look[i])) return false;
        }
        return true;
    }
};

bool StampSources(const char* gamePath, Sources* s) {
    char fsPath[kPathMax];
    if (!ToFsPath(detail::gameFileRoot.c_str(), gamePath, fsPath, sizeof fsPath) ||
        std::strlen(fsPath) >= kRememberedPathMax)
        return false;
    std::memcpy(s->plainPath, fsPath, std::strlen(fsPath) + 1);
    s->settings = archiveSettings;
    s->count = 0;
    s->look[s->count++] = LookAt(fsPath);
    if (!archiveUse) return true;
    char archivePath[kPathMax];
    char member[kPathMax];
    for (int level = 0; archive::SplitGamePath(gamePath, level, archiveExtension, archivePath,
                                               sizeof archivePath, member, sizeof member);
         ++level) {
        if (s->count == kMaxSources) return false;
        if (!ToFsPath(detail::gameFileRoot.c_str(), archivePath, fsPath, sizeof fsPath))
            return false;
        s->look[s->count++] = LookAt(fsPath);
    }
    return true;
}

// Game files found unusable (missing, unreadable, damaged, or bytes that would not decode), with
// how their sources looked then. Until one of those changes, asking again fails for the price of
// a few stats: the game retries a picture after every render pass, and a damaged sheet would
// otherwise be read, its key derived and its member inflated every frame.
constexpr int kRemembered = 64;
Sources unusable[kRemembered];
int unusableUsed;
int unusableNext;
Sources lastRead;
bool lastReadStamped;

bool IsKnownUnusable(const Sources& now) {
    for (int i = 0; i < unusableUsed; ++i) {
        if (unusable[i] == now) return true;
    }
    return false;
}

void Remember(const Sources& s) {
    for (int i = 0; i < unusableUsed; ++i) {
        // The same path under older looks is no use any more.
        if (std::strcmp(unusable[i].plainPath, s.plainPath) == 0) {
            unusable[i] = s;
            return;
        }
    }
    unusable[unusableNext] = s;
    unusableNext = (unusableNext + 1) % kRemembered;
    if (unusableUsed < kRemembered) ++unusableUsed;
}

// Offers `use` the archives that could hold a game file, with the member's name in each, until
// it takes one: the innermost folder's archive first, "dat\svdat\x" is "x" in dat/svdat.dat,
// then "svdat/x" in dat.dat. False when none is taken.
template <typename Use>
bool FirstArchiveTaking(const char* gamePath, Use use) {
    const char* root = detail::gameFileRoot.c_str();
    char archivePath[kPathMax];
    char member[kPathMax];
    char fsPath[kPathMax];
    for (int level = 0; archive::SplitGamePath(gamePath, level, archiveExtension, archivePath,
                                               sizeof archivePath, member, sizeof member);
         ++level) {
        if (!ToFsPath(root, archivePath, fsPath, sizeof fsPath) || !IsRegularFile(fsPath)) continue;
        if (use(fsPath, member)) return true;
    }
    return false;
}

bool ReadGameFileNow(const char* gamePath, std::vector<uint8_t>* out) {
    char fsPath[kPathMax];
    if (!ToFsPath(detail::gameFileRoot.c_str(), gamePath, fsPath, sizeof fsPath)) return false;
    ++gameFileReads;
    if (IsRegularFile(fsPath)) return ReadWholeFile(fsPath, out);
    if (!archiveUse) return false;
    return FirstArchiveTaking(gamePath, [out](const char* archivePath, const char* member) {
        return archive::ReadMemberCached(archivePath, member, Key(), out);
    });
}

}  // namespace

namespace detail {

void RememberUnusableGameFile(const char* gamePath) {
    Sources now;
    // The looks from before the read, so that a file changed since is tried again.
    if (gamePath == nullptr || !lastReadStamped || !StampSources(gamePath, &now) ||
        std::strcmp(now.plainPath, lastRead.plainPath) != 0)
        return;
    Remember(lastRead);
}

long GameFileReads() {
    return gameFileReads;
}

}  // namespace detail

void SetArchiveUse(bool on) {
    archiveUse = on;
    ++archiveSettings;
}

void SetArchiveExtension(const char* extension) {
    if (extension == nullptr) return;
    std::snprintf(archiveExtension, sizeof archiveExtension, "%s", extension);
    ++archiveSettings;
}

void SetArchiveKey(const char* key) {
    if (key == nullptr) return;
    std::snprintf(archiveKey, sizeof archiveKey, "%s", key);
    archiveKeySet = true;
    ++archiveSettings;
}

bool ReadGameFile(const char* gamePath, std::vector<uint8_t>* out) {
    if (gamePath == nullptr || out == nullptr) return false;
    out->clear();
    Sources now;
    bool stamped = StampSources(gamePath, &now);
    if (stamped && IsKnownUnusable(now)) return false;
    lastRead = now;
    lastReadStamped = stamped;
    if (ReadGameFileNow(gamePath, out)) return true;
    if (stamped) Remember(now);
    return false;
}

void ReadAheadStep() {
    archive::ReadAheadStep();
}

void ReadAheadGameFile(const char* gamePath) {
    if (gamePath == nullptr || !archiveUse) return;
    char fsPath[kPathMax];
    if (!ToFsPath(detail::gameFileRoot.c_str(), gamePath, fsPath, sizeof fsPath) ||
        IsRegularFile(fsPath))
        return;
    // The archive ReadGameFileNow would read it from: the first that holds it.
    FirstArchiveTaking(gamePath, [](const char* archivePath, const char* member) {
        return archive::ReadAhead(archivePath, member, Key());
    });
}

long ReadPlainFile(const char* path, void* buffer, size_t max) {
    char fsPath[kPathMax];
    if (path == nullptr || !ToFsPath(nullptr, path, fsPath, sizeof fsPath)) return -1;
    // Not blocking, so that a FIFO or a device under the name cannot hold the start-up: anything
    // but a regular file reads as missing.
    int fd = open(fsPath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Only "no such file" is missing: a file that is there but will not open holds something.
    if (fd < 0) return errno == ENOENT ? kPlainFileMissing : kPlainFileUnreadable;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return kPlainFileMissing;
    }
    auto* bytes = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    bool failed = false;
    while (done < max) {
        ssize_t n = read(fd, bytes + done, max - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    return failed ? kPlainFileUnreadable : static_cast<long>(done);
}

void PlainFilePlace(const char* path, char* out, size_t size) {
    char fsPath[kPathMax];
    if (size == 0) return;
    out[0] = '\0';
    if (path == nullptr || !ToFsPath(nullptr, path, fsPath, sizeof fsPath)) return;
    char folder[kPathMax];
    if (fsPath[0] == '/' || getcwd(folder, sizeof folder) == nullptr) {
        std::snprintf(out, size, "%s", fsPath);
    } else {
        std::snprintf(out, size, "%s/%s", folder, fsPath);
    }
}

long WritePlainFileAtomic(const char* path, const void* data, size_t size) {
    char fsPath[kPathMax];
    char tmpPath[kPathMax + 8];
    if (path == nullptr || !ToFsPath(nullptr, path, fsPath, sizeof fsPath)) return -1;
    std::snprintf(tmpPath, sizeof tmpPath, "%s.tmp", fsPath);
    // The name itself, never what a link under it points to: a link is replaced by the new file
    // and whatever it pointed to, maybe outside the folder, is left as it was. Anything else that
    // is not a regular file (a folder, a FIFO) is left alone and the write fails. A read-only old
    // file is no obstacle: the rename replaces it.
    struct stat st;
    if (lstat(fsPath, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return -1;
    // A leftover under the temporary name (even a link) is cleared, and the new one made only if
    // nothing took its place in between.
    unlink(tmpPath);
    int fd = open(tmpPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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
