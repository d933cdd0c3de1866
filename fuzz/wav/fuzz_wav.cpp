// SPDX-License-Identifier: MIT
// Any bytes as an effect's WAV file, through the platform's loader and into the mixer: refused,
// or a sound of one or two channels at a real rate that plays to its end and mixes to finite
// samples within the mixer's range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/mixer.h"
#include "platform/sdl_audio_decode.h"

namespace mixer = plat::mixer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    plat::detail::DecodedSound sound;
    if (!plat::detail::DecodeWav(bytes, &sound)) return 0;
    if (sound.rate <= 0 || (sound.channels != 1 && sound.channels != 2) ||
        sound.pcm.size() % static_cast<size_t>(sound.channels) != 0)
        std::abort();
    mixer::Reset();
    int handle = mixer::AddMemorySound(std::move(sound.pcm), sound.channels, sound.rate, 3);
    if (handle < 0) std::abort();
    mixer::SetVolume(handle, 10000);
    mixer::SetLoopPoint(handle, 1);
    mixer::Play(handle, true, true);
    mixer::Play(handle, false, true);
    static float out[2 * 256];
    for (int block = 0; block < 6; ++block) {
        mixer::Render(out, 256, 48000);
        for (float v : out) {
            if (!std::isfinite(v) || std::fabs(v) > 8.0f) std::abort();
        }
    }
    mixer::Reset();
    return 0;
}
