// SPDX-License-Identifier: MIT
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/archive.h"

namespace plat::archive {

namespace {

// Beyond these the archive is not ours, or not worth holding: read member by member.
constexpr zip_int64_t kMaxPrefetchMembers = 256;
constexpr zip_uint64_t kMaxPrefetchBytes = zip_uint64_t{64} << 20;

struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t mtimeNs = 0;
    bool operator==(const Identity&) const = default;
};

bool IdentityOf(const char* path, Identity* id) {
    struct stat st {};
    if (stat(path, &st) != 0) return false;
    *id = {st.st_dev, st.st_ino, st.st_size,
           static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    return true;
}

struct Member {
    std::string name;
    zip_uint64_t size = 0;
    std::vector<uint8_t> data;
    bool done = false;  // decrypted ahead, or read when asked for first
    bool ok = false;
    bool taken = false;  // handed over; a second read goes the plain way
};

struct Prefetch {
    std::string path;
    std::string key;
    Identity identity;
    zip_t* index = nullptr;  // kept open for finding members by name
    std::unique_ptr<Member[]> members;
    size_t count = 0;
    size_t next = 0;          // the members before it are done
    size_t first = SIZE_MAX;  // a member asked for ahead of its turn; or none

    ~Prefetch() {
        if (index != nullptr) zip_discard(index);
    }
};

std::unique_ptr<Prefetch> current;

std::unique_ptr<Prefetch> Start(const char* path, const char* key, const Identity& identity) {
    auto p = std::make_unique<Prefetch>();
    p->path = path;
    p->key = key;
    p->identity = identity;
    int error = 0;
    p->index = zip_open(path, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (p->index == nullptr) return nullptr;
    const zip_int64_t n = zip_get_num_entries(p->index, 0);
    if (n <= 0 || n > kMaxPrefetchMembers) return nullptr;
    zip_uint64_t total = 0;
    p->count = static_cast<size_t>(n);
    p->members = std::make_unique<Member[]>(p->count);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(p->index, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            (st.valid & (ZIP_STAT_NAME | ZIP_STAT_SIZE)) != (ZIP_STAT_NAME | ZIP_STAT_SIZE))
            return nullptr;
        total += st.size;
        if (total > kMaxPrefetchBytes) return nullptr;
        p->members[static_cast<size_t>(i)].name = st.name;
        p->members[static_cast<size_t>(i)].size = st.size;
    }
    return p;
}

bool Matches(const Prefetch* p, const char* path, const char* key, const Identity& identity) {
    return p != nullptr && p->path == path && p->key == key && p->identity == identity;
}

void Decrypt(Prefetch* p, Member& m) {
    m.ok = ReadMember(p->path.c_str(), m.name.c_str(), p->key.c_str(), &m.data);
    m.done = true;
}

// Decrypts the smallest member now, which tells a wrong key or a damaged archive for about
// 1 ms before anything is held for it. False when it fails.
bool ReadSmallestHere(Prefetch* p) {
    size_t smallest = 0;
    for (size_t i = 1; i < p->count; ++i)
        if (p->members[i].size < p->members[smallest].size) smallest = i;
    Member& m = p->members[smallest];
    if (!m.done) Decrypt(p, m);
    return m.ok;
}

// The archive held for `archivePath`, opened and listed if it is not the one held; nullptr
// when it cannot be held.
Prefetch* Hold(const char* archivePath, const char* key) {
    Identity identity;
    if (!IdentityOf(archivePath, &identity)) return nullptr;
    if (!Matches(current.get(), archivePath, key, identity)) {
        current.reset();
        current = Start(archivePath, key, identity);
    }
    return current.get();
}

}  // namespace

void StopPrefetch() {
    current.reset();
}

bool ReadMemberCached(const char* archivePath, const char* member, const char* key,
                      std::vector<uint8_t>* out, size_t maxSize) {
    out->clear();
    if (archivePath == nullptr || member == nullptr || key == nullptr) return false;
    Prefetch* p = Hold(archivePath, key);
    if (p == nullptr) return ReadMember(archivePath, member, key, out, maxSize);
    const zip_int64_t i = zip_name_locate(p->index, member, ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    if (i < 0 || static_cast<size_t>(i) >= p->count)
        return ReadMember(archivePath, member, key, out, maxSize);
    Member& m = p->members[static_cast<size_t>(i)];
    // Not come to yet: read it here rather than wait for its turn.
    if (!m.done) {
        m.done = true;
        m.taken = true;
        return ReadMember(archivePath, member, key, out, maxSize);
    }
    // Each member is handed over once (the game reads each file once); a second read, a failed
    // one or one with a smaller limit goes the plain way, which gives the same answer.
    if (!m.ok || m.taken || m.data.size() > maxSize)
        return ReadMember(archivePath, member, key, out, maxSize);
    m.taken = true;
    *out = std::move(m.data);
    m.data = std::vector<uint8_t>();
    return true;
}

bool ReadAhead(const char* archivePath, const char* member, const char* key) {
    if (archivePath == nullptr || member == nullptr || key == nullptr) return false;
    Prefetch* p = Hold(archivePath, key);
    if (p == nullptr) return false;
    const zip_int64_t i = zip_name_locate(p->index, member, ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    if (i < 0 || static_cast<size_t>(i) >= p->count) return false;
    if (!ReadSmallestHere(p)) return false;
    p->first = static_cast<size_t>(i);
    return true;
}

bool ReadAheadStep() {
    Prefetch* p = current.get();
    if (p == nullptr) return false;
    size_t i = p->first;
    p->first = SIZE_MAX;
    if (i >= p->count || p->members[i].done) {
        while (p->next < p->count && p->members[p->next].done)
            ++p->next;
        i = p->next;
    }
    if (i >= p->count) return false;
    Decrypt(p, p->members[i]);
    return true;
}

}  // namespace plat::archive
