// SPDX-License-Identifier: MIT
// The building blocks of every sound: oscillators, envelopes, noise, filters, and the
// finishing steps (level, fades) shared by the effects and the music.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen {

constexpr double kTau = 6.28318530717958647692;

// Deterministic white noise in -1..1.
class Noise {
  public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
    double Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return (s_ >> 8) * (2.0 / 16777216.0) - 1.0;
    }

  private:
    uint32_t s_;
};

// Phase accumulator with band-limited saw and square (polyBLEP), so high notes do not alias.
class Osc {
  public:
    void Reset(double phase = 0) { p_ = phase; }
    double Sine(double freq, double rate) { return std::sin(kTau * Advance(freq, rate)); }
    double Tri(double freq, double rate) {
        const double p = Advance(freq, rate);
        return 4 * std::fabs(p - 0.5) - 1;
    }
    double Saw(double freq, double rate);
    double Square(double freq, double rate, double width = 0.5);

  private:
    double Advance(double freq, double rate) {
        const double p = p_;
        dt_ = freq / rate;
        p_ += dt_;
        p_ -= std::floor(p_);
        return p;
    }
    double p_ = 0, dt_ = 0;
};

// Chamberlin state-variable filter; cutoff in Hz, q about 0.5 (soft) .. 10 (ringing).
class Svf {
  public:
    void Reset() { low_ = band_ = 0; }
    // Returns low-pass; high() and band() hold the other outputs of the same step.
    double Run(double in, double cutoff, double q, double rate);
    double High() const { return high_; }
    double Band() const { return band_; }

  private:
    double low_ = 0, band_ = 0, high_ = 0;
    double cutoff_ = -1, rate_ = 0, f_ = 0;  // the last coefficient, reused while the cutoff holds
};

// Attack, decay to sustain, release after `hold` seconds; 0 outside.
double Adsr(double t, double attack, double decay, double sustain, double hold, double release);
// Exponential decay with a short linear attack, the shape of a plucked or struck sound.
double Strike(double t, double attack, double decaySeconds);
double MidiToHz(double note);

// Scales `samples` so that its peak is `peakDb` (negative, dBFS), then fades the first and last
// few milliseconds so that no sound starts or ends on a step.
void FinishEffect(std::vector<float>& samples, int rate, double peakDb);

}  // namespace assetgen
