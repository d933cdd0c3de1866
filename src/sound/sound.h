// SPDX-License-Identifier: MIT
// Sound effects and music by number: loaded once behind the splash, effects fire-and-forget
// behind a two-frame guard, one current music track that loops and fades out when stopped.
#pragma once

#include <cstddef>

#include "sound/effects.h"

namespace sound {

constexpr int kTrackCount = 2;

// Music tracks.
constexpr int kTrackWaves = 0;
constexpr int kTrackConfig = 1;
constexpr int kNoTrack = -1;

// Called between the steps of the load: the start-up passes the splash frame.
using LoadStep = void (*)();
// Loads all effects (a WAV before an Ogg of the same number) and both tracks, calling `step`
// before them and after each track. Once, at start-up, after the graphics.
void LoadSounds(LoadStep step);
// Both volumes from the variable store onto every sound; clears the effect guards.
void ApplyVolumes();
// Unless the same effect started in this frame or the last one. Numbers outside 0..31 are
// ignored.
void PlayEffect(int n);
// Makes track n current (from its start, unless it already is), fading out the one before;
// -1 stops the music.
void PlayMusic(int n);
void StopMusic();
// Once at the end of every frame, the quit box's too: carries the fades and the guards on.
void UpdateSound();

// Hands the guards' and the tracks' memory to `visit`, for a tool that plays ahead on a copy of
// the game and puts it back after (with the platform's sound held meanwhile).
void VisitSoundState(void (*visit)(void* data, size_t bytes, void* context), void* context);

}  // namespace sound
