#include "platform/mixer.h"

#include <atomic>
#include <cmath>
#include <utility>

#include "platform/float_env.h"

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
    int64_t pos = 0;  // memory sounds: next frame to fetch
    // The last four source frames; what is heard lies between taps 1 and 2, frac of the way.
    float l[4] = {}, r[4] = {};
    double frac = 0;
    float gain = 0;
};

Sound sounds[kMaxSounds];
Stream streams[kMaxStreams];
Voice voices[kMaxVoices];
uint32_t nextSerial;
void (*feederWake)();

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
            return Fetched::Frame;
        }
        if (b.end) return Fetched::End;
        st.readPos = 0;
        st.read.store(rd + 1, std::memory_order_release);
        Wake();
    }
}

Fetched FetchMemory(Voice& v, const Sound& s, float* l, float* r) {
    if (v.pos >= s.frames) {
        if (!v.loop || s.frames == 0) return Fetched::End;
        v.pos = s.loopFrame;
    }
    const int16_t* f = s.pcm.data() + v.pos * s.channels;
    *l = f[0] * kSampleScale;
    *r = f[s.channels - 1] * kSampleScale;
    ++v.pos;
    return Fetched::Frame;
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
    if (v.endCount == 0) {
        const Sound& s = sounds[v.sound];
        what = s.stream >= 0 ? FetchStream(v, streams[s.stream], &nl, &nr)
                             : FetchMemory(v, s, &nl, &nr);
    }
    return Push(v, what, nl, nr);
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
    Fetched what = FetchStream(v, streams[sounds[v.sound].stream], &nl, &nr);
    if (what == Fetched::Empty) return true;
    v.waiting = false;
    return Push(v, what, nl, nr) && Prime(v);
}

void Release(Voice& v) {
    if (sounds[v.sound].stream >= 0) {
        const auto f = static_cast<float>(v.frac);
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
    DefaultFloatScope floats;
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

int Playing(int handle) {
    if (!Valid(handle)) return -1;
    for (const Voice& v : voices) {
        if (v.sound == handle && !v.releasing) return 1;
    }
    return 0;
}

int SetVolume(int handle, int volume) {
    if (!Valid(handle)) return -1;
    sounds[handle].gain = VolumeGain(volume);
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
    DefaultFloatScope floats;
    if (out != nullptr)
        for (int i = 0; i < frames * 2; ++i)
            out[i] = 0.0f;
    if (deviceRate <= 0) return;
    for (Stream& st : streams) {
        if (st.decoder != nullptr) DropStale(st);
    }
    for (Voice& v : voices) {
        if (v.sound < 0) continue;
        const Sound& s = sounds[v.sound];
        const float target = v.releasing ? 0.0f : s.gain;
        const double step = v.frozen ? 0.0 : static_cast<double>(s.rate) / deviceRate;
        bool alive = true;
        for (int i = 0; i < frames && alive; ++i) {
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
                const float f = static_cast<float>(v.frac);
                out[2 * i] += Interpolate(v.l, f) * v.gain;
                out[2 * i + 1] += Interpolate(v.r, f) * v.gain;
            }
            v.frac += step;
            while (v.frac >= 1.0 && alive) {
                v.frac -= 1.0;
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
        if (st.decoder == nullptr) continue;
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
