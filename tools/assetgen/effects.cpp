// SPDX-License-Identifier: MIT
#include "effects.h"

#include <algorithm>
#include <functional>

#include "sound/effects.h"
#include "synth.h"

namespace assetgen {

namespace {

constexpr double kRate = kEffectRate;

std::vector<float> Render(double seconds, const std::function<double(double)>& sample) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(sample(i / kRate));
    return out;
}

// A short tonal blip: sine with a little second harmonic, pitch gliding from f0 to f1.
std::vector<float> Blip(double seconds, double f0, double f1, double decay) {
    Osc o;
    // Long enough for the decay to die away; the finish trims the silent end.
    return Render(std::max(seconds, decay * 7), [=](double t) mutable {
        const double f = f0 + (f1 - f0) * std::min(1.0, t / seconds);
        const double v = o.Sine(f, kRate);
        return (v + 0.25 * v * v * v) * Strike(t, 0.003, decay);
    });
}

// Notes one after another, each a soft bell (sine plus a quieter octave).
std::vector<float> Chime(const std::vector<double>& notes, double step, double decay, double tail) {
    const double total = step * notes.size() + std::max(tail, decay * 5);
    std::vector<Osc> a(notes.size()), b(notes.size());
    return Render(total, [&, a, b](double t) mutable {
        double s = 0;
        for (size_t k = 0; k < notes.size(); ++k) {
            const double lt = t - step * k;
            if (lt < 0) continue;
            const double f = MidiToHz(notes[k]);
            s += (a[k].Sine(f, kRate) + 0.3 * b[k].Sine(2 * f, kRate) * std::exp(-lt * 8)) *
                 Strike(lt, 0.004, decay);
        }
        return s;
    });
}

// Noise through a falling low-pass with a sub-bass thump: explosions of any size.
std::vector<float> Boom(double seconds, double cutoff0, double cutoff1, double thumpHz,
                        double decay, uint32_t seed) {
    Noise n(seed), sparks(seed * 7 + 1);
    Svf f, g, h;
    Osc sub;
    double crackle = 0;
    return Render(seconds, [=](double t) mutable {
        const double k = t / seconds;
        const double cut = cutoff0 * std::pow(cutoff1 / cutoff0, k);
        const double rumble = n.Next();
        const double body = f.Run(rumble, cut, 0.8, kRate);
        const double grit = g.Run(rumble, cut * 3, 0.7, kRate) * std::exp(-t * 18);
        const double thump =
            sub.Sine(thumpHz * (1.0 + 1.5 * std::exp(-t * 20)), kRate) * std::exp(-t * 6);
        // Debris: sparse crackles that thin out as the blast dies.
        const double r = sparks.Next();
        if (std::fabs(r) > 0.9985 - 0.002 * std::exp(-t * 4)) crackle += r > 0 ? 1 : -1;
        crackle *= 0.92;
        h.Run(crackle, 2500, 1.5, kRate);
        return (body * 1.4 + grit * 0.5 + thump * 0.9) * Strike(t, 0.002, decay) +
               h.Band() * 0.5 * Strike(t, 0.01, decay * 1.5);
    });
}

// Laser: a falling square through a resonant filter.
std::vector<float> Zap(double seconds, double f0, double f1, double width, double decay) {
    Osc o;
    Svf f;
    return Render(std::max(seconds, decay * 7), [=](double t) mutable {
        const double fr = f0 * std::pow(f1 / f0, std::min(1.0, t / seconds));
        const double v = o.Square(fr, kRate, width);
        return f.Run(v, fr * 3, 2.0, kRate) * Strike(t, 0.002, decay);
    });
}

std::vector<float> Mix(std::vector<float> a, const std::vector<float>& b, double gb,
                       size_t offset = 0) {
    if (a.size() < b.size() + offset) a.resize(b.size() + offset);
    for (size_t i = 0; i < b.size(); ++i)
        a[i + offset] += static_cast<float>(b[i] * gb);
    return a;
}

size_t At(double seconds) {
    return static_cast<size_t>(seconds * kRate);
}

std::vector<float> Effect(int n) {
    switch (n) {
        case sound::kEffectCursor:  // a light tick
            return Blip(0.07, 1320, 1250, 0.02);
        case sound::kEffectConfirm:  // rising two-note chime
            return Chime({79, 86}, 0.07, 0.18, 0.3);
        case sound::kEffectUnassign:  // a falling pair
            return Chime({76, 69}, 0.06, 0.08, 0.15);
        case sound::kEffectScreenshot: {  // two mechanical clicks with a breath of noise
            Noise nz(3);
            Svf f;
            return Render(0.16, [=](double t) mutable {
                const double c1 = Strike(t, 0.0005, 0.004), c2 = Strike(t - 0.07, 0.0005, 0.006);
                const double hiss = f.Run(nz.Next(), 6000, 0.7, kRate);
                return nz.Next() * (c1 + 0.8 * c2) + hiss * 0.25 * Strike(t, 0.003, 0.05);
            });
        }
        case sound::kEffectBlipHigh:  // soft high blip
            return Blip(0.09, 1760, 1900, 0.025);
        case sound::kEffectBlipLow:  // soft low blip
            return Blip(0.10, 660, 620, 0.035);
        case sound::kEffectLaunch: {  // metallic clank over a low thunk
            Osc a, b, c;
            Noise nz(6);
            Svf f;
            return Render(0.45, [=](double t) mutable {
                const double clank =
                    (a.Sine(523, kRate) + 0.7 * b.Sine(1390, kRate) + 0.5 * c.Sine(2210, kRate)) *
                    Strike(t, 0.001, 0.08);
                const double thunk = f.Run(nz.Next(), 300, 1.2, kRate) * Strike(t, 0.002, 0.09) * 3;
                return clank * 0.6 + thunk;
            });
        }
        case sound::kEffectChime:  // small chime
            return Chime({84}, 0.0, 0.12, 0.25);
        case sound::kEffectSoftZap:  // soft zap
            return Zap(0.12, 1800, 600, 0.3, 0.05);
        case sound::kEffectRise:  // gentle rising blip
            return Blip(0.12, 600, 900, 0.05);
        case sound::kEffectWaveStart: {  // a swelling rise
            Osc a, b;
            Svf f;
            return Render(0.9, [=](double t) mutable {
                const double fr = 110 * std::pow(4.0, t / 0.9);
                const double v = a.Saw(fr, kRate) + b.Saw(fr * 1.503, kRate);
                const double env = Adsr(t, 0.5, 0.1, 0.8, 0.65, 0.25);
                return f.Run(v, 300 + 3000 * t, 3.0, kRate) * env * 0.6;
            });
        }
        case sound::kEffectTick:  // two-tone tick
            return Chime({72, 79}, 0.04, 0.05, 0.1);
        case sound::kEffectPuff:  // short noise puff
            return Boom(0.18, 3000, 800, 180, 0.05, 12);
        case sound::kEffectBeam: {  // buzzing energy pulse
            Osc a, b, lfo;
            Svf f;
            return Render(0.16, [=](double t) mutable {
                const double wob = 1 + 0.05 * lfo.Sine(30, kRate);
                const double v = a.Saw(180 * wob, kRate) + 0.6 * b.Square(361 * wob, kRate);
                return f.Run(v, 2500, 4.0, kRate) * Adsr(t, 0.01, 0.03, 0.7, 0.11, 0.05) * 0.5;
            });
        }
        case sound::kEffectRelease: {  // bright burst that falls away
            auto zap = Zap(0.5, 2400, 120, 0.5, 0.16);
            return Mix(zap, Boom(0.5, 6000, 500, 90, 0.12, 14), 0.5);
        }
        case sound::kEffectGunnerShot: {  // a soft chirp with a breath of air, easy on the ear at
                                          // twelve a second
            Osc a;
            Noise nz(15);
            Svf f, g;
            return Render(0.12, [=](double t) mutable {
                const double fr = 1300 * std::pow(0.3, std::min(1.0, t / 0.07));
                const double chirp =
                    f.Run(a.Tri(fr, kRate), 3000, 0.7, kRate) * Strike(t, 0.001, 0.03);
                g.Run(nz.Next(), 4500, 1.2, kRate);
                const double air = g.Band() * Strike(t, 0.0005, 0.012);
                return chirp + air * 0.6;
            });
        }
        case sound::kEffectAlarm: {  // two-tone warning, each tone struck and filtered
            Osc a, b;
            Svf f;
            return Render(0.6, [=](double t) mutable {
                const double seg = 0.135;
                const int k = static_cast<int>(t / seg);
                const double lt = t - k * seg;
                const double fr = k % 2 ? 880 : 660;
                const double v = a.Square(fr, kRate, 0.5) * 0.5 + b.Sine(fr * 0.5, kRate);
                const double env = k < 4 ? Adsr(lt, 0.005, 0.06, 0.6, seg - 0.02, 0.015) : 0;
                return f.Run(v, 2500, 0.9, kRate) * env * 0.6;
            });
        }
        case sound::kEffectPing:  // soft ping
            return Chime({91}, 0.0, 0.08, 0.15);
        case sound::kEffectThud:  // low thud
            return Boom(0.25, 800, 200, 70, 0.08, 18);
        case sound::kEffectFall:  // descending blip
            return Blip(0.12, 900, 500, 0.05);
        case sound::kEffectDrone: {  // a quick pneumatic fwip
            Noise nz(20);
            Svf f;
            return Render(0.28, [=](double t) mutable {
                const double cut = 600 * std::pow(8.0, std::min(1.0, t / 0.18));
                return f.Run(nz.Next(), cut, 3.0, kRate) * Strike(t, 0.01, 0.05) * 1.5;
            });
        }
        case sound::kEffectSparkle:  // sparkle
            return Chime({88, 91, 96}, 0.035, 0.06, 0.15);
        case sound::kEffectVolley: {  // three staggered zaps
            auto z = Zap(0.14, 2600, 900, 0.4, 0.04);
            auto out = z;
            out = Mix(out, Zap(0.14, 2900, 1000, 0.4, 0.04), 0.8, At(0.025));
            return Mix(out, Zap(0.14, 3200, 1100, 0.4, 0.04), 0.6, At(0.05));
        }
        case sound::kEffectClawPull: {  // heavy ratchet over a strained groan
            Osc a, b;
            Noise nz(23);
            Svf f;
            return Render(0.5, [=](double t) mutable {
                const double groan =
                    a.Saw(70 + 15 * std::sin(t * 9), kRate) + 0.5 * b.Saw(105, kRate);
                const double g = f.Run(groan, 500, 2.0, kRate) * Adsr(t, 0.05, 0.1, 0.8, 0.4, 0.1);
                const double tick = std::fmod(t, 0.07);
                const double ratchet = nz.Next() * Strike(tick, 0.0005, 0.006);
                return g * 0.7 + ratchet * 0.6;
            });
        }
        case sound::kEffectBigBlast:  // long boom with rumble
            return Boom(1.6, 2500, 90, 45, 0.45, 24);
        case sound::kEffectSmallBlast:  // small explosion
            return Boom(0.4, 4000, 400, 80, 0.1, 25);
        case sound::kEffectWhoosh:  // airy whoosh
            return Boom(0.3, 1500, 4000, 200, 0.1, 26);
        case sound::kEffectRing:  // ring
            return Chime({81, 88}, 0.0, 0.15, 0.25);
        case sound::kEffectGameOver: {  // a slow falling minor phrase
            auto c = Chime({69, 65, 62, 57}, 0.38, 0.35, 1.4);
            Osc pad1, pad2;
            Svf f;
            auto pad = Render(2.9, [=](double t) mutable {
                const double v =
                    pad1.Saw(MidiToHz(45), kRate) + pad2.Saw(MidiToHz(52) * 1.003, kRate);
                return f.Run(v, 700, 0.8, kRate) * Adsr(t, 0.6, 0.3, 0.6, 2.0, 0.9) * 0.25;
            });
            return Mix(c, pad, 1.0);
        }
        case sound::kEffectGunnerLost: {  // explosion and a falling tone
            auto b = Boom(0.9, 5000, 150, 60, 0.25, 29);
            return Mix(b, Zap(0.7, 1200, 80, 0.5, 0.25), 0.5);
        }
        case sound::kEffectBeamerLost: {  // deeper, with an electric crackle
            auto b = Boom(0.9, 3500, 120, 50, 0.28, 30);
            return Mix(b, Zap(0.6, 700, 60, 0.3, 0.2), 0.6);
        }
        case sound::kEffectPlanetHit:  // deep impact
        default:
            return Boom(0.7, 900, 60, 38, 0.25, 31);
    }
}

// Every effect sits this far under its level below: the whole recorded game at VOLUME SE 100
// then reaches the mixer's limiter in well under 1 % of its 50 ms windows (8 dB less left it
// at 0.5-0.8 %, none left it at 62 %).
constexpr double kMixHeadroomDb = 9.0;

// Peak level per effect (dBFS) before the headroom: the frequent and soft ones lower, the
// blasts highest.
double PeakDb(int n) {
    switch (n) {
        case sound::kEffectGunnerShot:
            return -4.5;  // gunner shot, twelve volleys a second: heard, not tiring
        case sound::kEffectBeam:
            return -5.0;  // beam, every fourth frame
        case sound::kEffectCursor:
        case sound::kEffectBlipHigh:
        case sound::kEffectBlipLow:
            return -4.5;
        case sound::kEffectBigBlast:
        case sound::kEffectGunnerLost:
        case sound::kEffectBeamerLost:
        case sound::kEffectPlanetHit:
            return -1.5;
        case sound::kEffectSmallBlast:
            return -3.0;
        default:
            return -3.5;
    }
}

// Saturation before the final level: the blasts and impacts gain body (loudness) for the same
// peak, so they sit on top of the music.
double Drive(int n) {
    switch (n) {
        case sound::kEffectBigBlast:
        case sound::kEffectSmallBlast:
        case sound::kEffectGunnerLost:
        case sound::kEffectBeamerLost:
        case sound::kEffectPlanetHit:
            return 2.5;
        case sound::kEffectLaunch:
        case sound::kEffectRelease:
        case sound::kEffectVolley:
            return 1.6;
        default:
            return 0;
    }
}

}  // namespace

std::vector<float> MakeEffect(int n) {
    std::vector<float> s = Effect(n);
    if (const double drive = Drive(n); drive > 0) {
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        if (peak > 0)
            for (float& v : s)
                v = static_cast<float>(std::tanh(drive * v / peak) / std::tanh(drive));
    }
    FinishEffect(s, kEffectRate, PeakDb(n) - kMixHeadroomDb);
    return s;
}

}  // namespace assetgen
