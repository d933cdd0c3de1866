// SPDX-License-Identifier: MIT
#include "synth.h"

#include <algorithm>

namespace assetgen {

namespace {
// Returns a correction for the sample on each side of the phase wrap, rising 0 to 1 just before it
// and -1 to 0 just after; `dt` is the phase step per sample.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}
}  // namespace

// Subtracting the correction makes both sides of the drop from 1 to -1 meet at 0.
double Osc::Saw(double freq, double rate) {
    const double p = Advance(freq, rate);
    return 2 * p - 1 - PolyBlep(p, dt_);
}

double Osc::Square(double freq, double rate, double width) {
    const double p = Advance(freq, rate);
    double v = p < width ? 1 : -1;
    v += PolyBlep(p, dt_);
    // Shifts the phase so the falling edge lands on the wrap: with width 0.25, p = 0.25 gives q =
    // 1, wrapped to 0.
    double q = p + (1 - width);
    q -= std::floor(q);
    v -= PolyBlep(q, dt_);
    return v;
}

double Svf::Run(double in, double cutoff, double q, double rate) {
    // The sine is recomputed only when cutoff or rate changes; `low_` and `band_` carry over
    // between calls, so each signal needs its own filter.
    if (cutoff != cutoff_ || rate != rate_) {
        cutoff_ = cutoff;
        rate_ = rate;
        f_ = 2 * std::sin(3.14159265358979 * std::min(cutoff, rate * 0.2) / rate);
    }
    const double f = f_;
    const double damp = 1.0 / std::max(q, 0.5);
    // Two half steps keep it stable up to a fifth of the sample rate.
    for (int i = 0; i < 2; ++i) {
        low_ += f * 0.5 * band_;
        high_ = in - low_ - damp * band_;
        band_ += f * 0.5 * high_;
    }
    return low_;
}

double Adsr(double t, double attack, double decay, double sustain, double hold, double release) {
    if (t < 0) return 0;
    double level;
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1 - (1 - sustain) * (t - attack) / decay;
    else
        level = sustain;
    if (t > hold) {
        // The release starts from wherever the envelope stood at `hold`.
        const double at = Adsr(hold, attack, decay, sustain, hold + 1, release);
        const double r = (t - hold) / release;
        return r >= 1 ? 0 : at * (1 - r);
    }
    return level;
}

double Strike(double t, double attack, double decaySeconds) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    // Falls to about 37% `decaySeconds` after the attack ends.
    return std::exp(-(t - attack) / decaySeconds);
}

double MidiToHz(double note) {
    // Note 69 gives 440 Hz and 57 gives 220.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

void FinishEffect(std::vector<float>& samples, int rate, double peakDb) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    // Silent or empty input would otherwise divide by zero.
    if (peak <= 0) return;
    const double gain = std::pow(10.0, peakDb / 20.0) / peak;
    for (float& s : samples)
        s = static_cast<float>(s * gain);
    const size_t in = static_cast<size_t>(rate * 0.002), out = static_cast<size_t>(rate * 0.012);
    for (size_t i = 0; i < in && i < samples.size(); ++i)
        samples[i] *= static_cast<float>(i) / in;
    // Counts back from the end, so the last sample becomes exactly 0.
    for (size_t i = 0; i < out && i < samples.size(); ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace assetgen
