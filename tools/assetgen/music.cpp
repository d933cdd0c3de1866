// SPDX-License-Identifier: MIT
#include "music.h"

#include <algorithm>
#include <cmath>

#include "band.h"
#include "synth.h"

namespace assetgen {

namespace {

using namespace band;

// A seven-note scale as semitones above the tonic; degrees beyond 6 climb octaves.
struct Scale {
    int steps[7];
    int tonic;  // MIDI note of degree 0
    int Note(int degree, bool raiseSeventh) const {
        const int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        const int d = degree - oct * 7;
        int n = tonic + steps[d] + 12 * oct;
        if (raiseSeventh && d == 6) n += 1;
        return n;
    }
    // The note two scale steps below `note` (a diatonic third); a note outside the scale, such
    // as the raised seventh, counts as the step it was raised from.
    int ThirdBelow(int note) const {
        for (int degree = 35; degree >= -14; --degree) {
            const int n = Note(degree, false);
            if (n <= note) return Note(degree - 2, false);
        }
        return note - 4;
    }
};

// One note of a melody: bar within its eight-bar phrase, sixteenth step, length in sixteenths,
// and its name ("E5", "G#4").
struct LeadNote {
    int bar, step, length;
    const char* name;
};

struct Phrase {
    const LeadNote* notes;
    int count;
};

// MIDI number of a note name such as "C5" or "G#4".
int NoteNumber(const char* name) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int n = kSemitone[name[0] - 'A'];
    int i = 1;
    if (name[i] == '#') n += 1, ++i;
    return n + 12 * (name[i] - '0' + 1);
}

enum Flags : unsigned {
    kDrums = 1,
    kFullDrums = 2,
    kBass = 4,
    kPad = 8,
    kArp = 16,
    kLead = 32,
    kLeadHigh = 64,
    kCrash = 128,
    kFill = 256,
};

struct Section {
    int bars;
    int chords[8];  // chord root degree per bar; 10 + d marks a major chord on degree d (raised
                    // 3rd)
    unsigned flags;
    int phrase;  // the melody the lead plays, when the section has one
};

struct Song {
    double bpm;
    Scale scale;
    const Section* sections;
    int sectionCount;
    const Phrase* phrases;
    bool gentle;  // the configuration screen's softer instruments
};
// The melodies, written out. Over each bar's chord the notes on the beat are chord tones; the
// last bar of a phrase leads back to the tonic.
const LeadNote kWaveTheme[] = {
    {0, 0, 3, "E5"},  {0, 3, 1, "D5"},  {0, 4, 2, "C5"},  {0, 6, 2, "E5"},  {0, 8, 4, "A5"},
    {0, 12, 2, "G5"}, {0, 14, 2, "E5"}, {1, 0, 3, "F5"},  {1, 3, 1, "E5"},  {1, 4, 4, "C5"},
    {1, 8, 6, "A4"},  {1, 14, 2, "C5"}, {2, 0, 3, "E5"},  {2, 3, 1, "D5"},  {2, 4, 2, "C5"},
    {2, 6, 2, "E5"},  {2, 8, 4, "G5"},  {2, 12, 2, "E5"}, {2, 14, 2, "G5"}, {3, 0, 6, "B5"},
    {3, 6, 2, "A5"},  {3, 8, 4, "G5"},  {3, 12, 4, "D5"}, {4, 0, 3, "E5"},  {4, 3, 1, "D5"},
    {4, 4, 2, "C5"},  {4, 6, 2, "E5"},  {4, 8, 4, "A5"},  {4, 12, 2, "B5"}, {4, 14, 2, "C6"},
    {5, 0, 3, "C6"},  {5, 3, 1, "B5"},  {5, 4, 4, "A5"},  {5, 8, 4, "F5"},  {5, 12, 4, "A5"},
    {6, 0, 3, "G5"},  {6, 3, 1, "F5"},  {6, 4, 2, "E5"},  {6, 6, 2, "D5"},  {6, 8, 4, "B4"},
    {6, 12, 4, "D5"}, {7, 0, 4, "E5"},  {7, 4, 4, "G#5"}, {7, 8, 8, "B5"},
};
const LeadNote kWaveBridge[] = {
    {0, 0, 6, "F5"},  {0, 6, 2, "E5"},   {0, 8, 4, "D5"},  {0, 12, 4, "A5"}, {1, 0, 6, "C6"},
    {1, 6, 2, "B5"},  {1, 8, 8, "A5"},   {2, 0, 4, "A5"},  {2, 4, 2, "G5"},  {2, 6, 2, "F5"},
    {2, 8, 4, "C5"},  {2, 12, 4, "F5"},  {3, 0, 6, "E5"},  {3, 6, 2, "D5"},  {3, 8, 4, "C5"},
    {3, 12, 4, "G5"}, {4, 0, 6, "F5"},   {4, 6, 2, "E5"},  {4, 8, 4, "D5"},  {4, 12, 2, "F5"},
    {4, 14, 2, "A5"}, {5, 0, 4, "C6"},   {5, 4, 2, "B5"},  {5, 6, 2, "C6"},  {5, 8, 8, "E6"},
    {6, 0, 4, "D6"},  {6, 4, 4, "B5"},   {6, 8, 4, "G#5"}, {6, 12, 4, "E5"}, {7, 0, 8, "B4"},
    {7, 8, 4, "E5"},  {7, 12, 4, "G#5"},
};
const LeadNote kWaveClimb[] = {
    {0, 0, 2, "A5"},  {0, 2, 2, "C6"},  {0, 4, 2, "A5"},  {0, 6, 2, "F5"},  {0, 8, 4, "C5"},
    {0, 12, 4, "F5"}, {1, 0, 2, "B5"},  {1, 2, 2, "D6"},  {1, 4, 2, "B5"},  {1, 6, 2, "G5"},
    {1, 8, 4, "D5"},  {1, 12, 4, "G5"}, {2, 0, 4, "G5"},  {2, 4, 4, "E5"},  {2, 8, 4, "B4"},
    {2, 12, 4, "E5"}, {3, 0, 8, "A5"},  {3, 8, 4, "E5"},  {3, 12, 4, "C5"}, {4, 0, 2, "A5"},
    {4, 2, 2, "C6"},  {4, 4, 2, "A5"},  {4, 6, 2, "F5"},  {4, 8, 4, "C6"},  {4, 12, 4, "A5"},
    {5, 0, 2, "B5"},  {5, 2, 2, "D6"},  {5, 4, 2, "B5"},  {5, 6, 2, "G5"},  {5, 8, 4, "D6"},
    {5, 12, 4, "B5"}, {6, 0, 4, "G#5"}, {6, 4, 4, "B5"},  {6, 8, 8, "E6"},  {7, 0, 4, "D6"},
    {7, 4, 4, "B5"},  {7, 8, 4, "G#5"}, {7, 12, 4, "B5"},
};
const LeadNote kCalmTheme[] = {
    {0, 0, 4, "A4"},  {0, 4, 4, "C5"},  {0, 8, 6, "F5"},  {0, 14, 2, "E5"}, {1, 0, 8, "D5"},
    {1, 8, 4, "B4"},  {1, 12, 4, "G4"}, {2, 0, 4, "G4"},  {2, 4, 4, "B4"},  {2, 8, 6, "E5"},
    {2, 14, 2, "D5"}, {3, 0, 12, "C5"}, {3, 12, 4, "E5"}, {4, 0, 6, "A5"},  {4, 6, 2, "G5"},
    {4, 8, 4, "F5"},  {4, 12, 4, "C5"}, {5, 0, 6, "D5"},  {5, 6, 2, "E5"},  {5, 8, 4, "F5"},
    {5, 12, 4, "D5"}, {6, 0, 8, "E5"},  {6, 8, 4, "D5"},  {6, 12, 4, "C5"}, {7, 0, 16, "C5"},
};
const LeadNote kCalmBridge[] = {
    {0, 0, 4, "F5"},  {0, 4, 4, "E5"}, {0, 8, 4, "D5"},  {0, 12, 4, "A4"}, {1, 0, 4, "G5"},
    {1, 4, 4, "E5"},  {1, 8, 8, "B4"}, {2, 0, 6, "A5"},  {2, 6, 2, "G5"},  {2, 8, 4, "F5"},
    {2, 12, 4, "C5"}, {3, 0, 4, "D5"}, {3, 4, 4, "G5"},  {3, 8, 8, "B5"},  {4, 0, 6, "C6"},
    {4, 6, 2, "B5"},  {4, 8, 4, "A5"}, {4, 12, 4, "E5"}, {5, 0, 4, "F5"},  {5, 4, 4, "A5"},
    {5, 8, 8, "C6"},  {6, 0, 4, "B5"}, {6, 4, 4, "A5"},  {6, 8, 4, "G5"},  {6, 12, 4, "D5"},
    {7, 0, 8, "D5"},  {7, 8, 4, "G4"}, {7, 12, 4, "B4"},
};
template <size_t N>
constexpr Phrase PhraseOf(const LeadNote (&notes)[N]) {
    return {notes, static_cast<int>(N)};
}
const Phrase kWavePhrases[] = {PhraseOf(kWaveTheme), PhraseOf(kWaveBridge), PhraseOf(kWaveClimb)};
const Phrase kCalmPhrases[] = {PhraseOf(kCalmTheme), PhraseOf(kCalmBridge)};

// A minor: 0 A, 1 B, 2 C, 3 D, 4 E, 5 F, 6 G; 14 is E major.
const Section kWaveSections[] = {
    {4, {0, 0, 5, 6}, kDrums | kBass | kCrash, 0},
    {8, {0, 5, 2, 6, 0, 5, 6, 14}, kDrums | kFullDrums | kBass | kPad | kLead | kCrash | kFill, 0},
    {8, {3, 0, 5, 2, 3, 0, 14, 14}, kDrums | kFullDrums | kBass | kPad | kLead | kCrash | kFill, 1},
    {4, {5, 6, 0, 0}, kPad | kArp | kBass, 0},
    {8,
     {0, 5, 2, 6, 0, 5, 6, 14},
     kDrums | kFullDrums | kBass | kPad | kLead | kLeadHigh | kArp | kCrash | kFill,
     0},
    {8,
     {5, 6, 4, 0, 5, 6, 14, 14},
     kDrums | kFullDrums | kBass | kPad | kLead | kArp | kCrash | kFill,
     2},
    {8, {0, 5, 2, 6, 0, 5, 6, 14}, kDrums | kFullDrums | kBass | kPad | kArp | kCrash | kFill, 0},
};
// C major: 0 C, 1 D, 2 E, 3 F, 4 G, 5 A, 6 B.
const Section kCalmSections[] = {
    {4, {3, 4, 2, 5}, kPad | kArp, 0},
    {8, {3, 4, 2, 5, 3, 4, 0, 0}, kDrums | kBass | kPad | kArp | kLead, 0},
    {8, {1, 2, 3, 4, 5, 3, 4, 4}, kDrums | kBass | kPad | kArp | kLead, 1},
    {8, {3, 4, 2, 5, 3, 4, 0, 0}, kDrums | kBass | kPad | kArp | kLead | kLeadHigh, 0},
    {4, {3, 4, 2, 5}, kBass | kPad | kArp, 0},
};

const Song kSongs[2] = {
    {138, {{0, 2, 3, 5, 7, 8, 10}, 57}, kWaveSections, 7, kWavePhrases, false},
    {92, {{0, 2, 4, 5, 7, 9, 11}, 60}, kCalmSections, 5, kCalmPhrases, true},
};

}  // namespace

std::vector<float> MakeTrack(int n) {
    const Song& song = kSongs[n == 1 ? 1 : 0];
    const size_t step = static_cast<size_t>(std::lround(kRate * 60.0 / song.bpm / 4));
    const double stepSec = static_cast<double>(step) / kRate;
    int totalBars = 0;
    for (int s = 0; s < song.sectionCount; ++s)
        totalBars += song.sections[s].bars;
    const size_t frames = step * 16 * totalBars;
    // `under` holds the pads and the bass, which duck a little at every kick so the low end
    // stays clear and the music breathes with the beat.
    Loop dry(frames), send(frames), under(frames);
    std::vector<size_t> kicks;
    uint32_t seed = 1;
    int bar0 = 0;
    for (int s = 0; s < song.sectionCount; ++s) {
        const Section& sec = song.sections[s];
        for (int b = 0; b < sec.bars; ++b) {
            const size_t barStart = (bar0 + b) * 16 * step;
            const int chordCode = sec.chords[b];
            const bool major = chordCode >= 10;
            const int root = chordCode % 10;
            const bool lastBar = b == sec.bars - 1;
            auto chordNote = [&](int k, int octave) {
                return song.scale.Note(root + 2 * k, major) + 12 * octave;
            };
            if (sec.flags & kCrash && b == 0)
                Crash(Voice{&dry, barStart}, song.gentle ? 0.12 : 0.22, seed++);
            if (!song.gentle && !(sec.flags & kDrums) && lastBar)
                Riser(Voice{&dry, barStart}, 16 * stepSec, seed++);
            if (sec.flags & kPad) {
                const int voices = song.gentle ? 4 : 3;
                for (int k = 0; k < voices; ++k)
                    Pad(Voice{&under, barStart}, 16 * stepSec, chordNote(k, 0),
                        song.gentle ? 0.05 : 0.045, -0.5 + 0.33 * k);
            }
            if (sec.flags & kBass) {
                // Eighths on the root with an octave lift; the gentle track walks half notes.
                const int bassRoot = chordNote(0, -2);
                if (song.gentle) {
                    Bass(Voice{&under, barStart}, 7 * stepSec, bassRoot, 0.28);
                    Bass(Voice{&under, barStart + 8 * step}, 7 * stepSec, chordNote(2, -2), 0.24);
                } else {
                    // Two figures, alternating by section, so the drive does not wear thin.
                    static const int kOct[2][8] = {{0, 0, 12, 0, 0, 12, 0, 7},
                                                   {0, 12, 0, 7, 0, 12, 7, 12}};
                    for (int e = 0; e < 8; ++e)
                        Bass(Voice{&under, barStart + 2 * e * step}, 1.6 * stepSec,
                             bassRoot + kOct[s % 2][e], 0.3);
                }
            }
            if (sec.flags & kArp) {
                static const int kPattern[8] = {0, 1, 2, 3, 4, 3, 2, 1};
                const int every = song.gentle ? 2 : 1;
                for (int k = 0; k < 16; k += every) {
                    const int idx = kPattern[(k / every) % 8];
                    const int note = chordNote(idx % 3, 1 + idx / 3);
                    Pluck(Voice{&send, barStart + k * step}, note, song.gentle ? 0.10 : 0.07,
                          k % 4 < 2 ? -0.4 : 0.4);
                }
            }
            if (sec.flags & kLead) {
                const Phrase& ph = song.phrases[sec.phrase];
                for (int k = 0; k < ph.count; ++k) {
                    const LeadNote& ln = ph.notes[k];
                    if (ln.bar != b) continue;
                    const int note = NoteNumber(ln.name);
                    const double len = ln.length * stepSec * 0.92;
                    const size_t at = barStart + ln.step * step;
                    Lead(Voice{&send, at}, len, note, song.gentle ? 0.16 : 0.11, song.gentle, 0.1);
                    if (sec.flags & kLeadHigh) {
                        // A second voice a third below in the key, on the other side.
                        Lead(Voice{&send, at}, len, song.scale.ThirdBelow(note),
                             song.gentle ? 0.09 : 0.07, song.gentle, -0.35);
                    }
                }
            }
            if (sec.flags & kDrums) {
                for (int k = 0; k < 16; ++k) {
                    const size_t at = barStart + k * step;
                    const bool fillBeat = (sec.flags & kFill) && lastBar && k >= 12;
                    if (song.gentle) {
                        if (k == 0 || k == 10) {
                            Kick(Voice{&dry, at}, 0.35);
                            kicks.push_back(at);
                        }
                        if (k == 8) Snare(Voice{&dry, at}, 0.12, seed++);
                        if (k % 4 == 2) Hat(Voice{&dry, at}, 0.05, 0.03, seed++, 0.3);
                        continue;
                    }
                    const bool full = sec.flags & kFullDrums;
                    if (k == 0 || k == 8 || (full && (k == 10 || (k == 14 && b % 2 == 1)))) {
                        Kick(Voice{&dry, at}, 0.55);
                        kicks.push_back(at);
                    }
                    if (full && (k == 4 || k == 12)) Snare(Voice{&dry, at}, 0.28, seed++);
                    // Fills: a snare roll building up, or every other section a run down the toms.
                    if (fillBeat && s % 2 == 0 && k != 12)
                        Snare(Voice{&dry, at}, 0.12 + 0.04 * (k - 12), seed++);
                    if (fillBeat && s % 2 == 1)
                        Tom(Voice{&dry, at}, 220.0 - 35 * (k - 12), 0.4, -0.4 + 0.25 * (k - 12));
                    if (k % 2 == 0)
                        Hat(Voice{&dry, at}, k % 4 == 2 ? 0.09 : 0.05, k % 4 == 2 ? 0.05 : 0.025,
                            seed++, 0.35);
                    else if (full)
                        Hat(Voice{&dry, at}, 0.03, 0.02, seed++, -0.35);
                }
            }
        }
        bar0 += sec.bars;
    }
    // Duck: down by up to 40% at a kick, back over about 120 ms. Kicks come in time order; the
    // last one of the loop also ducks the loop's first frames.
    {
        const double depth = song.gentle ? 0.25 : 0.4, recover = 0.045 * kRate;
        size_t next = 0;
        double last = kicks.empty() ? -1e12 : static_cast<double>(kicks.back()) - frames;
        for (size_t i = 0; i < frames; ++i) {
            while (next < kicks.size() && kicks[next] <= i)
                last = static_cast<double>(kicks[next++]);
            // A 4 ms slope into the dip, so the gain never steps.
            const double dt = static_cast<double>(i) - last;
            const double g =
                1 - depth * (1 - std::exp(-dt / (0.004 * kRate))) * std::exp(-dt / recover);
            dry.l_[i] += static_cast<float>(under.l_[i] * g);
            dry.r_[i] += static_cast<float>(under.r_[i] * g);
        }
    }
    Room(send.l_, dry.l_, 0.5);
    Room(send.r_, dry.r_, 0.5);
    Echo(send, dry, step * 3, 0.35, 0.45);

    // Gentle bus compression in the form of a tanh saturator, then the final level.
    std::vector<float> out(frames * 2 + kLoopStartFrames * 2);
    float peak = 0;
    for (size_t i = 0; i < frames; ++i) {
        dry.l_[i] = static_cast<float>(std::tanh(dry.l_[i] * 1.2));
        dry.r_[i] = static_cast<float>(std::tanh(dry.r_[i] * 1.2));
        peak = std::max({peak, std::fabs(dry.l_[i]), std::fabs(dry.r_[i])});
    }
    // -11 dBFS: the compressed music is dense (its RMS sits 12 dB under its peak); at the
    // default volumes it plays about as loud as the effects of a fight (-28 dBFS RMS each over
    // the recorded whole game), whose peaks stand clear above it.
    const float gain = peak > 0 ? static_cast<float>(std::pow(10.0, -11.0 / 20) / peak) : 1.0f;
    for (size_t i = 0; i < frames + kLoopStartFrames; ++i) {
        out[i * 2] = dry.l_[i % frames] * gain;
        out[i * 2 + 1] = dry.r_[i % frames] * gain;
    }
    return out;
}

}  // namespace assetgen
