// SPDX-License-Identifier: MIT
// The recording test double of the platform headers, for unit tests of the game code.
//
// Every platform call is appended, with its arguments, to a fixed call log; queries (clock,
// keys, pads, files, graphic sizes, ProcessMessages) are answered from what the test has set
// here. Handles are counters starting at 1, one counter per kind (graphics, fonts, sounds).
// Recording a call never allocates, so tests may count allocations over whole frames: text
// arguments are copied into a fixed buffer in the call (cut at kTextMax - 1 bytes).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/system.h"

namespace plat::recording {

enum class Op : uint16_t {
    // system.h
    SetWindowIcon,
    SetWindowTitle,
    SetDrawMode,
    SetVsyncWait,
    SetWindowed,
    SetGraphicsMode,
    SetLogOutput,
    Init,
    End,
    SetTextureDivision,
    SetGraphicAlpha,
    SetMouseVisible,
    SetAlwaysRun,
    SetArchiveUse,
    SetArchiveExtension,
    SetArchiveKey,
    ProcessMessages,
    TimeMs,
    SleepMs,
    LocalDateTime,
    ShowErrorBox,
    TakeFocusLoss,
    // video.h
    MakeColour,
    SetTransparentColour,
    LoadGraphic,
    DeriveGraphic,
    MakeGraphic,
    GetGraphicSize,
    SetBlendMode,
    SetDrawBrightness,
    SetDrawArea,
    SetDrawTarget,
    DrawGraphic,
    DrawMirroredGraphic,
    DrawRotatedGraphic,
    DrawStretchedGraphic,
    DrawBox,
    CopyScreenToGraphic,
    ClearDrawScreen,
    SaveScreenBmp,
    Flip,
    WaitVblank,
    // font.h
    SetFontSize,
    SetFontThickness,
    ChangeFont,
    ChangeFontType,
    MakeFont,
    PrepareString,
    DrawString,
    DrawStringWithFont,
    // input.h
    GetPadState,
    KeyDown,
    GetPadMenuButtons,
    // files.h
    ReadGameFile,
    ReadAheadGameFile,
    ReadPlainFile,
    WritePlainFileAtomic,
    PlainFileExists,
    PlainFilePlace,
    MakeDirectory,
    SetGameFileRoot,
    // audio.h
    SetSoundKind,
    LoadSound,
    PlaySound,
    StopSound,
    SoundPlaying,
    SetSoundVolume,
    SetLoopPoint,
    // headless.h
    HeadlessSetHeldKeys,
    HeadlessSetPadButtons,
    HeadlessSetNoRender,
    HeadlessSaveShownPicture,
    HeadlessSetGameFileRoot,
    HeadlessSetAudioCapture,
    Count
};

const char* OpName(Op op);

constexpr int kTextMax = 128;
constexpr int kMaxArgs = 8;

// One recorded call. Integer arguments in the order of the call's parameters (bools as 0/1,
// colours as their value); the floating-point ones (scale, angle) in `real`; the one text
// argument (path, title, face, string) in `text`, a second one (ShowErrorBox's text after its
// caption) in `text2`. `result` is what the call returned (0 for calls without a result).
struct Call {
    Op op;
    int argCount;
    int64_t arg[kMaxArgs];
    double real[2];
    int64_t result;
    bool textCut;
    char text[kTextMax];
    char text2[kTextMax];
};

// Forgets everything: the call log, the clock, keys, pads, files, handles, the draw state and
// every setting below. Call it at the start of each test.
void Reset();

// The call log. It holds kMaxCalls calls; further calls are counted but not kept.
constexpr int kMaxCalls = 1 << 16;
void ClearCalls();
int CallCount();    // calls kept
long TotalCalls();  // calls made since the last ClearCalls, kept or not
bool Overflowed();
const Call& GetCall(int index);
// How many kept calls have this op, and the nth of them (from 0), or nullptr.
int CountCalls(Op op);
const Call* FindCall(Op op, int nth = 0);
// "DrawBox(1, 2, 3, 4, 16777215, 1) -> 0" into buf; returns buf. For test failure messages.
const char* Describe(const Call& call, char* buf, size_t size);

// The clock TimeMs answers. SleepMs(n) moves it on by n (n <= 0: not at all); Flip moves it on
// by the flip step, WaitVblank(c) by c times the vblank step (both 0 unless set).
void SetClockMs(uint32_t ms);
uint32_t ClockMs();
void SetFlipStepMs(int ms);
void SetVblankStepMs(int ms);

void SetDateTime(const DateTime& when);

// Keys by the scan codes of input.h (1 Escape, 28 Return, ...), 0..255.
void SetKeyDown(int scanCode, bool down);
void ReleaseAllKeys();
// What GetPadState(inputType) answers; other input types answer 0.
void SetPadState(int inputType, uint32_t bits);
// What GetPadMenuButtons answers (kMenuStart, ...).
void SetPadMenuButtons(uint32_t bits);
// The next TakeFocusLoss answers true, once.
void LoseFocus();

// ProcessMessages answers 0 until the window is closed, -1 from then on. CloseWindowAfter(n):
// the next n calls answer 0, the one after closes the window (n = -1: never).
void SetWindowClosed(bool closed);
void CloseWindowAfter(int calls);
// Called at the start of every ProcessMessages with the number of earlier ProcessMessages
// calls since Reset: lets a test change keys, pads or the clock frame by frame. nullptr: none.
using MessageHook = void (*)(long calls);
void SetMessageHook(MessageHook hook);

// What Init returns (0 unless set).
void SetInitResult(int result);

// Game files ReadGameFile finds, under their game path (backslashes and slashes are the same).
// Setting a path again replaces it. These copy the data, so use them before counting
// allocations. A file with an image size is also what LoadGraphic loads; LoadGraphic of any
// other game file answers -1, as does LoadSound of a file that is not set.
void SetGameFile(const char* gamePath, const void* data, size_t size);
void SetImageFile(const char* gamePath, int width, int height);
void RemoveGameFile(const char* gamePath);

// Plain files live in memory too (the save file, screenshots): WritePlainFileAtomic and
// SaveScreenBmp store into them, ReadPlainFile and PlainFileExists read them. Up to
// kMaxPlainFiles files of up to kPlainFileMax bytes each; a write that does not fit fails (-1).
// SaveScreenBmp stores an empty file under its path.
constexpr int kMaxPlainFiles = 64;
constexpr size_t kPlainFileMax = 4096;
void SetPlainFile(const char* path, const void* data, size_t size);
void RemovePlainFile(const char* path);
// A file there that cannot be read (no permission): ReadPlainFile answers kPlainFileUnreadable
// until it is set or written again.
void SetPlainFileUnreadable(const char* path);
// Size of a stored plain file and its bytes, or -1 when there is none.
long GetPlainFile(const char* path, const uint8_t** data);
// Makes writes fail (-1) from now on, as a full or read-only disk would.
void SetPlainWritesFail(bool fail);
// Folders MakeDirectory made or the test set; PlainFileExists answers true for them.
void SetDirectory(const char* path);

// The draw state as the last calls left it, for tests that care about the end state rather
// than the calls.
struct DrawState {
    int blendMode, blendParam;
    int brightR, brightG, brightB;
    int areaX1, areaY1, areaX2, areaY2;
    int target;
    int transparentR, transparentG, transparentB;
};
DrawState GetDrawState();

// Sounds: PlaySound makes SoundPlaying answer 1, StopSound 0; a test may override it.
void SetSoundPlaying(int handle, bool playing);
int GetSoundVolume(int handle);  // last volume set, or -1

}  // namespace plat::recording
