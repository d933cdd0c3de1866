// SPDX-License-Identifier: MIT
#include "platform/mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace plat::mixer {

namespace {

constexpr int kBlockFrames = 1024;
// 16 blocks hold about 0.37 s at 44.1 kHz: far more than one callback asks for.
constexpr int kRingBlocks = 16;
// A full swing of gain is spread over this many output frames (about 5 ms), so volume steps,
// stops and stolen voices do not click.
constexpr float kRampStep = 1.0f / 256.0f;
// Mixed signals pass unchanged below this level and are bent smoothly under 1.0 above it.
constexpr float kClipKnee = 0.9f;

struct Block {
    uint32_t epoch;
    int frames;
    bool end;  // the stream stops after this block
    int16_t pcm[kBlockFrames * 2];
};

struct Stream {
    std::unique_ptr<StreamDecoder> decoder;
    int channels = 0;
    Block blocks[kRingBlocks];
    std::atomic<uint32_t> written{0};
    std::atomic<uint32_t> read{0};
    // Written by the game thread, read by the feeder: which play the feeder is to decode for,
    // whether it loops, and to where.
    std::atomic<uint32_t> wantedEpoch{0};
    std::atomic<bool> wantedLoop{true};
    std::atomic<int64_t> loopFrame{0};
    // The callback's side, changed by the game thread only under the backend's lock.
    uint32_t playEpoch = 0;
    int readPos = 0;
    bool untouched = true;  // nothing read since loading: the prebuffered start is valid
    // The feeder's own.
    uint32_t feederEpoch = 0;
    bool feederDone = false;
};

struct Sound {
    bool used = false;
    int channels = 0;
    int rate = 0;
    int voices = 0;
    std::vector<int16_t> pcm;
    int64_t frames = 0;
    int stream = -1;
    int64_t loopFrame = 0;
    int volume = 10000;
    float gain = 1.0f;
};

struct Voice {
    int sound = -1;          // -1: free
    bool releasing = false;  // fading out; no longer counts as playing
    bool frozen = false;     // a stream's fade-out holds its last value (the ring moved on)
    bool loop = false;
    bool waiting = false;  // a stream's play whose first frame is not decoded yet
    int endCount = 0;      // frames of silence taken in since the source ran out
    uint32_t serial = 0;
    uint32_t epoch = 0;
    int64_t pos = 0;     // memory sounds and counted streams: next frame to fetch
    int64_t played = 0;  // source frames fetched since the play began, loops included
    // The last four source frames; what is heard lies between taps 1 and 2, phase / device
    // rate of the way. Whole numbers, so that a stretch nobody hears is skipped in one step to
    // exactly where frame-by-frame mixing would have come.
    float l[4] = {}, r[4] = {};
    int64_t phase = 0;
    float gain = 0;
};

Sound sounds[kMaxSounds];
Stream streams[kMaxStreams];
Voice voices[kMaxVoices];
uint32_t nextSerial;
void (*feederWake)();
bool unheard;
int lastDeviceRate = 48000;  // the phases' unit, for a release between two renders

constexpr float kSampleScale = 1.0f / 32768.0f;

bool Valid(int handle) {
    return handle >= 0 && handle < kMaxSounds && sounds[handle].used;
}

int FreeSoundSlot() {
    for (int i = 0; i < kMaxSounds; ++i) {
        if (!sounds[i].used) return i;
    }
    return -1;
}

void Wake() {
    if (feederWake != nullptr) feederWake();
}

// Drops blocks decoded for an earlier play of the stream.
void DropStale(Stream& st) {
    for (;;) {
        uint32_t rd = st.read.load(std::memory_order_relaxed);
        if (rd == st.written.load(std::memory_order_acquire)) return;
        if (st.blocks[rd % kRingBlocks].epoch == st.playEpoch) return;
        st.readPos = 0;
        st.read.store(rd + 1, std::memory_order_release);
        Wake();
    }
}

enum class Fetched { Frame, Empty, End };

// A stream whose length is known and which nobody hears is only counted on, never decoded.
bool Counted(const Sound& s) {
    return unheard && s.stream >= 0 && s.frames >= 0;
}

// The next frame of a stream. Empty when the ring is (the feeder is behind).
Fetched FetchStream(Voice& v, Stream& st, float* l, float* r) {
    for (;;) {
        uint32_t rd = st.read.load(std::memory_order_relaxed);
        if (rd == st.written.load(std::memory_order_acquire)) return Fetched::Empty;
        const Block& b = st.blocks[rd % kRingBlocks];
        if (b.epoch != v.epoch) {
            st.readPos = 0;
            st.read.store(rd + 1, std::memory_order_release);
            Wake();
            continue;
        }
        if (st.readPos < b.frames) {
            const int16_t* f = b.pcm + st.readPos * st.channels;
            *l = f[0] * kSampleScale;
            *r = f[st.channels - 1] * kSampleScale;
            ++st.readPos;
            ++v.played;
            return Fetched::Frame;
        }
        if (b.end) return Fetched::End;
        st.readPos = 0;
        st.read.store(rd + 1, std::memory_order_release);
        Wake();
    }
}

// A memory sound's next frame, or a counted stream's (silence, where it would have been).
Fetched FetchMemory(Voice& v, const Sound& s, float* l, float* r) {
    if (v.pos >= s.frames) {
        if (!v.loop || s.frames == 0) return Fetched::End;
        v.pos = s.loopFrame;
    }
    if (s.stream >= 0) {
        *l = *r = 0;
    } else {
        const int16_t* f = s.pcm.data() + v.pos * s.channels;
        *l = f[0] * kSampleScale;
        *r = f[s.channels - 1] * kSampleScale;
    }
    ++v.pos;
    ++v.played;
    return Fetched::Frame;
}

Fetched Fetch(Voice& v, float* l, float* r) {
    const Sound& s = sounds[v.sound];
    return s.stream >= 0 && !Counted(s) ? FetchStream(v, streams[s.stream], l, r)
                                        : FetchMemory(v, s, l, r);
}

// Takes one frame into the taps. False once the source's last frame has gone by tap 1.
bool Push(Voice& v, Fetched what, float nl, float nr) {
    if (v.endCount > 0 || what == Fetched::End) {
        nl = nr = 0;
        ++v.endCount;
    } else if (what == Fetched::Empty) {
        // The feeder is behind: hold the last frame rather than drop to zero.
        nl = v.l[3];
        nr = v.r[3];
    }
    for (int k = 0; k < 3; ++k) {
        v.l[k] = v.l[k + 1];
        v.r[k] = v.r[k + 1];
    }
    v.l[3] = nl;
    v.r[3] = nr;
    return v.endCount < 3;
}

// Moves the voice one source frame on. False when the voice is finished.
bool Advance(Voice& v) {
    float nl = 0, nr = 0;
    Fetched what = Fetched::End;
    if (v.endCount == 0) what = Fetch(v, &nl, &nr);
    return Push(v, what, nl, nr);
}

// Moves the voice n source frames on without looking at them, as n calls of Advance would
// but for the taps. False when the voice is finished.
bool Skip(Voice& v, int64_t n) {
    const Sound& s = sounds[v.sound];
    if (v.endCount == 0 && s.stream >= 0 && !Counted(s)) {
        // A stream that is decoded is read through its ring, frame by frame.
        for (int64_t i = 0; i < n; ++i)
            if (!Advance(v)) return false;
        return true;
    }
    if (v.endCount == 0) {
        if (v.loop && s.frames > 0) {
            const int64_t past = v.pos + n - s.frames;  // fetches after the first wrap
            v.pos = past <= 0 ? v.pos + n : s.loopFrame + (past - 1) % (s.frames - s.loopFrame) + 1;
            v.played += n;
            return true;
        }
        const int64_t left = v.pos < s.frames ? s.frames - v.pos : 0;
        if (n <= left) {
            v.pos += n;
            v.played += n;
            return true;
        }
        v.pos = s.frames;
        v.played += left;
        n -= left;
    }
    // Each fetch past the end takes in one frame of silence.
    v.endCount = static_cast<int>(std::min<int64_t>(3, v.endCount + n));
    return v.endCount < 3;
}

// n frames on, the last four of them taken into the taps as Advance does, for a later render
// that is heard; a mixer nobody will hear needs no taps.
bool AdvanceBy(Voice& v, int64_t n) {
    if (unheard) return Skip(v, n);
    if (n > 4 && !Skip(v, n - 4)) return false;
    for (int64_t i = n > 4 ? n - 4 : 0; i < n; ++i)
        if (!Advance(v)) return false;
    return true;
}

// Catmull-Rom through four taps: smooth enough that resampled effects keep their highs, and at
// frac 0 exactly tap 1, so a sound at the device's own rate passes unchanged.
float Interpolate(const float* p, float f) {
    float c1 = 0.5f * (p[2] - p[0]);
    float c2 = p[0] - 2.5f * p[1] + 2.0f * p[2] - 0.5f * p[3];
    float c3 = 0.5f * (p[3] - p[0]) + 1.5f * (p[1] - p[2]);
    return ((c3 * f + c2) * f + c1) * f + p[1];
}

// Two frames more after a play's first, which so reaches tap 1 and is heard at once.
bool Prime(Voice& v) {
    return Advance(v) && Advance(v);
}

void StartVoice(Voice& v, int handle, bool loop, uint32_t epoch) {
    v = Voice{};
    v.sound = handle;
    v.loop = loop;
    v.serial = nextSerial++;
    v.epoch = epoch;
    v.gain = sounds[handle].gain;
    v.waiting = sounds[handle].stream >= 0;
    if (v.waiting) return;
    if (!Advance(v) || !Prime(v)) v = Voice{};
}

// A stream's play starts with its first frame, however late the feeder delivers it. False
// when the stream turned out empty.
bool TryFirstFrame(Voice& v) {
    float nl, nr;
    Fetched what = Fetch(v, &nl, &nr);
    if (what == Fetched::Empty) return true;
    v.waiting = false;
    return Push(v, what, nl, nr) && Prime(v);
}

void Release(Voice& v) {
    if (sounds[v.sound].stream >= 0) {
        const auto f = static_cast<float>(static_cast<double>(v.phase) / lastDeviceRate);
        float heldL = Interpolate(v.l, f);
        float heldR = Interpolate(v.r, f);
        for (int k = 0; k < 4; ++k) {
            v.l[k] = heldL;
            v.r[k] = heldR;
        }
        v.frozen = true;
        v.waiting = false;
    }
    v.releasing = true;
}

Voice* FindFreeVoice() {
    Voice* quietest = nullptr;
    for (Voice& v : voices) {
        if (v.sound < 0) return &v;
        if (v.releasing && (quietest == nullptr || v.gain < quietest->gain)) quietest = &v;
    }
    if (quietest != nullptr) return quietest;
    // Every voice busy: the oldest play gives way.
    Voice* oldest = &voices[0];
    for (Voice& v : voices) {
        if (static_cast<int32_t>(v.serial - oldest->serial) < 0) oldest = &v;
    }
    return oldest;
}

float SoftClip(float x) {
    float a = std::fabs(x);
    if (a <= kClipKnee) return x;
    float u = (a - kClipKnee) / (1.0f - kClipKnee);
    float y = kClipKnee + (1.0f - kClipKnee) * u / (1.0f + u);
    return x < 0 ? -y : y;
}

}  // namespace

float VolumeGain(int volume) {
    if (volume <= 0) return 0.0f;
    if (volume >= 10000) return 1.0f;
    return std::pow(10.0f, -static_cast<float>(10000 - volume) / 2000.0f);
}

int AddMemorySound(std::vector<int16_t> pcm, int channels, int rate, int voiceCount) {
    int h = FreeSoundSlot();
    if (h < 0 || (channels != 1 && channels != 2) || rate <= 0) return -1;
    Sound& s = sounds[h];
    s = Sound{};
    s.used = true;
    s.channels = channels;
    s.rate = rate;
    s.voices =
        voiceCount < 1 ? 1 : (voiceCount > kMaxVoicesPerSound ? kMaxVoicesPerSound : voiceCount);
    s.frames = static_cast<int64_t>(pcm.size()) / channels;
    s.pcm = std::move(pcm);
    return h;
}

int AddStreamSound(std::unique_ptr<StreamDecoder> decoder) {
    if (decoder == nullptr || (decoder->Channels() != 1 && decoder->Channels() != 2) ||
        decoder->Rate() <= 0)
        return -1;
    int h = FreeSoundSlot();
    int si = -1;
    for (int i = 0; i < kMaxStreams && si < 0; ++i) {
        if (streams[i].decoder == nullptr) si = i;
    }
    if (h < 0 || si < 0) return -1;
    Stream& st = streams[si];
    st.channels = decoder->Channels();
    st.written.store(0);
    st.read.store(0);
    st.wantedEpoch.store(0);
    st.wantedLoop.store(true);
    st.loopFrame.store(0);
    st.playEpoch = 0;
    st.readPos = 0;
    st.untouched = true;
    st.feederEpoch = 0;
    st.feederDone = false;
    Sound& s = sounds[h];
    s = Sound{};
    s.used = true;
    s.channels = decoder->Channels();
    s.rate = decoder->Rate();
    s.voices = 1;
    s.frames = decoder->Frames();
    s.stream = si;
    st.decoder = std::move(decoder);
    Wake();
    return h;
}

void Reset() {
    for (Voice& v : voices)
        v = Voice{};
    for (Sound& s : sounds)
        s = Sound{};
    for (Stream& st : streams) {
        st.decoder.reset();
        st.written.store(0);
        st.read.store(0);
    }
    nextSerial = 0;
    unheard = false;
}

void SetUnheard(bool nobodyListens) {
    unheard = nobodyListens;
}

int Play(int handle, bool loop, bool fromStart) {
    if (!Valid(handle)) return -1;
    Sound& s = sounds[handle];
    int playing = 0;
    Voice* oldest = nullptr;
    for (Voice& v : voices) {
        if (v.sound != handle || v.releasing) continue;
        ++playing;
        if (oldest == nullptr || static_cast<int32_t>(v.serial - oldest->serial) < 0) oldest = &v;
    }
    if (!fromStart && playing > 0) return 0;
    uint32_t epoch = 0;
    if (s.stream >= 0) {
        Stream& st = streams[s.stream];
        if (oldest != nullptr) Release(*oldest);
        // The blocks decoded ahead since loading are this play's start, when they loop alike.
        bool reuse = st.untouched && st.wantedLoop.load() == loop;
        if (fromStart && !reuse) {
            st.wantedLoop.store(loop);
            st.playEpoch = st.wantedEpoch.load() + 1;
            st.wantedEpoch.store(st.playEpoch, std::memory_order_release);
            st.readPos = 0;
        }
        st.untouched = false;
        epoch = st.playEpoch;
        DropStale(st);
        Wake();
    } else if (playing >= s.voices) {
        Release(*oldest);
    }
    StartVoice(*FindFreeVoice(), handle, loop, epoch);
    return 0;
}

int Stop(int handle) {
    if (!Valid(handle)) return -1;
    for (Voice& v : voices) {
        if (v.sound == handle && !v.releasing) Release(v);
    }
    return 0;
}

int64_t PlayedFrames(int handle) {
    if (!Valid(handle)) return -1;
    const Voice* newest = nullptr;
    for (const Voice& v : voices) {
        if (v.sound != handle || v.releasing) continue;
        if (newest == nullptr || static_cast<int32_t>(v.serial - newest->serial) > 0) newest = &v;
    }
    return newest != nullptr ? newest->played : -1;
}

int Playing(int handle) {
    if (!Valid(handle)) return -1;
    for (const Voice& v : voices) {
        if (v.sound == handle && !v.releasing) return 1;
    }
    return 0;
}

int SetVolume(int handle, int volume) {
    if (!Valid(handle)) return -1;
    Sound& s = sounds[handle];
    // The game sets each track's volume every frame, mostly to what it was.
    if (volume != s.volume) s.gain = VolumeGain(volume);
    s.volume = volume;
    return 0;
}

int SetLoopPoint(int handle, int ms) {
    if (!Valid(handle)) return -1;
    Sound& s = sounds[handle];
    int64_t frame = ms <= 0 ? 0 : static_cast<int64_t>(ms) * s.rate / 1000;
    // A point past the end would loop into nothing; the whole sound loops instead.
    if (s.frames >= 0 && frame >= s.frames) frame = 0;
    s.loopFrame = frame;
    if (s.stream >= 0) streams[s.stream].loopFrame.store(frame);
    return 0;
}

void Render(float* out, int frames, int deviceRate) {
    if (out != nullptr)
        for (int i = 0; i < frames * 2; ++i)
            out[i] = 0.0f;
    if (deviceRate <= 0) return;
    for (Stream& st : streams) {
        if (st.decoder != nullptr) DropStale(st);
    }
    lastDeviceRate = deviceRate;
    const double unit = 1.0 / deviceRate;
    for (Voice& v : voices) {
        if (v.sound < 0) continue;
        const Sound& s = sounds[v.sound];
        const float target = v.releasing ? 0.0f : s.gain;
        const int64_t step = v.frozen ? 0 : s.rate;
        bool alive = true;
        for (int i = 0; i < frames && alive; ++i) {
            if (out == nullptr && v.gain == target && !v.waiting && !v.releasing) {
                // Nothing changes for the rest of this render but the position: one step.
                const int64_t to = v.phase + static_cast<int64_t>(frames - i) * step;
                // A multiply by the inverse, put right by one where it rounded: every voice
                // takes this path each render, and a division costs some 50 cycles here.
                auto whole = static_cast<int64_t>(static_cast<double>(to) * unit);
                if (whole * deviceRate > to) --whole;
                if ((whole + 1) * deviceRate <= to) ++whole;
                v.phase = to - whole * deviceRate;
                alive = AdvanceBy(v, whole);
                break;
            }
            if (v.gain < target) {
                v.gain = std::fmin(target, v.gain + kRampStep);
            } else if (v.gain > target) {
                v.gain = std::fmax(target, v.gain - kRampStep);
            }
            if (v.waiting) {
                alive = TryFirstFrame(v);
                if (v.waiting || !alive) continue;
            }
            if (out != nullptr) {
                const auto f = static_cast<float>(static_cast<double>(v.phase) * unit);
                out[2 * i] += Interpolate(v.l, f) * v.gain;
                out[2 * i + 1] += Interpolate(v.r, f) * v.gain;
            }
            v.phase += step;
            while (v.phase >= deviceRate && alive) {
                v.phase -= deviceRate;
                alive = Advance(v);
            }
            if (v.releasing && v.gain == 0.0f) alive = false;
        }
        if (!alive) v = Voice{};
    }
    if (out == nullptr) return;
    for (int i = 0; i < frames * 2; ++i)
        out[i] = SoftClip(out[i]);
}

bool PumpStreams() {
    bool any = false;
    for (Stream& st : streams) {
        if (st.decoder == nullptr || (unheard && st.decoder->Frames() >= 0)) continue;
        for (;;) {
            uint32_t e = st.wantedEpoch.load(std::memory_order_acquire);
            if (e != st.feederEpoch) {
                st.feederEpoch = e;
                st.feederDone = !st.decoder->Seek(0);
            }
            if (st.feederDone) break;
            uint32_t wr = st.written.load(std::memory_order_relaxed);
            if (wr - st.read.load(std::memory_order_acquire) >= kRingBlocks) break;
            Block& b = st.blocks[wr % kRingBlocks];
            b.epoch = e;
            b.frames = 0;
            b.end = false;
            bool seekedEmpty = false;
            while (b.frames < kBlockFrames) {
                int n = st.decoder->Read(b.pcm + b.frames * st.channels, kBlockFrames - b.frames);
                if (n > 0) {
                    b.frames += n;
                    seekedEmpty = false;
                    continue;
                }
                // At the end: loop, unless the loop itself yields nothing.
                if (n == 0 && !seekedEmpty && st.wantedLoop.load() &&
                    st.decoder->Seek(st.loopFrame.load())) {
                    seekedEmpty = true;
                    continue;
                }
                b.end = true;
                st.feederDone = true;
                break;
            }
            st.written.store(wr + 1, std::memory_order_release);
            any = true;
        }
    }
    return any;
}

void SetFeederWake(void (*wake)()) {
    feederWake = wake;
}

}  // namespace plat::mixer
