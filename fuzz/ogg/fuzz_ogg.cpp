// SPDX-License-Identifier: MIT
// Any bytes as an Ogg Vorbis file, through vorbisfile over memory both ways the platform reads
// one: decoded whole (an effect) and streamed (music), with seeks. Refused, or frames of one or
// two channels at a real rate, in blocks no larger than asked for.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl_audio_decode.h"

// libvorbisfile 1.3.7 loses a few bytes when a chained file breaks off while it is being opened
// (tests/lsan.supp says the same for the suite); without this a run stops at once on the corpus.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libvorbisfile.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    plat::detail::DecodedSound whole;
    if (plat::detail::DecodeOgg(bytes, &whole)) {
        if (whole.rate <= 0 || (whole.channels != 1 && whole.channels != 2) || whole.pcm.empty() ||
            whole.pcm.size() % static_cast<size_t>(whole.channels) != 0)
            std::abort();
    }
    auto stream = plat::detail::OpenOggStream(std::move(bytes));
    if (stream == nullptr) return 0;
    if (stream->Rate() <= 0 || (stream->Channels() != 1 && stream->Channels() != 2)) std::abort();
    static int16_t block[2 * 1024];
    int64_t frames = 0;
    // Enough for any seed; a longer file is read in part.
    for (int i = 0; i < 64; ++i) {
        int n = stream->Read(block, 1024);
        if (n > 1024) std::abort();
        if (n <= 0) break;
        frames += n;
    }
    for (int64_t at : {int64_t{0}, frames / 2, stream->Frames(), int64_t{-1}}) {
        if (stream->Seek(at) && stream->Read(block, 64) > 64) std::abort();
    }
    return 0;
}
