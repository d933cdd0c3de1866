// SPDX-License-Identifier: MIT
// Ogg Vorbis from bytes in memory (the archive's or a plain file's), through libvorbisfile.
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "platform/sdl_audio_decode.h"

namespace plat::detail {

namespace {

struct MemoryFile {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

size_t ReadMemory(void* ptr, size_t size, size_t count, void* source) {
    auto* f = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    size_t items = (f->size - f->pos) / size;
    if (items > count) items = count;
    if (items == 0) return 0;
    std::memcpy(ptr, f->data + f->pos, items * size);
    f->pos += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->pos)
                                            : static_cast<ogg_int64_t>(f->size);
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(f->size)) return -1;
    f->pos = static_cast<size_t>(to);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->pos);
}

const ov_callbacks kMemoryCallbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
// Without seeking vorbisfile does not look for the end first, so a cut file still opens.
const ov_callbacks kOneWayCallbacks = {ReadMemory, nullptr, nullptr, nullptr};

// vorbisfile's own conversion to 16 bits, written out so that it does not hang on the rounding
// mode.
int16_t ToSample(float v) {
    auto i = static_cast<int>(std::floor(static_cast<double>(v * 32768.0f) + 0.5));
    return static_cast<int16_t>(i > 32767 ? 32767 : (i < -32768 ? -32768 : i));
}

// Decodes up to `frames` frames of `channels` (1 or 2). Each link of a chained file says its own
// channel count, which need not be the first link's: the first two are kept, a mono link fills
// both. 0 at the end, -1 on a broken stream.
int ReadFrames(OggVorbis_File* vf, int channels, int16_t* out, int frames) {
    int got = 0;
    while (got < frames) {
        float** pcm = nullptr;
        int link = 0;
        long n = ov_read_float(vf, &pcm, frames - got, &link);
        if (n == OV_HOLE) continue;  // a gap in the stream: decoding goes on after it
        if (n < 0) return got > 0 ? got : -1;
        if (n == 0) break;
        const vorbis_info* info = ov_info(vf, link);
        if (info == nullptr || info->channels < 1 || n > frames - got) return got > 0 ? got : -1;
        for (long i = 0; i < n; ++i) {
            for (int c = 0; c < channels; ++c)
                out[(got + i) * channels + c] = ToSample(pcm[c < info->channels ? c : 0][i]);
        }
        got += static_cast<int>(n);
    }
    return got;
}

class OggStream : public mixer::StreamDecoder {
  public:
    explicit OggStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
        file_ = {bytes_.data(), bytes_.size(), 0};
        open_ = ov_open_callbacks(&file_, &vf_, nullptr, 0, kMemoryCallbacks) == 0;
        if (!open_) return;
        vorbis_info* info = ov_info(&vf_, -1);
        rate_ = static_cast<int>(info->rate);
        channels_ = info->channels >= 2 ? 2 : 1;
        ogg_int64_t total = ov_pcm_total(&vf_, -1);
        frames_ = total < 0 ? -1 : total;
    }
    ~OggStream() override {
        if (open_) ov_clear(&vf_);
    }
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    bool Open() const { return open_ && rate_ > 0 && channels_ > 0; }
    int Rate() const override { return rate_; }
    int Channels() const override { return channels_; }
    int64_t Frames() const override { return frames_; }
    int Read(int16_t* out, int frames) override { return ReadFrames(&vf_, channels_, out, frames); }
    bool Seek(int64_t frame) override { return ov_pcm_seek(&vf_, frame) == 0; }

  private:
    std::vector<uint8_t> bytes_;
    MemoryFile file_{};
    OggVorbis_File vf_{};
    bool open_ = false;
    int rate_ = 0;
    int channels_ = 0;
    int64_t frames_ = -1;
};

}  // namespace

bool DecodeOgg(const std::vector<uint8_t>& bytes, DecodedSound* out) {
    MemoryFile file = {bytes.data(), bytes.size(), 0};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, kMemoryCallbacks) != 0) {
        file.pos = 0;
        if (ov_open_callbacks(&file, &vf, nullptr, 0, kOneWayCallbacks) != 0) return false;
    }
    vorbis_info* info = ov_info(&vf, -1);
    out->rate = static_cast<int>(info->rate);
    out->channels = info->channels >= 2 ? 2 : 1;
    out->pcm.clear();
    // The length a file states is only a hint: a damaged one can state any.
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > kMaxDecodedFrames) total = kMaxDecodedFrames;
    if (total > 0) out->pcm.reserve(static_cast<size_t>(total) * out->channels);
    int16_t chunk[8192];
    bool ok = out->rate > 0;
    while (ok && out->pcm.size() < static_cast<size_t>(kMaxDecodedFrames) * out->channels) {
        int n = ReadFrames(&vf, out->channels, chunk, 8192 / out->channels);
        if (n < 0) ok = false;
        if (n <= 0) break;
        out->pcm.insert(out->pcm.end(), chunk, chunk + n * out->channels);
    }
    ov_clear(&vf);
    // A stream broken after its start still plays what came before the break.
    return out->rate > 0 && !out->pcm.empty();
}

std::unique_ptr<mixer::StreamDecoder> OpenOggStream(std::vector<uint8_t> bytes) {
    auto stream = std::make_unique<OggStream>(std::move(bytes));
    if (!stream->Open()) return nullptr;
    return stream;
}

}  // namespace plat::detail
