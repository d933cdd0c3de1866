// SPDX-License-Identifier: MIT
// The recording double's audio: calls recorded like the rest, handles counted, playing state kept
// so the music fades of the game see a track that plays until it is stopped.
#include "platform/audio.h"
#include "platform/recording_internal.h"

namespace plat::recording {

namespace detail {

// Answers the game's sound calls from a table of slots indexed by handle, with nothing actually
// played. Loading claims the next slot, and playing, stopping and setting volume or loop point
// change that slot only after the handle has been checked. The platform functions log their call
// even when the handle is bad, while the test's own setters and getters leave no trace in the log.
SoundState sounds[kMaxSounds];
int nextSound;
int soundKind;

void ResetSounds() {
    for (SoundState& s : sounds)
        s = {false, false, 10000, 0};
    // Slot 0 stays unused because counting starts at 1, so handle 0 is rejected like an unknown
    // one.
    nextSound = 1;
    soundKind = kSoundInMemory;
}

}  // namespace detail

namespace {
bool ValidSound(int handle) {
    return handle >= 0 && handle < detail::kMaxSounds && detail::sounds[handle].used;
}
}  // namespace

void SetSoundPlaying(int handle, bool playing) {
    if (ValidSound(handle)) detail::sounds[handle].playing = playing;
}

int GetSoundVolume(int handle) {
    // A sound that was loaded but never given a volume answers the 10000 from its load, not -1.
    return ValidSound(handle) ? detail::sounds[handle].volume : -1;
}

}  // namespace plat::recording

namespace plat {

using recording::Op;
using recording::detail::Record;
using recording::detail::sounds;

namespace {
bool Valid(int handle) {
    return handle >= 0 && handle < recording::detail::kMaxSounds && sounds[handle].used;
}
}  // namespace

void SetSoundKind(int kind) {
    Record(Op::SetSoundKind, {kind});
    recording::detail::soundKind = kind;
}

int LoadSound(const char* gamePath, int voices) {
    recording::Call& c = Record(Op::LoadSound, {voices}, gamePath);
    int handle = -1;
    // Both conditions are tested before the counter moves, so a failed load uses up no handle. The
    // last handle given out is 1023.
    if (recording::detail::FindGameFile(gamePath) != nullptr &&
        recording::detail::nextSound < recording::detail::kMaxSounds) {
        handle = recording::detail::nextSound++;
        sounds[handle] = {true, false, 10000, 0};
    }
    c.result = handle;
    return handle;
}

int PlaySound(int handle, int mode, bool fromStart) {
    recording::Call& c = Record(Op::PlaySound, {handle, mode, fromStart});
    if (!Valid(handle)) return static_cast<int>(c.result = -1);
    sounds[handle].playing = true;
    return 0;
}

int StopSound(int handle) {
    recording::Call& c = Record(Op::StopSound, {handle});
    if (!Valid(handle)) return static_cast<int>(c.result = -1);
    sounds[handle].playing = false;
    return 0;
}

int SoundPlaying(int handle) {
    // Three answers are possible: 1 playing, 0 loaded but stopped, -1 for a handle that was never
    // loaded.
    int result = Valid(handle) ? (sounds[handle].playing ? 1 : 0) : -1;
    Record(Op::SoundPlaying, {handle}).result = result;
    return result;
}

int SetSoundVolume(int volume, int handle) {
    recording::Call& c = Record(Op::SetSoundVolume, {volume, handle});
    if (!Valid(handle)) return static_cast<int>(c.result = -1);
    sounds[handle].volume = volume;
    return 0;
}

int SetLoopPoint(int ms, int handle) {
    recording::Call& c = Record(Op::SetLoopPoint, {ms, handle});
    if (!Valid(handle)) return static_cast<int>(c.result = -1);
    sounds[handle].loopMs = ms;
    return 0;
}

}  // namespace plat
