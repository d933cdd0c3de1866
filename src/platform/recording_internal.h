// SPDX-License-Identifier: MIT
// Shared by the recording double's files: the call log and the state the test sets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/recording.h"

namespace plat::recording::detail {

// Appends a call; returns it (or a scratch call when the log is full) so the caller can fill
// in real arguments and its result.
Call& Record(Op op, std::initializer_list<int64_t> args, const char* text = nullptr,
             const char* text2 = nullptr);

// What the test set, and what the doubles of the platform headers keep between calls.
extern uint32_t clockMs;
extern int flipStepMs;
extern int vblankStepMs;
extern DateTime dateTime;

extern bool keys[256];
extern uint32_t pads[5];  // [0] keyboard and pad 1, [1..3] pads 2..4
extern uint32_t menuButtons;
extern bool focusLost;

extern bool windowClosed;
extern int closeAfter;
extern long messageCalls;
extern MessageHook messageHook;
extern int initResult;

constexpr int kPathMax = 256;
// Paths are compared with backslashes as slashes, so tests may write either.
void NormalisePath(const char* in, char* out);
bool SamePath(const char* stored, const char* asked);

// Game files set by the test, by normalised path; nullptr when absent.
constexpr int kMaxGameFiles = 256;
struct GameFile {
    bool used;
    char path[kPathMax];
    int width, height;  // 0 when it is not an image
    std::vector<uint8_t> data;
};
extern GameFile gameFiles[kMaxGameFiles];
const GameFile* FindGameFile(const char* gamePath);

struct PlainFile {
    bool used;
    bool directory;
    bool unreadable;  // there, but reading it fails
    char path[kPathMax];
    size_t size;
    uint8_t data[kPlainFileMax];
};
extern PlainFile plainFiles[kMaxPlainFiles];
extern bool plainWritesFail;
PlainFile* FindPlain(const char* path);
// The file at that path, or a new empty one; nullptr when all are in use.
PlainFile* NewPlain(const char* path);

constexpr int kMaxGraphics = 32768;
struct Graphic {
    bool used;
    int w, h;
};
extern Graphic graphics[kMaxGraphics];
extern int nextGraphic;
bool ValidGraphic(int handle);
int NewGraphic(int w, int h);  // handle, or -1 when none is left

constexpr int kMaxFonts = 256;
extern bool fonts[kMaxFonts];
extern int nextFont;

extern DrawState drawState;
extern int screenW;  // the picture's size as the last SetGraphicsMode gave it
extern int screenH;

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

namespace plat::recording {
// The doubles' files reach the shared state as rec::clockMs and the like.
using namespace detail;
}  // namespace plat::recording
