// SPDX-License-Identifier: MIT
// The feeder's side: decoding one ring block of music from Ogg Vorbis, the work the feeder thread
// does for every block the callback uses up.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sdl_audio_decode.h"

namespace {

void BM_OggBlock(benchmark::State& state) {
    std::ifstream in(SKYVORDEN_MIXER_FIXTURES "/tone441.ogg", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    auto stream = plat::detail::OpenOggStream(bytes);
    if (stream == nullptr) {
        state.SkipWithError("no fixture");
        return;
    }
    std::vector<int16_t> block(2 * 1024);
    for (auto _ : state) {
        int got = 0;
        while (got < 1024) {
            int n = stream->Read(block.data() + 2 * got, 1024 - got);
            if (n <= 0) {
                stream->Seek(0);
                continue;
            }
            got += n;
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_OggBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
