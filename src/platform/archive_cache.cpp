#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/archive.h"

namespace plat::archive {

namespace {

// Beyond these the archive is not ours, or not worth holding: read member by member.
constexpr zip_int64_t kMaxPrefetchMembers = 256;
constexpr zip_uint64_t kMaxPrefetchBytes = zip_uint64_t{64} << 20;
constexpr unsigned kMaxWorkers = 4;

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
    std::atomic<bool> claimed{false};  // by a worker, or by the game's thread when it came first
    std::vector<uint8_t> data;
    bool done = false;
    bool ok = false;
    bool taken = false;
};

struct Prefetch {
    std::string path;
    std::string key;
    Identity identity;
    zip_t* index = nullptr;  // kept open for finding members by name
    std::unique_ptr<Member[]> members;
    size_t count = 0;
    std::atomic<size_t> next{0};
    // A member asked for ahead of its turn, taken by the first worker free; or none.
    std::atomic<size_t> first{SIZE_MAX};
    bool running = false;
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable ready;
    std::vector<std::thread> workers;

    ~Prefetch() {
        stop = true;
        for (std::thread& t : workers)
            t.join();
        if (index != nullptr) zip_discard(index);
    }

    // The workers share out the members; each read is a plain ReadMember, key derivation and
    // all, only not on the game's thread and not when the game waits for it.
    void Work() {
        while (!stop) {
            size_t i = first.exchange(SIZE_MAX);
            if (i >= count) i = next++;
            if (i >= count) break;
            if (members[i].claimed.exchange(true)) continue;
            std::vector<uint8_t> bytes;
            const bool ok = ReadMember(path.c_str(), members[i].name.c_str(), key.c_str(), &bytes);
            std::lock_guard<std::mutex> hold(lock);
            members[i].data = std::move(bytes);
            members[i].ok = ok;
            members[i].done = true;
            ready.notify_all();
        }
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

// Called once a member has been decrypted on the game's thread, and not before. The crypto
// library sets itself up on its first use, which is not safe on several threads at once, and
// registers its exit handler then. The workers must be gone before that handler tears the library
// down, and handlers run last registered, first run: ours goes after it.
void StartWorkers(Prefetch* p) {
    static const bool registered = std::atexit(StopPrefetch) == 0;
    (void)registered;
    p->running = true;
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
    for (unsigned i = 0; i < workers; ++i)
        p->workers.emplace_back([p] { p->Work(); });
}

// Decrypts the smallest member on the game's thread and keeps it for when it is asked for, so
// that the workers can start before any member has been asked for. False when it fails.
bool ReadSmallestHere(Prefetch* p) {
    size_t smallest = 0;
    for (size_t i = 1; i < p->count; ++i)
        if (p->members[i].size < p->members[smallest].size) smallest = i;
    Member& m = p->members[smallest];
    if (m.claimed.exchange(true)) return false;
    std::vector<uint8_t> bytes;
    const bool ok = ReadMember(p->path.c_str(), m.name.c_str(), p->key.c_str(), &bytes);
    std::lock_guard<std::mutex> hold(p->lock);
    m.data = std::move(bytes);
    m.ok = ok;
    m.done = true;
    return ok;
}

}  // namespace

void StopPrefetch() {
    current.reset();
}

bool ReadMemberCached(const char* archivePath, const char* member, const char* key,
                      std::vector<uint8_t>* out, size_t maxSize) {
    out->clear();
    if (archivePath == nullptr || member == nullptr || key == nullptr) return false;
    Identity identity;
    if (!IdentityOf(archivePath, &identity))
        return ReadMember(archivePath, member, key, out, maxSize);
    if (!Matches(current.get(), archivePath, key, identity)) {
        current.reset();
        current = Start(archivePath, key, identity);
    }
    if (current == nullptr) return ReadMember(archivePath, member, key, out, maxSize);
    const zip_int64_t i = zip_name_locate(current->index, member, ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    if (i < 0 || static_cast<size_t>(i) >= current->count) {
        const bool ok = ReadMember(archivePath, member, key, out, maxSize);
        if (ok && !current->running) StartWorkers(current.get());
        return ok;
    }
    Member& m = current->members[static_cast<size_t>(i)];
    // Not begun yet: read it here rather than wait for its turn.
    if (!m.claimed.exchange(true)) {
        const bool ok = ReadMember(archivePath, member, key, out, maxSize);
        std::lock_guard<std::mutex> hold(current->lock);
        m.done = true;
        m.taken = true;  // a later read of it goes the plain way
        if (ok && !current->running) StartWorkers(current.get());
        return ok;
    }
    std::unique_lock<std::mutex> hold(current->lock);
    current->ready.wait(hold, [&] { return m.done; });
    // Each member is handed over once (the game reads each file once); a second read, a failed
    // one or one with a smaller limit goes the plain way, which gives the same answer.
    if (!m.ok || m.taken || m.data.size() > maxSize) {
        hold.unlock();
        return ReadMember(archivePath, member, key, out, maxSize);
    }
    m.taken = true;
    *out = std::move(m.data);
    m.data = std::vector<uint8_t>();
    return true;
}

bool ReadAhead(const char* archivePath, const char* member, const char* key) {
    if (archivePath == nullptr || member == nullptr || key == nullptr) return false;
    Identity identity;
    if (!IdentityOf(archivePath, &identity)) return false;
    if (!Matches(current.get(), archivePath, key, identity)) {
        current.reset();
        current = Start(archivePath, key, identity);
    }
    if (current == nullptr) return false;
    const zip_int64_t i = zip_name_locate(current->index, member, ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    if (i < 0 || static_cast<size_t>(i) >= current->count) return false;
    current->first = static_cast<size_t>(i);
    if (!current->running) {
        if (!ReadSmallestHere(current.get())) return false;
        StartWorkers(current.get());
    }
    return true;
}

}  // namespace plat::archive
