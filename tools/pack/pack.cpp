// SPDX-License-Identifier: MIT
#include "pack.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/archive.h"

namespace pack {

namespace fs = std::filesystem;

namespace {

// Members carry a fixed date so that packing the same folder twice differs only in the
// encryption's random salt.
constexpr time_t kMemberTime = 1767225600;  // 2026-01-01 00:00 UTC

bool ReadWhole(const fs::path& path, std::vector<char>* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

bool PackFolder(const std::string& key, const std::string& folder, const std::string& outPath,
                std::string* error) {
    if (key.empty()) {
        *error = "the key is empty";
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        *error = folder + " is not a folder";
        return false;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) {
        *error = "cannot read " + folder + ": " + ec.message();
        return false;
    }
    if (files.empty()) {
        *error = folder + " holds no file";
        return false;
    }
    std::sort(files.begin(), files.end());

    fs::path parent = fs::path(outPath).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // Written beside the target and renamed over it, so a failed run leaves no half archive.
    const std::string tmpPath = outPath + ".tmp";
    int zerr = 0;
    zip_t* za = zip_open(tmpPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (za == nullptr) {
        zip_error_t e;
        zip_error_init_with_code(&e, zerr);
        *error = "cannot create " + tmpPath + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
        return false;
    }
    // The data must outlive the zip handle: libzip reads buffers at zip_close.
    std::vector<std::vector<char>> contents(files.size());
    bool ok = true;
    for (size_t i = 0; ok && i < files.size(); ++i) {
        std::string name = fs::relative(files[i], folder, ec).generic_string();
        if (ec || !ReadWhole(files[i], &contents[i])) {
            *error = "cannot read " + files[i].string();
            ok = false;
            break;
        }
        if (contents[i].size() > plat::archive::kMaxMemberSize) {
            *error = files[i].string() + " is larger than the game reads";
            ok = false;
            break;
        }
        zip_source_t* src = zip_source_buffer(za, contents[i].data(), contents[i].size(), 0);
        zip_int64_t index =
            src == nullptr ? -1 : zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            if (src != nullptr) zip_source_free(src);
            ok = false;
        } else if (zip_file_set_encryption(za, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                           key.c_str()) != 0 ||
                   zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), kMemberTime, 0) != 0) {
            ok = false;
        }
        if (!ok) *error = "cannot add " + name + ": " + zip_strerror(za);
    }
    if (!ok) {
        zip_discard(za);
        fs::remove(tmpPath, ec);
        return false;
    }
    if (zip_close(za) != 0) {
        *error = "cannot write " + tmpPath + ": " + zip_strerror(za);
        zip_discard(za);
        fs::remove(tmpPath, ec);
        return false;
    }
    fs::rename(tmpPath, outPath, ec);
    if (ec) {
        *error = "cannot rename " + tmpPath + " to " + outPath + ": " + ec.message();
        fs::remove(tmpPath, ec);
        return false;
    }
    return true;
}

}  // namespace pack
