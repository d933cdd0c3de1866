// Internal to the SDL backend: how the window side starts the audio side.
#pragma once

#include <cstdint>

namespace plat::detail {

// Opens the audio device, or in headless mode the capture file if one was asked for. A machine
// without sound is not an error: the game then runs silently.
void StartAudio(bool headless);
void StopAudio();
// Headless mode: the virtual clock moved on to nowMs; capture mixes audio up to it.
void AdvanceAudioClock(uint32_t nowMs);

}  // namespace plat::detail
