// SPDX-License-Identifier: MIT
// The packed archive reader. Everything about the archive is untrusted: sizes are capped before
// anything is allocated, and the data is read to its end so that libzip checks the member's
// authentication code (a wrong key or a flipped byte fails there).
#include "platform/archive.h"

#include <zip.h>

#include <cstring>

namespace plat::archive {

namespace {

bool ReadFromZip(zip_t* za, const char* member, const char* key, std::vector<uint8_t>* out,
                 size_t maxSize) {
    zip_int64_t index = zip_name_locate(za, member, ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    if (index < 0) return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, static_cast<zip_uint64_t>(index), 0, &st) != 0) return false;
    const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_ENCRYPTION_METHOD;
    if ((st.valid & needed) != needed) return false;
    // A member we did not encrypt is not ours, whatever the key.
    if (st.encryption_method != ZIP_EM_AES_256) return false;
    if (st.size > maxSize) return false;

    zip_file_t* file = zip_fopen_index_encrypted(za, static_cast<zip_uint64_t>(index), 0, key);
    if (file == nullptr) return false;
    out->resize(static_cast<size_t>(st.size));
    size_t done = 0;
    bool ok = true;
    while (done < out->size()) {
        zip_int64_t n = zip_fread(file, out->data() + done, out->size() - done);
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // One read past the end: that is where libzip verifies the data, and a member that
    // inflates to more than its stated size shows itself.
    uint8_t extra;
    if (ok && zip_fread(file, &extra, 1) != 0) ok = false;
    if (zip_fclose(file) != 0) ok = false;
    return ok;
}

}  // namespace

bool ReadMember(const char* archivePath, const char* member, const char* key,
                std::vector<uint8_t>* out, size_t maxSize) {
    out->clear();
    if (archivePath == nullptr || member == nullptr || key == nullptr) return false;
    int error = 0;
    zip_t* za = zip_open(archivePath, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (za == nullptr) return false;
    bool ok = ReadFromZip(za, member, key, out, maxSize);
    zip_discard(za);
    if (!ok) out->clear();
    return ok;
}

bool ReadMemberFromMemory(const void* data, size_t size, const char* member, const char* key,
                          std::vector<uint8_t>* out, size_t maxSize) {
    out->clear();
    if (member == nullptr || key == nullptr) return false;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(data, size, 0, &error);
    if (src == nullptr) {
        zip_error_fini(&error);
        return false;
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (za == nullptr) {
        zip_source_free(src);
        return false;
    }
    bool ok = ReadFromZip(za, member, key, out, maxSize);
    zip_discard(za);  // frees the source too
    if (!ok) out->clear();
    return ok;
}

bool SplitGamePath(const char* gamePath, int level, const char* extension, char* archivePath,
                   size_t archiveSize, char* member, size_t memberSize) {
    if (gamePath == nullptr || extension == nullptr || level < 0) return false;
    size_t len = std::strlen(gamePath);
    // Separator positions from the end; level 0 splits at the last one.
    size_t cut = len;
    for (int seen = -1; seen < level;) {
        if (cut == 0) return false;
        --cut;
        if (gamePath[cut] == '\\' || gamePath[cut] == '/') ++seen;
    }
    // cut is the separator between the archive's folder and the member.
    if (cut == 0) return false;
    size_t memberLen = len - cut - 1;
    size_t extLen = std::strlen(extension);
    if (memberLen == 0 || memberLen + 1 > memberSize || cut + 1 + extLen + 1 > archiveSize)
        return false;
    for (size_t i = 0; i < cut; ++i)
        archivePath[i] = gamePath[i] == '\\' ? '/' : gamePath[i];
    archivePath[cut] = '.';
    std::memcpy(archivePath + cut + 1, extension, extLen + 1);
    for (size_t i = 0; i < memberLen; ++i) {
        char c = gamePath[cut + 1 + i];
        member[i] = c == '\\' ? '/' : c;
    }
    member[memberLen] = '\0';
    return true;
}

}  // namespace plat::archive
