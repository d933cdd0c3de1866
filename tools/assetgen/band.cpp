// SPDX-License-Identifier: MIT
#include "band.h"

#include <algorithm>
#include <cmath>

#include "synth.h"

namespace assetgen::band {

namespace {

// Constant-power pan gains, -1 left .. 1 right.
struct Pan {
    // Gains for the two sides. Both lie in 0..1 for a pan within -1..1.
    double l, r;
    explicit Pan(double pan) {
        // Maps -1..1 onto 0..pi/2, so the squares of the two gains add up to 1 at each position:
        // pan 0 gives pi/4 and about 0.707 on both sides, pan -1 gives 1 and 0.
        const double a = (pan + 1) * 0.25 * 3.14159265358979;
        l = std::cos(a);
        r = std::sin(a);
    }
};

const Pan kCentre(0), kSnarePan(0.1), kCrashLeft(-0.3), kCrashRight(0.4);

// Adds one mono sample i frames after the note's start. Loop::Add takes the index modulo the
// loop's length, so the instruments may run past the end, but the loop must hold at least one
// frame.
void Put(const Voice& v, size_t i, double x, const Pan& p) {
    v.out->Add(v.start + i, x * p.l, x * p.r);
}

}  // namespace

// The gentle voice is a triangle with a sine an octave up; the other is two saws 0.3 % either side
// of the pitch, which beat against each other, over a square an octave down.
void Lead(Voice v, double seconds, int note, double vel, bool gentle, double pan) {
    const Pan p(pan);
    Osc a, b, c, lfo;
    Svf f;
    const double hz = MidiToHz(note);
    const double rel = gentle ? 0.35 : 0.12;
    // Frames go on past `seconds` for the release: a gentle half-second note writes 0.85 s.
    const size_t n = static_cast<size_t>((seconds + rel) * kRate);
    // Lives outside the loop because it is refreshed only on some frames; i = 0 sets it before the
    // filter first reads it.
    double cut = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        // Vibrato waits 0.18 s, then deepens to 0.4 % of the pitch by 0.43 s, where (0.43 - 0.18)
        // * 4 reaches 1.
        const double vib =
            1 + 0.004 * std::min(1.0, std::max(0.0, (t - 0.18) * 4)) * lfo.Sine(5.5, kRate);
        double s;
        if (gentle)
            s = a.Tri(hz * vib, kRate) + 0.35 * b.Sine(hz * 2 * vib, kRate);
        else
            s = 0.5 * a.Saw(hz * vib * 1.003, kRate) + 0.5 * b.Saw(hz * vib * 0.997, kRate) +
                0.3 * c.Square(hz * vib * 0.5, kRate, 0.5);
        // Filter sweeps move at a control rate of one step in 32 frames, plenty for a sweep.
        if (i % 32 == 0) cut = gentle ? 3000 : 900 + 3500 * std::exp(-t * 6);
        s = f.Run(s, cut, 1.2, kRate);
        const double env = Adsr(t, gentle ? 0.03 : 0.008, 0.15, 0.7, seconds, rel);
        Put(v, i, s * env * vel, p);
    }
}

void Pad(Voice v, double seconds, int note, double vel, double pan) {
    const Pan p(pan);
    Osc o[3];
    for (int k = 0; k < 3; ++k)
        o[k].Reset(0.31 * k);
    Svf f;
    const double hz = MidiToHz(note);
    // Ratios 0.6 % either side of the pitch: around 440 Hz the outer saws run at 437.36 and 442.64
    // Hz, a slow beat of about 2.6 Hz against the middle one.
    const double detune[3] = {0.994, 1.0, 1.006};
    // The extra 0.6 s matches the release given to Adsr below; change both together or the tail is
    // cut short.
    const size_t n = static_cast<size_t>((seconds + 0.6) * kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        double s = 0;
        for (int k = 0; k < 3; ++k)
            s += o[k].Saw(hz * detune[k], kRate);
        s = f.Run(s, 1400, 0.7, kRate);
        Put(v, i, s * Adsr(t, 0.25, 0.4, 0.75, seconds, 0.6) * vel, p);
    }
}

void Bass(Voice v, double seconds, int note, double vel) {
    Osc a, b;
    Svf f;
    const double hz = MidiToHz(note);
    const size_t n = static_cast<size_t>((seconds + 0.05) * kRate);
    double cut = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        const double s = a.Saw(hz, kRate) * 0.6 + b.Square(hz * 0.5, kRate) * 0.5;
        // The cutoff starts at 1580 Hz and sinks towards 180, so a note opens bright and darkens;
        // after 0.1 s it is near 525 Hz.
        if (i % 32 == 0) cut = 180 + 1400 * std::exp(-t * 14);
        Put(v, i, f.Run(s, cut, 2.2, kRate) * Adsr(t, 0.004, 0.1, 0.8, seconds, 0.05) * vel,
            kCentre);
    }
}

// Takes no length: each note writes 0.35 s however soon the next one follows, and overlapping
// notes add up in the loop.
void Pluck(Voice v, int note, double vel, double pan) {
    const Pan p(pan);
    Osc a;
    Svf f;
    const double hz = MidiToHz(note);
    const size_t n = static_cast<size_t>(0.35 * kRate);
    double cut = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        if (i % 32 == 0) cut = 600 + 4000 * std::exp(-t * 25);
        const double s = f.Run(a.Square(hz, kRate, 0.3), cut, 1.5, kRate);
        Put(v, i, s * Strike(t, 0.002, 0.09) * vel, p);
    }
}

void Kick(Voice v, double vel) {
    Osc a;
    const size_t n = static_cast<size_t>(0.35 * kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        // The pitch drops from 158 Hz towards 48 and is already near 51 Hz after 0.1 s.
        const double s = a.Sine(48 + 110 * std::exp(-t * 35), kRate);
        Put(v, i, s * Strike(t, 0.001, 0.12) * vel, kCentre);
    }
}

void Snare(Voice v, double vel, uint32_t seed) {
    Noise nz(seed);
    Osc a;
    Svf f;
    const size_t n = static_cast<size_t>(0.25 * kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        // Run is called to move the filter on; its return value is dropped and the band output is
        // read afterwards, so it must come before Band().
        f.Run(nz.Next(), 3500, 0.9, kRate);
        const double s = f.Band() * 1.4 * Strike(t, 0.001, 0.07) +
                         a.Sine(190, kRate) * Strike(t, 0.001, 0.04) * 0.6;
        Put(v, i, s * vel, kSnarePan);
    }
}

void Tom(Voice v, double hz, double vel, double pan) {
    const Pan p(pan);
    Osc a;
    // The seed is the pitch cut to whole hertz, so 110.2 and 110.9 share the seed 110. hz must not
    // be negative, as the conversion to unsigned would be undefined.
    Noise nz(static_cast<uint32_t>(hz));
    const size_t n = static_cast<size_t>(0.4 * kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        const double s =
            a.Sine(hz * (1 + 0.5 * std::exp(-t * 30)), kRate) * Strike(t, 0.001, 0.11) +
            nz.Next() * Strike(t, 0.0005, 0.01) * 0.3;
        Put(v, i, s * vel, p);
    }
}

void Hat(Voice v, double vel, double decay, uint32_t seed, double pan) {
    const Pan p(pan);
    Noise nz(seed);
    Svf f;
    // Length follows decay: 0.05 gives 0.3 s of frames.
    const size_t n = static_cast<size_t>((decay * 6) * kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        f.Run(nz.Next(), 7000, 0.8, kRate);
        Put(v, i, f.High() * Strike(t, 0.0005, decay) * vel, p);
    }
}

void Crash(Voice v, double vel, uint32_t seed) {
    Noise nz(seed);
    Svf f;
    const size_t n = static_cast<size_t>(1.8 * kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kRate;
        f.Run(nz.Next(), 5000, 0.6, kRate);
        const double s = f.High() * Strike(t, 0.002, 0.45) * vel;
        Put(v, i, s, kCrashLeft);
        // The same sample again 37 frames later and quieter on the other side; the late copies
        // reach past n, which the wrap in Add absorbs.
        Put(v, i + 37, s * 0.8, kCrashRight);  // a little width
    }
}

void Riser(Voice v, double seconds, uint32_t seed) {
    Noise nz(seed);
    Svf f;
    const Pan p(0);
    const size_t n = static_cast<size_t>(seconds * kRate);
    for (size_t i = 0; i < n; ++i) {
        // k climbs from 0 to just under 1. The filter frequency rises by equal ratios from 400
        // towards 8000 Hz, about 1789 at halfway, where k * k gives a quarter of the final gain.
        const double k = static_cast<double>(i) / n;
        f.Run(nz.Next(), 400 * std::pow(20.0, k), 3.0, kRate);
        Put(v, i, f.Band() * k * k * 0.35, p);
    }
}

// Adds to what out already holds; out must be at least as long as in.
void Room(const std::vector<float>& in, std::vector<float>& out, double wet) {
    const size_t n = in.size();
    const size_t combLen[4] = {1693, 1759, 1622, 1548};
    const size_t apLen[2] = {605, 480};
    std::vector<float> comb[4], ap[2];
    // Indices, delay lines and damping live outside the pass loop, since clearing them between
    // passes would lose the tail the second pass starts from.
    size_t ci[4] = {0, 0, 0, 0}, ai[2] = {0, 0};
    float damp[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k)
        comb[k].assign(combLen[k], 0);
    for (int k = 0; k < 2; ++k)
        ap[k].assign(apLen[k], 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            // A quarter, because four combs are summed below.
            const float x = in[i] * 0.25f;
            float y = 0;
            for (int k = 0; k < 4; ++k) {
                const float d = comb[k][ci[k]];
                // A one-pole low-pass in the feedback path, so highs die sooner than lows. Its
                // gain for steady input is 1, which leaves 0.82 as the comb's loop gain and makes
                // the tail decay.
                damp[k] = d * 0.7f + damp[k] * 0.3f;
                comb[k][ci[k]] = x + damp[k] * 0.82f;
                ci[k] = (ci[k] + 1) % combLen[k];
                y += d;
            }
            for (int k = 0; k < 2; ++k) {
                const float d = ap[k][ai[k]];
                // Stores the incoming y, so this must come before y is replaced by the stage's
                // output two lines down.
                ap[k][ai[k]] = y + d * 0.5f;
                ai[k] = (ai[k] + 1) % apLen[k];
                y = d - y * 0.5f;
            }
            if (pass == 1) out[i] += static_cast<float>(y * wet);
        }
    }
}

// The dry send goes into out along with the repeats, so mixing it in elsewhere too would double
// it. out needs at least as many frames as send.
void Echo(Loop& send, Loop& out, size_t delay, double feedback, double mix) {
    const size_t n = send.Frames();
    std::vector<float> dl(n, 0), dr(n, 0);
    // dl and dr carry over: in the first pass the early frames read silence from the loop's end,
    // in later passes they read the tail left there.
    for (int pass = 0; pass < 3; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            // Reducing delay first keeps the unsigned subtraction from going below zero: with n =
            // 100, delay = 130 and i = 10, (110 - 30) % 100 gives 80.
            const size_t j = (i + n - delay % n) % n;
            // Ping-pong: each repeat crosses to the other side.
            const float nl = static_cast<float>(send.l_[i] + dr[j] * feedback);
            const float nr = static_cast<float>(send.r_[i] + dl[j] * feedback);
            dl[i] = nl;
            dr[i] = nr;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + n - delay % n) % n;
        out.l_[i] += static_cast<float>(send.l_[i] + dl[j] * mix);
        out.r_[i] += static_cast<float>(send.r_[i] + dr[j] * mix);
    }
}
}  // namespace assetgen::band
