// SPDX-License-Identifier: MIT
// Sound effects and music. Handles are non-negative; -1 stands for no sound, and every call
// given it does nothing.
#pragma once

namespace plat {

enum SoundKind : int { kSoundInMemory = 0, kSoundStreamed = 3 };
// How sounds loaded from now on are kept: decoded whole, or streamed while playing.
void SetSoundKind(int kind);
// WAV or Ogg Vorbis through the game-file layer. `voices`: how many plays of it may overlap;
// a further play restarts the oldest. Handle or -1.
int LoadSound(const char* gamePath, int voices);

enum PlayMode : int { kPlayOnce = 1, kPlayLoop = 3 };
int PlaySound(int handle, int mode, bool fromStart);
int StopSound(int handle);
// 1 while any voice of the sound is playing, 0 otherwise, -1 for a bad handle.
int SoundPlaying(int handle);
// 0..10000: an attenuation of (10000 - v) / 100 dB; 0 is silence, above 10000 full.
int SetSoundVolume(int volume, int handle);
// Where a looping sound starts again after its end, in milliseconds from its start.
int SetLoopPoint(int ms, int handle);

}  // namespace plat
