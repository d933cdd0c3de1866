// SPDX-License-Identifier: MIT
// The audio callback's cost at its busiest: 32 effect voices resampled from 22050 Hz, two music
// streams (one fading out, one coming in) and every gain ramping, into 48 kHz stereo.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/mixer.h"

namespace {

namespace mx = plat::mixer;

// Endless music: a slow sweep, decoded at once (the feeder's cost is not the callback's).
class SweepStream : public mx::StreamDecoder {
  public:
    int Rate() const override { return 44100; }
    int Channels() const override { return 2; }
    int64_t Frames() const override { return -1; }
    int Read(int16_t* out, int frames) override {
        for (int i = 0; i < frames; ++i, ++pos_) {
            out[2 * i] = out[2 * i + 1] = static_cast<int16_t>(8000.0 * std::sin(pos_ * 0.01));
        }
        return frames;
    }
    bool Seek(int64_t frame) override {
        pos_ = frame;
        return true;
    }

  private:
    int64_t pos_ = 0;
};

void BM_CallbackBusiest(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    mx::Reset();
    std::vector<int> effects;
    for (int i = 0; i < 11; ++i) {
        std::vector<int16_t> pcm(22050);
        for (size_t k = 0; k < pcm.size(); ++k)
            pcm[k] = static_cast<int16_t>(1000 * std::sin(k * (0.02 + 0.003 * i)));
        effects.push_back(mx::AddMemorySound(std::move(pcm), 1, 22050, 3));
    }
    int fading = mx::AddStreamSound(std::make_unique<SweepStream>());
    int coming = mx::AddStreamSound(std::make_unique<SweepStream>());
    mx::PumpStreams();
    for (int v = 0; v < 32; ++v)
        mx::Play(effects[v % effects.size()], true, true);
    mx::Play(fading, true, true);
    mx::Play(coming, true, true);
    mx::PumpStreams();
    std::vector<float> out(2 * frames);
    int step = 0;
    for (auto _ : state) {
        // A new volume every callback keeps every voice's gain ramping.
        ++step;
        for (size_t e = 0; e < effects.size(); ++e)
            mx::SetVolume(effects[e], 5000 + (step * 37 + e * 500) % 5000);
        mx::SetVolume(fading, 9500 - (step % 95) * 100);
        mx::SetVolume(coming, (step % 95) * 100);
        mx::Render(out.data(), frames, 48000);
        benchmark::DoNotOptimize(out.data());
        state.PauseTiming();
        mx::PumpStreams();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * frames);
    // Share of real time one callback of this size takes at 48 kHz.
    state.counters["budget_ms"] = frames * 1000.0 / 48000;
    mx::Reset();
}
BENCHMARK(BM_CallbackBusiest)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
