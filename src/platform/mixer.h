// SPDX-License-Identifier: MIT
// Our software mixer: the sound table, the voices and the mixing of them into the device's
// buffer. It knows nothing of SDL or of file formats, so both backends share it and tests can
// render buffers from it directly.
//
// Threads: the game thread loads, plays, stops and sets volumes; the audio callback renders;
// a feeder decodes streamed sounds ahead of the callback. The backend serialises the game
// thread's calls with Render (SDL's audio lock); the feeder meets the callback only through
// each stream's lock-free ring of blocks. Render never allocates and never blocks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace plat::mixer {

constexpr int kMaxSounds = 64;
constexpr int kMaxStreams = 4;
// Voices of all sounds together, counting the short fade-outs of stopped and stolen voices.
constexpr int kMaxVoices = 96;
constexpr int kMaxVoicesPerSound = 8;

// A streamed sound's decoder, driven only by the feeder. Frames are interleaved 16-bit samples.
class StreamDecoder {
  public:
    virtual ~StreamDecoder() = default;
    virtual int Rate() const = 0;
    virtual int Channels() const = 0;  // 1 or 2
    // Total frames, or -1 when unknown.
    virtual int64_t Frames() const = 0;
    // Up to `frames` frames into out; 0 at the end, -1 on a decoding error.
    virtual int Read(int16_t* out, int frames) = 0;
    virtual bool Seek(int64_t frame) = 0;
};

// Adds a sound decoded whole: interleaved 16-bit frames at `rate`. Handle or -1.
int AddMemorySound(std::vector<int16_t> pcm, int channels, int rate, int voices);
// Adds a streamed sound, which plays on one voice at a time. Handle or -1.
int AddStreamSound(std::unique_ptr<StreamDecoder> decoder);
// Forgets every sound and voice (the platform's end, and between tests).
void Reset();

// The operations of audio.h on a handle; -1 for a bad handle.
int Play(int handle, bool loop, bool fromStart);
int Stop(int handle);
int Playing(int handle);
int SetVolume(int handle, int volume);
int SetLoopPoint(int handle, int ms);

// Amplitude factor of a platform volume: (10000 - v) / 100 dB down, 0 for silence.
float VolumeGain(int volume);

// Mixes every playing voice into `frames` interleaved stereo frames at deviceRate, replacing
// what is in out. With no out, where nobody listens, the voices move on all the same, in one
// step each where nothing else changes, and a later render with out sounds as it would have.
void Render(float* out, int frames, int deviceRate);

// For a mixer nobody will ever hear (a headless run without a capture): streams whose length
// is known are no longer decoded, only counted on, so each play still ends, loops and answers
// Playing on the frame it would when heard. Render then takes no out. Reset clears it.
void SetUnheard(bool nobodyListens);

// How many of its own frames the newest play of a sound has come through, loops included;
// -1 when it is not playing.
int64_t PlayedFrames(int handle);

// The feeder's step: decodes ahead into every stream's ring until it is full. Returns whether
// anything was decoded, so a feeder thread knows when it may sleep.
bool PumpStreams();

// Called (from the game thread or the callback) when a stream needs the feeder; the backend
// sets it to wake its feeder thread. Must not block or allocate.
void SetFeederWake(void (*wake)());

}  // namespace plat::mixer
