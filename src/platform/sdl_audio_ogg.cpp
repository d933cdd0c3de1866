// Ogg Vorbis from bytes in memory (the archive's or a plain file's), through libvorbisfile.
#include <vorbis/vorbisfile.h>

#include <bit>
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

// Samples come out in the host's byte order.
constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;

const ov_callbacks kMemoryCallbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
// Without seeking vorbisfile does not look for the end first, so a cut file still opens.
const ov_callbacks kOneWayCallbacks = {ReadMemory, nullptr, nullptr, nullptr};

// Decodes up to `frames` frames, dropping channels beyond the second. 0 at the end, -1 on a
// broken stream.
int ReadFrames(OggVorbis_File* vf, int channels, int16_t* out, int frames) {
    int fileChannels = ov_info(vf, -1)->channels;
    int got = 0;
    int16_t wide[4096];
    while (got < frames) {
        int want = frames - got;
        int bytes;
        int section = 0;
        if (fileChannels == channels) {
            bytes = static_cast<int>(ov_read(vf, reinterpret_cast<char*>(out + got * channels),
                                             want * channels * 2, kBigEndian, 2, 1, &section));
        } else {
            int fit = static_cast<int>(sizeof wide / sizeof wide[0]) / fileChannels;
            if (want > fit) want = fit;
            bytes = static_cast<int>(ov_read(vf, reinterpret_cast<char*>(wide),
                                             want * fileChannels * 2, kBigEndian, 2, 1, &section));
            for (int i = 0; i < bytes / (2 * fileChannels); ++i) {
                out[(got + i) * 2] = wide[i * fileChannels];
                out[(got + i) * 2 + 1] = wide[i * fileChannels + 1];
            }
        }
        if (bytes == OV_HOLE) continue;  // a gap in the stream: decoding goes on after it
        if (bytes < 0) return got > 0 ? got : -1;
        if (bytes == 0) break;
        got += bytes / (2 * fileChannels);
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
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0) out->pcm.reserve(static_cast<size_t>(total) * out->channels);
    int16_t chunk[8192];
    bool ok = out->rate > 0;
    while (ok) {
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
