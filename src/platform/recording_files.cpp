// SPDX-License-Identifier: MIT
// The recording double of files.h: game files and plain files kept in memory.
#include "platform/files.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/recording_internal.h"

namespace plat {

using recording::Op;
using recording::detail::Record;
namespace rec = recording;

// Serves file calls from two in-memory stores: game files, which are only read here, and plain
// files, which can also be written and share their table with directories. Lookups go through
// FindGameFile and FindPlain, and new plain entries come from NewPlain once the checks have
// passed. Outcomes go both to the caller and into the logged call.
bool ReadGameFile(const char* gamePath, std::vector<uint8_t>* out) {
    rec::Call& c = Record(Op::ReadGameFile, {}, gamePath);
    const rec::detail::GameFile* f = rec::detail::FindGameFile(gamePath);
    if (f == nullptr || out == nullptr) {
        c.result = 0;
        return false;
    }
    *out = f->data;
    c.result = 1;
    return true;
}

// The double holds no archive: nothing to decrypt, nothing to record.
void ReadAheadStep() {}

void ReadAheadGameFile(const char* gamePath) {
    Record(Op::ReadAheadGameFile, {}, gamePath);
}

long ReadPlainFile(const char* path, void* buffer, size_t max) {
    rec::Call& c = Record(Op::ReadPlainFile, {static_cast<int64_t>(max)}, path);
    rec::PlainFile* f = rec::FindPlain(path);
    long result = kPlainFileMissing;
    // The unreadable mark is tested first, so it wins over the contents. A directory falls through
    // both branches and reads as missing, although PlainFileExists answers true for it.
    if (f != nullptr && f->unreadable) {
        result = kPlainFileUnreadable;
    } else if (f != nullptr && !f->directory) {
        // A short buffer gets only the front of the file: 10 stored bytes with max 4 copy 4 and
        // return 4.
        size_t n = f->size < max ? f->size : max;
        if (n > 0) std::memcpy(buffer, f->data, n);
        result = static_cast<long>(n);
    }
    c.result = result;
    return result;
}

void PlainFilePlace(const char* path, char* out, size_t size) {
    Record(Op::PlainFilePlace, {}, path);
    if (size > 0) std::snprintf(out, size, "%s", path != nullptr ? path : "");
}

long WritePlainFileAtomic(const char* path, const void* data, size_t size) {
    rec::Call& c = Record(Op::WritePlainFileAtomic, {static_cast<int64_t>(size)}, path);
    long result = -1;
    rec::PlainFile* existing = rec::FindPlain(path);
    // These checks come before NewPlain, so a refused write takes no entry and leaves the old
    // contents alone. 4096 bytes still fit, 4097 do not.
    if (!rec::plainWritesFail && size <= rec::kPlainFileMax &&
        (existing == nullptr || !existing->directory)) {
        rec::PlainFile* f = rec::NewPlain(path);
        if (f != nullptr) {
            f->unreadable = false;
            if (size > 0) std::memcpy(f->data, data, size);
            f->size = size;
            result = static_cast<long>(size);
        }
    }
    c.result = result;
    return result;
}

bool PlainFileExists(const char* path) {
    bool exists = rec::FindPlain(path) != nullptr;
    Record(Op::PlainFileExists, {}, path).result = exists;
    return exists;
}

void SetGameFileRoot(const char* dir) {
    Record(Op::SetGameFileRoot, {}, dir);
}

bool MakeDirectory(const char* path) {
    rec::Call& c = Record(Op::MakeDirectory, {}, path);
    rec::PlainFile* f = rec::FindPlain(path);
    bool ok = false;
    if (f != nullptr) {
        // An existing directory counts as success even while writes are set to fail; a plain file
        // of that name makes the call fail.
        ok = f->directory;
    } else if (!rec::plainWritesFail) {
        f = rec::NewPlain(path);
        if (f != nullptr) {
            f->directory = true;
            ok = true;
        }
    }
    c.result = ok;
    return ok;
}

}  // namespace plat
