// Shared by the recording double's files: the call log and the state the test sets.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/recording.h"

namespace plat::recording::detail {

// Appends a call; returns it (or a scratch call when the log is full) so the caller can fill
// in real arguments and its result.
Call& Record(Op op, std::initializer_list<int64_t> args, const char* text = nullptr,
             const char* text2 = nullptr);

// Game files set by the test, by normalised path; nullptr when absent.
struct GameFile;
const GameFile* FindGameFile(const char* gamePath);

constexpr int kMaxSounds = 1024;
struct SoundState {
    bool used;
    bool playing;
    int volume;
    int loopMs;
};
extern SoundState sounds[kMaxSounds];
extern int nextSound;
extern int soundKind;
void ResetSounds();

}  // namespace plat::recording::detail
