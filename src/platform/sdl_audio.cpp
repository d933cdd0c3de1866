// SPDX-License-Identifier: MIT
// The SDL backends' audio: an SDL audio device whose callback runs our mixer, a feeder thread
// that decodes music ahead of it, and for the headless backend the same mixer run on the virtual
// clock, into a WAV file when a capture was asked for.
#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/audio.h"
#include "platform/audio_backend.h"
#include "platform/files.h"
#include "platform/mixer.h"
#include "platform/output_file.h"
#include "platform/sdl_audio_decode.h"

namespace plat {

namespace {

constexpr int kDeviceRate = 48000;
constexpr int kCaptureChunk = 1024;  // frames mixed at a time on the virtual clock

int soundKind = kSoundInMemory;

SDL_AudioDeviceID device;
int deviceRate = kDeviceRate;

// The feeder: a thread beside a real device, a plain call on the virtual clock. The mutex keeps
// it off the stream table while sounds are loaded or dropped; the callback never takes it.
SDL_Thread* feeder;
SDL_sem* feederWake;
SDL_mutex* feederLock;
std::atomic<bool> feederQuit;

// The headless backend's.
bool virtualClock;
std::string capturePath;
std::string capturePending;  // the capture's temporary name until it is whole
bool captureKept = true;     // false: the run was cut short, and its capture is removed
FILE* capture;
bool captureFailed;      // some part of the capture did not reach its file
bool soundHeld = false;  // headless::HoldSound
uint64_t mixedFrames;
bool clockStarted;
uint32_t clockStartMs;
float mixBuffer[kCaptureChunk * 2];
int16_t captureBuffer[kCaptureChunk * 2];

class AudioLock {
  public:
    AudioLock() {
        if (device != 0) SDL_LockAudioDevice(device);
    }
    ~AudioLock() {
        if (device != 0) SDL_UnlockAudioDevice(device);
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

void Callback(void*, Uint8* stream, int len) {
    mixer::Render(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)),
                  deviceRate);
}

SDL_Thread* audioQuitter;

int QuitAudioMain(void*) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
}

void WakeFeeder() {
    if (feederWake != nullptr) SDL_SemPost(feederWake);
}

void PumpLocked() {
    if (feederLock != nullptr) SDL_LockMutex(feederLock);
    mixer::PumpStreams();
    if (feederLock != nullptr) SDL_UnlockMutex(feederLock);
}

int FeederMain(void*) {
    while (!feederQuit.load()) {
        // The timeout only guards against a lost wake-up; the callback wakes it as it reads.
        SDL_SemWaitTimeout(feederWake, 20);
        PumpLocked();
    }
    return 0;
}

void StartFeeder() {
    feederQuit.store(false);
    feederWake = SDL_CreateSemaphore(0);
    feeder =
        feederWake != nullptr ? SDL_CreateThread(FeederMain, "skyvorden-feeder", nullptr) : nullptr;
    if (feeder == nullptr) return;
    mixer::SetFeederWake(WakeFeeder);
}

void StopFeeder() {
    mixer::SetFeederWake(nullptr);
    if (feeder != nullptr) {
        feederQuit.store(true);
        SDL_SemPost(feederWake);
        SDL_WaitThread(feeder, nullptr);
        feeder = nullptr;
    }
    if (feederWake != nullptr) SDL_DestroySemaphore(feederWake);
    feederWake = nullptr;
}

void PutLe(uint8_t* p, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// 16-bit stereo PCM; the sizes are filled in when the capture is closed.
void WriteWavHeader(FILE* f, uint32_t dataBytes) {
    uint8_t h[44];
    std::memcpy(h, "RIFF", 4);
    PutLe(h + 4, 36 + dataBytes, 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutLe(h + 16, 16, 4);
    PutLe(h + 20, 1, 2);
    PutLe(h + 22, 2, 2);
    PutLe(h + 24, static_cast<uint32_t>(deviceRate), 4);
    PutLe(h + 28, static_cast<uint32_t>(deviceRate) * 4, 4);
    PutLe(h + 32, 4, 2);
    PutLe(h + 34, 16, 2);
    std::memcpy(h + 36, "data", 4);
    PutLe(h + 40, dataBytes, 4);
    if (std::fseek(f, 0, SEEK_SET) != 0 || std::fwrite(h, 1, sizeof h, f) != sizeof h)
        captureFailed = true;
}

void CloseCapture() {
    if (capture == nullptr) return;
    uint64_t bytes = mixedFrames * 4;
    WriteWavHeader(capture, bytes > 0xFFFFFFD0u ? 0xFFFFFFD0u : static_cast<uint32_t>(bytes));
    // A full disk often shows only here, when the last of the buffer goes out.
    if (!FinishOutputFile(capture, capturePath, capturePending, captureKept)) captureFailed = true;
    capture = nullptr;
}

void MixVirtual(int frames) {
    PumpLocked();
    // A run with no capture only needs the voices to move on, so that sounds end when they
    // would; working out samples nobody hears was a fifth of a logic-only replay.
    mixer::Render(capture != nullptr ? mixBuffer : nullptr, frames, deviceRate);
    if (capture == nullptr) return;
    for (int i = 0; i < frames * 2; ++i) {
        float v = mixBuffer[i] * 32767.0f;
        captureBuffer[i] = static_cast<int16_t>(v > 32767.0f    ? 32767.0f
                                                : v < -32768.0f ? -32768.0f
                                                                : v);
    }
    if (std::fwrite(captureBuffer, sizeof(int16_t) * 2, static_cast<size_t>(frames), capture) !=
        static_cast<size_t>(frames))
        captureFailed = true;
}

bool IsWav(const std::vector<uint8_t>& b) {
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 &&
           std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

bool IsOgg(const std::vector<uint8_t>& b) {
    return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0;
}

uint32_t GetLe32(const uint8_t* p) {
    return p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// SDL takes a chunk's stated length for what is there and allocates that much before reading
// it, so a few hundred bytes that claim a 2 GB data chunk ask for 2 GB. Every length is cut to
// what the file holds; SDL keeps what a cut file holds anyway.
std::vector<uint8_t> ChunksCutToTheFile(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> b = bytes;
    auto cut = [&b](size_t at, size_t room) {
        if (GetLe32(b.data() + at) > room) PutLe(b.data() + at, static_cast<uint32_t>(room), 4);
    };
    cut(4, b.size() - 8);
    size_t at = 12;
    while (at + 8 <= b.size()) {
        size_t room = b.size() - at - 8;
        cut(at + 4, room);
        size_t length = GetLe32(b.data() + at + 4);
        at += 8 + length + (length & 1);
    }
    return b;
}

}  // namespace

namespace detail {

bool DecodeWav(const std::vector<uint8_t>& file, DecodedSound* out) {
    if (!IsWav(file)) return false;
    const std::vector<uint8_t> bytes = ChunksCutToTheFile(file);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) return false;
    SDL_AudioSpec wavFormat;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (SDL_LoadWAV_RW(rw, 1, &wavFormat, &buf, &len) == nullptr) return false;
    int channels = wavFormat.channels >= 2 ? 2 : 1;
    if (len == 0) {
        // An empty data chunk comes back without a buffer: a sound of no length.
        SDL_FreeWAV(buf);
        out->pcm.clear();
        out->channels = channels;
        out->rate = wavFormat.freq;
        return out->rate > 0;
    }
    SDL_AudioCVT cvt;
    bool ok = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq,
                                AUDIO_S16SYS, static_cast<Uint8>(channels), wavFormat.freq) >= 0;
    if (ok) {
        std::vector<uint8_t> work(static_cast<size_t>(len) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
        std::memcpy(work.data(), buf, len);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(len);
        ok = cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0;
        int outBytes = cvt.needed == 0 ? static_cast<int>(len) : cvt.len_cvt;
        if (ok) {
            size_t frames = static_cast<size_t>(outBytes) / (2 * channels);
            out->pcm.resize(frames * channels);
            // Less than a whole frame of data leaves no frame at all.
            if (frames > 0) std::memcpy(out->pcm.data(), work.data(), frames * channels * 2);
            out->channels = channels;
            out->rate = wavFormat.freq;
        }
    }
    SDL_FreeWAV(buf);
    return ok && out->rate > 0;
}

void StartAudio(bool virtualClockOnly) {
    mixedFrames = 0;
    clockStarted = false;
    feederLock = SDL_CreateMutex();
    if (virtualClockOnly) {
        virtualClock = true;
        deviceRate = kDeviceRate;
        if (!capturePath.empty()) {
            // Under a temporary name until it is closed whole, so a WAV under the name given
            // is never one cut short.
            capture = OpenOutputFile(capturePath, &capturePending);
            if (capture != nullptr)
                WriteWavHeader(capture, 0);
            else
                captureFailed = true;
        }
        // Without a capture the music is never heard: decoding it was most of a logic-only
        // replay's time.
        mixer::SetUnheard(capture == nullptr);
        return;
    }
    virtualClock = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound on this machine: silence
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = kDeviceRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    SDL_AudioSpec have;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        // Quit on a thread of its own: quitting here would wait out the sleep of SDL's device
        // hot-plug thread (up to 100 ms with ALSA and no card) before the first frame, and left
        // up, that thread probes every card's control device every 5 s, thousands of heap calls
        // each time, for a device this run never opens. Nothing else uses the audio subsystem
        // meanwhile; the platform's end waits for it.
        audioQuitter = SDL_CreateThread(QuitAudioMain, "skyvorden-noaudio", nullptr);
        if (audioQuitter == nullptr) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    deviceRate = have.freq;
    StartFeeder();
    SDL_PauseAudioDevice(device, 0);
}

void StopAudio() {
    if (audioQuitter != nullptr) SDL_WaitThread(audioQuitter, nullptr);
    audioQuitter = nullptr;
    if (device != 0) {
        SDL_PauseAudioDevice(device, 1);
        StopFeeder();
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    CloseCapture();
    mixer::Reset();
    if (feederLock != nullptr) SDL_DestroyMutex(feederLock);
    feederLock = nullptr;
    virtualClock = false;
}

void FeedAudioHere() {
    if (device == 0 || feeder != nullptr) return;
    PumpLocked();
}

void AdvanceAudioClock(uint32_t nowMs) {
    if (!virtualClock) return;
    if (!clockStarted) {
        clockStarted = true;
        clockStartMs = nowMs;
    }
    uint64_t due = static_cast<uint64_t>(nowMs - clockStartMs) * deviceRate / 1000;
    while (mixedFrames < due) {
        uint64_t n = due - mixedFrames;
        int frames = n > kCaptureChunk ? kCaptureChunk : static_cast<int>(n);
        MixVirtual(frames);
        mixedFrames += frames;
    }
}

}  // namespace detail

namespace detail {

void SetAudioCapture(const char* wavPath) {
    capturePath = wavPath != nullptr ? wavPath : "";
    captureFailed = false;
    captureKept = true;
}

void KeepAudioCapture(bool keep) {
    captureKept = keep;
}

bool AudioCaptureOk() {
    return !captureFailed;
}

void HoldSound(bool on) {
    soundHeld = on;
}

}  // namespace detail

void SetSoundKind(int kind) {
    soundKind = kind;
}

int LoadSound(const char* gamePath, int voices) {
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(gamePath, &bytes)) return -1;
    if (soundKind == kSoundStreamed && IsOgg(bytes)) {
        std::unique_ptr<mixer::StreamDecoder> stream = detail::OpenOggStream(std::move(bytes));
        if (stream == nullptr) return -1;
        if (feederLock != nullptr) SDL_LockMutex(feederLock);
        int handle;
        {
            AudioLock lock;
            handle = mixer::AddStreamSound(std::move(stream));
        }
        if (feederLock != nullptr) SDL_UnlockMutex(feederLock);
        return handle;
    }
    detail::DecodedSound sound;
    bool ok = IsWav(bytes)   ? detail::DecodeWav(bytes, &sound)
              : IsOgg(bytes) ? detail::DecodeOgg(bytes, &sound)
                             : false;
    if (!ok) return -1;
    AudioLock lock;
    return mixer::AddMemorySound(std::move(sound.pcm), sound.channels, sound.rate, voices);
}

int PlaySound(int handle, int mode, bool fromStart) {
    if (soundHeld) return 0;
    AudioLock lock;
    return mixer::Play(handle, mode == kPlayLoop, fromStart);
}

int StopSound(int handle) {
    if (soundHeld) return 0;
    AudioLock lock;
    return mixer::Stop(handle);
}

int SoundPlaying(int handle) {
    AudioLock lock;
    return mixer::Playing(handle);
}

int SetSoundVolume(int volume, int handle) {
    if (soundHeld) return 0;
    AudioLock lock;
    return mixer::SetVolume(handle, volume);
}

int SetLoopPoint(int ms, int handle) {
    AudioLock lock;
    return mixer::SetLoopPoint(handle, ms);
}

}  // namespace plat
