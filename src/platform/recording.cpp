// SPDX-License-Identifier: MIT
// The recording double itself (recording.h): the call log and what a test sets. The doubles of
// the platform headers are the recording_*.cpp files, one a header.
#include "platform/recording.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/input.h"
#include "platform/recording_internal.h"
#include "platform/system.h"
#include "platform/video.h"

namespace plat::recording {

namespace {

// Keeps a log of platform calls for a test to inspect, together with the state the test sets up
// beforehand: clock, input, window, game files and plain files. Record fills the next log entry
// and hands it back, so its caller can still add a result; the test then reads entries by index,
// by op or as text. Everything sits in fixed tables shared through the namespace with no locking.
// Reset brings them to a known start, handle counters included, so it belongs before a test's own
// setup, which it would otherwise wipe out.
constexpr const char* kOpNames[] = {
    "SetWindowIcon",
    "SetWindowTitle",
    "SetDrawMode",
    "SetVsyncWait",
    "SetWindowed",
    "SetGraphicsMode",
    "SetLogOutput",
    "Init",
    "End",
    "SetTextureDivision",
    "SetGraphicAlpha",
    "SetMouseVisible",
    "SetAlwaysRun",
    "SetArchiveUse",
    "SetArchiveExtension",
    "SetArchiveKey",
    "ProcessMessages",
    "TimeMs",
    "SleepMs",
    "LocalDateTime",
    "ShowErrorBox",
    "TakeFocusLoss",
    "MakeColour",
    "SetTransparentColour",
    "LoadGraphic",
    "DeriveGraphic",
    "MakeGraphic",
    "GetGraphicSize",
    "SetBlendMode",
    "SetDrawBrightness",
    "SetDrawArea",
    "SetDrawTarget",
    "DrawGraphic",
    "DrawMirroredGraphic",
    "DrawRotatedGraphic",
    "DrawStretchedGraphic",
    "DrawBox",
    "CopyScreenToGraphic",
    "ClearDrawScreen",
    "SaveScreenBmp",
    "Flip",
    "WaitVblank",
    "SetFontSize",
    "SetFontThickness",
    "ChangeFont",
    "ChangeFontType",
    "MakeFont",
    "PrepareString",
    "DrawString",
    "DrawStringWithFont",
    "GetPadState",
    "KeyDown",
    "GetPadMenuButtons",
    "ReadGameFile",
    "ReadAheadGameFile",
    "ReadPlainFile",
    "WritePlainFileAtomic",
    "PlainFileExists",
    "PlainFilePlace",
    "MakeDirectory",
    "SetGameFileRoot",
    "SetSoundKind",
    "LoadSound",
    "PlaySound",
    "StopSound",
    "SoundPlaying",
    "SetSoundVolume",
    "SetLoopPoint",
    "headless::SetHeldKeys",
    "headless::SetPadButtons",
    "headless::SetNoRender",
    "headless::SaveShownPicture",
    "headless::SetGameFileRoot",
    "headless::SetAudioCapture",
};
// This checks only how many names there are. OpName indexes the table by the enum's value, so a
// new name must also stand at the same place as its Op, or later calls are described under the
// wrong name.
static_assert(sizeof(kOpNames) / sizeof(kOpNames[0]) == static_cast<size_t>(Op::Count));

Call calls[kMaxCalls];
// Takes each call made once the log is full, overwriting the one before, so Record has an entry to
// return even then.
Call scratch;
int callCount;
// Goes on counting after callCount has stopped at kMaxCalls; the difference is the number of calls
// lost from the log.
long totalCalls;

}  // namespace

namespace detail {

uint32_t clockMs;
int flipStepMs;
int vblankStepMs;
DateTime dateTime;

bool keys[256];
uint32_t pads[5];  // [0] keyboard and pad 1, [1..3] pads 2..4
uint32_t menuButtons;
bool focusLost;

bool windowClosed;
int closeAfter;
long messageCalls;
MessageHook messageHook;
int initResult;

// Backslashes become slashes, so both spellings name one file. A longer path is cut to kPathMax -
// 1 characters, and two that differ only beyond that count as the same.
void NormalisePath(const char* in, char* out) {
    size_t i = 0;
    for (; in[i] != '\0' && i < kPathMax - 1; ++i)
        out[i] = in[i] == '\\' ? '/' : in[i];
    out[i] = '\0';
}

// Only the asked path is normalised here; the stored one must have gone through NormalisePath when
// it was put in its table.
bool SamePath(const char* stored, const char* asked) {
    char norm[kPathMax];
    NormalisePath(asked, norm);
    return std::strcmp(stored, norm) == 0;
}

PlainFile plainFiles[kMaxPlainFiles];
bool plainWritesFail;

PlainFile* FindPlain(const char* path) {
    for (PlainFile& f : plainFiles)
        if (f.used && SamePath(f.path, path)) return &f;
    return nullptr;
}

// An entry that exists comes back as it is, flags and contents included, so callers reset what
// they need. A new one starts as an empty, readable file; nullptr means the table is full.
PlainFile* NewPlain(const char* path) {
    PlainFile* f = FindPlain(path);
    if (f != nullptr) return f;
    for (PlainFile& g : plainFiles) {
        if (!g.used) {
            g.used = true;
            g.directory = false;
            g.unreadable = false;
            g.size = 0;
            NormalisePath(path, g.path);
            return &g;
        }
    }
    return nullptr;
}

Graphic graphics[kMaxGraphics];
int nextGraphic;

bool fonts[kMaxFonts];
int nextFont;

DrawState drawState;

bool ValidGraphic(int handle) {
    return handle >= 0 && handle < kMaxGraphics && graphics[handle].used;
}

// Handles count upwards and are not given out again before Reset, so a stale handle cannot come to
// mean a newer picture. -1 once the table is used up.
int NewGraphic(int w, int h) {
    if (nextGraphic >= kMaxGraphics) return -1;
    int handle = nextGraphic++;
    graphics[handle] = {true, w, h};
    return handle;
}

// The picture's size as the last SetGraphicsMode gave it.
int screenW = 640;
int screenH = 480;

void ResetDrawState() {
    drawState = {kBlendNone, 255, 255, 255, 255, 0, 0, screenW, screenH, kBackBuffer, 0, 0, 0};
}

GameFile gameFiles[kMaxGameFiles];

const GameFile* FindGameFile(const char* gamePath) {
    for (const GameFile& f : gameFiles)
        if (f.used && SamePath(f.path, gamePath)) return &f;
    return nullptr;
}

namespace {
// Returns whether the text was cut. kTextMax includes the terminator, so a text of kTextMax - 1
// bytes fits whole and one of kTextMax bytes loses its last. Null is stored as an empty text.
bool CopyText(const char* text, char* out) {
    out[0] = '\0';
    if (text == nullptr) return false;
    size_t n = std::strlen(text);
    bool cut = n >= static_cast<size_t>(kTextMax);
    if (cut) n = kTextMax - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
    return cut;
}
}  // namespace

// Every field is written anew, since entries are reused after ClearCalls without being wiped.
// Arguments beyond kMaxArgs are dropped.
Call& Record(Op op, std::initializer_list<int64_t> args, const char* text, const char* text2) {
    ++totalCalls;
    Call& c = callCount < kMaxCalls ? calls[callCount++] : scratch;
    c.op = op;
    c.argCount = 0;
    for (int64_t a : args)
        if (c.argCount < kMaxArgs) c.arg[c.argCount++] = a;
    c.real[0] = c.real[1] = 0.0;
    c.result = 0;
    c.textCut = CopyText(text, c.text);
    // The copy stands before the || on purpose: the other way round, a cut first text would skip
    // it and leave an old text2 in the entry.
    c.textCut = CopyText(text2, c.text2) || c.textCut;
    return c;
}

}  // namespace detail

const char* OpName(Op op) {
    auto i = static_cast<size_t>(op);
    return i < static_cast<size_t>(Op::Count) ? kOpNames[i] : "?";
}

void Reset() {
    ClearCalls();
    clockMs = 0;
    flipStepMs = 0;
    vblankStepMs = 0;
    dateTime = {2026, 12, 31, 12, 0, 0};
    std::memset(keys, 0, sizeof keys);
    std::memset(pads, 0, sizeof pads);
    menuButtons = 0;
    focusLost = false;
    windowClosed = false;
    closeAfter = -1;
    messageCalls = 0;
    messageHook = nullptr;
    initResult = 0;
    for (detail::GameFile& f : detail::gameFiles) {
        f.used = false;
        f.data.clear();
    }
    // Clearing the flag is enough, as NewPlain sets the size and the other flags when it takes the
    // slot again.
    for (PlainFile& f : plainFiles)
        f.used = false;
    plainWritesFail = false;
    std::memset(graphics, 0, sizeof graphics);
    // Counting from 1 keeps 0 from being handed out as a graphic's handle.
    nextGraphic = 1;
    std::memset(fonts, 0, sizeof fonts);
    nextFont = 1;
    ResetDrawState();
    detail::ResetSounds();
}

void ClearCalls() {
    callCount = 0;
    totalCalls = 0;
}
int CallCount() {
    return callCount;
}
long TotalCalls() {
    return totalCalls;
}
bool Overflowed() {
    return totalCalls > callCount;
}
// A bad index gives the scratch entry, not an error; after an overflow that holds the latest call
// that did not fit.
const Call& GetCall(int index) {
    return index >= 0 && index < callCount ? calls[index] : scratch;
}

int CountCalls(Op op) {
    int n = 0;
    for (int i = 0; i < callCount; ++i)
        n += calls[i].op == op;
    return n;
}

// nth counts from 0 and goes down only on a matching op, because && tests the op first. With nth
// 1, the first match lowers it to 0 and the second is returned.
const Call* FindCall(Op op, int nth) {
    for (int i = 0; i < callCount; ++i)
        if (calls[i].op == op && nth-- == 0) return &calls[i];
    return nullptr;
}

const char* Describe(const Call& call, char* buf, size_t size) {
    if (size == 0) return buf;
    int n = std::snprintf(buf, size, "%s(", OpName(call.op));
    // snprintf returns the length it wanted, so n can pass size; room is then 0 and the later
    // pieces are left out. With size 8, "DrawBox(" gives n = 8, and buf keeps "DrawBox" and its
    // terminator.
    auto room = [&]() { return n >= 0 && static_cast<size_t>(n) < size ? size - n : 0; };
    const char* sep = "";
    for (int i = 0; i < call.argCount && room() > 0; ++i) {
        n += std::snprintf(buf + n, room(), "%s%lld", sep, static_cast<long long>(call.arg[i]));
        sep = ", ";
    }
    if (call.op == Op::DrawRotatedGraphic && room() > 0) {
        n += std::snprintf(buf + n, room(), "%s%g, %g", sep, call.real[0], call.real[1]);
        sep = ", ";
    }
    if (call.text[0] != '\0' && room() > 0) {
        n += std::snprintf(buf + n, room(), "%s\"%s\"", sep, call.text);
        sep = ", ";
    }
    if (call.text2[0] != '\0' && room() > 0)
        n += std::snprintf(buf + n, room(), "%s\"%s\"", sep, call.text2);
    if (room() > 0)
        std::snprintf(buf + n, room(), ") -> %lld", static_cast<long long>(call.result));
    return buf;
}

void SetClockMs(uint32_t ms) {
    clockMs = ms;
}
uint32_t ClockMs() {
    return clockMs;
}
void SetFlipStepMs(int ms) {
    flipStepMs = ms;
}
void SetVblankStepMs(int ms) {
    vblankStepMs = ms;
}
void SetDateTime(const DateTime& when) {
    dateTime = when;
}

void SetKeyDown(int scanCode, bool down) {
    if (scanCode >= 0 && scanCode < 256) keys[scanCode] = down;
}
void ReleaseAllKeys() {
    std::memset(keys, 0, sizeof keys);
}

void SetPadState(int inputType, uint32_t bits) {
    if (inputType == kInputKeyAndPad1) pads[0] = bits;
    // Pads 2 to 4 sit one below their input type; other types are ignored.
    if (inputType >= kInputPad2 && inputType <= kInputPad4) pads[inputType - 1] = bits;
}

void SetPadMenuButtons(uint32_t bits) {
    menuButtons = bits;
}

void LoseFocus() {
    focusLost = true;
}

void SetWindowClosed(bool closed) {
    windowClosed = closed;
}
void CloseWindowAfter(int n) {
    closeAfter = n;
}
void SetMessageHook(MessageHook hook) {
    messageHook = hook;
}
void SetInitResult(int result) {
    initResult = result;
}

void SetGameFile(const char* gamePath, const void* data, size_t size) {
    detail::GameFile* slot = nullptr;
    for (detail::GameFile& f : detail::gameFiles) {
        if (f.used && SamePath(f.path, gamePath)) {
            slot = &f;
            break;
        }
        // Remembers the first free slot but keeps searching: the path may be stored further on,
        // behind a removed file, and taking the free slot at once would store it twice.
        if (!f.used && slot == nullptr) slot = &f;
    }
    if (slot == nullptr) return;
    slot->used = true;
    NormalisePath(gamePath, slot->path);
    slot->width = slot->height = 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    slot->data.assign(bytes, bytes + size);
}

void SetImageFile(const char* gamePath, int width, int height) {
    static const uint8_t kStandIn[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // This must come before the size is set, as SetGameFile zeroes width and height. If the table
    // was full, the loop finds no entry and nothing changes.
    SetGameFile(gamePath, kStandIn, sizeof kStandIn);
    for (detail::GameFile& f : detail::gameFiles) {
        if (f.used && SamePath(f.path, gamePath)) {
            f.width = width;
            f.height = height;
        }
    }
}

void RemoveGameFile(const char* gamePath) {
    for (detail::GameFile& f : detail::gameFiles) {
        if (f.used && SamePath(f.path, gamePath)) {
            f.used = false;
            f.data.clear();
        }
    }
}

void SetPlainFile(const char* path, const void* data, size_t size) {
    PlainFile* f = NewPlain(path);
    if (f == nullptr) return;
    // Longer contents are cut silently to what the entry's buffer holds.
    if (size > kPlainFileMax) size = kPlainFileMax;
    f->directory = false;
    f->unreadable = false;
    f->size = size;
    if (size > 0) std::memcpy(f->data, data, size);
}

// A file already there keeps its contents; a path not yet known becomes an empty file with the
// flag set.
void SetPlainFileUnreadable(const char* path) {
    PlainFile* f = NewPlain(path);
    if (f != nullptr) f->unreadable = true;
}

void RemovePlainFile(const char* path) {
    PlainFile* f = FindPlain(path);
    if (f != nullptr) f->used = false;
}

// *data points into the table itself, so a later change to the file shows through it; it is left
// untouched when the result is -1. The unreadable flag does not matter here.
long GetPlainFile(const char* path, const uint8_t** data) {
    PlainFile* f = FindPlain(path);
    if (f == nullptr || f->directory) return -1;
    if (data != nullptr) *data = f->data;
    return static_cast<long>(f->size);
}

void SetPlainWritesFail(bool fail) {
    plainWritesFail = fail;
}

void SetDirectory(const char* path) {
    PlainFile* f = NewPlain(path);
    if (f == nullptr) return;
    f->directory = true;
    f->size = 0;
}

DrawState GetDrawState() {
    return drawState;
}

}  // namespace plat::recording
