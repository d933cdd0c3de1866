// SPDX-License-Identifier: MIT
// Internal to the SDL backends: how the system side starts the audio side.
#pragma once

#include <cstdint>

namespace plat::detail {

// Opens the audio device, or with virtualClockOnly (the headless backend) no device but the
// capture file if one was asked for. A machine without sound is not an error: the game then
// runs silently.
void StartAudio(bool virtualClockOnly);
void StopAudio();
// Where no thread can be had for the feeder (a page), the game's thread decodes the music ahead
// once a frame instead; elsewhere nothing.
void FeedAudioHere();
// The virtual clock moved on to nowMs; capture mixes audio up to it.
void AdvanceAudioClock(uint32_t nowMs);
// The capture file (headless.h's SetAudioCapture), and whether it has been written whole.
void SetAudioCapture(const char* wavPath);
void KeepAudioCapture(bool keep);
bool AudioCaptureOk();
// headless.h's HoldSound.
void HoldSound(bool on);

}  // namespace plat::detail
