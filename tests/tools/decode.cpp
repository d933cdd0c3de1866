// SPDX-License-Identifier: MIT
#include "decode.h"

#include <png.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

namespace assets_test {

// Turns generated PNG, WAV and Ogg Vorbis files into plain pixel and sample arrays that tests can
// inspect. WAV data is parsed by hand from bytes in memory, while libpng and vorbisfile do the
// work for the other two. DecodeSound picks the sound decoder from the file name. A file that
// cannot be opened yields an empty vector here, which DecodeWav then rejects as shorter than a
// RIFF header.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return out;
}

bool DecodePng(const std::vector<uint8_t>& bytes, Picture* out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    // Set between the two libpng calls: the first fills in the size, and the format chosen here
    // fixes both the conversion and what PNG_IMAGE_SIZE returns.
    image.format = PNG_FORMAT_RGBA;
    out->w = static_cast<int>(image.width);
    out->h = static_cast<int>(image.height);
    out->rgba.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

namespace {
// Little-endian read of n bytes, last byte first: 44 AC gives 0xAC, then 0xAC44, which is 44100.
uint32_t Le(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}
}  // namespace

bool DecodeWav(const std::vector<uint8_t>& b, Sound* out) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    int bits = 0;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const uint32_t size = Le(&b[pos + 4], 4);
        const size_t body = pos + 8;
        if (body + size > b.size()) return false;
        if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16) {
            if (Le(&b[body], 2) != 1) return false;  // PCM only
            out->channels = static_cast<int>(Le(&b[body + 2], 2));
            out->rate = static_cast<int>(Le(&b[body + 4], 4));
            bits = static_cast<int>(Le(&b[body + 14], 2));
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            // bits stays 0 until a format chunk is read, so a data chunk that comes first is
            // refused.
            if (bits != 16 || out->channels < 1) return false;
            out->samples.clear();
            for (size_t i = 0; i + 1 < size; i += 2)
                out->samples.push_back(static_cast<int16_t>(Le(&b[body + i], 2)) / 32768.0f);
            return true;
        }
        // RIFF pads odd chunks to even length: a 5-byte chunk at 12 has its body at 20 and the
        // next chunk at 26.
        pos = body + size + (size & 1);
    }
    return false;
}

bool DecodeOgg(const std::string& path, Sound* out) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    const vorbis_info* vi = ov_info(&vf, -1);
    out->channels = vi->channels;
    out->rate = static_cast<int>(vi->rate);
    out->samples.clear();
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns frames per channel, 0 at the end and a negative value for a gap or damage, which
        // fails the whole decode.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return false;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out->channels; ++c)
                out->samples.push_back(pcm[c][i]);
    }
    // ov_clear also closes the file that ov_fopen opened.
    ov_clear(&vf);
    return true;
}

bool DecodeSound(const std::string& path, Sound* out) {
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0)
        return DecodeOgg(path, out);
    return DecodeWav(ReadBytes(path), out);
}

std::string AssetPath(const std::string& name) {
    return std::string(SKYVORDEN_ASSET_DIR) + "/" + name;
}

}  // namespace assets_test
