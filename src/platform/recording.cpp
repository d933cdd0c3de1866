// The recording double: call log, clock, input, files and graphics answered from the test.
#include "platform/recording.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/font.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/recording_internal.h"
#include "platform/system.h"
#include "platform/video.h"

namespace plat::recording {

namespace {

constexpr const char* kOpNames[] = {
    "SetWindowIcon",
    "SetWindowTitle",
    "SetDrawMode",
    "SetVsyncWait",
    "ChangeWindowMode",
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
    "CreateFontToHandle",
    "DrawString",
    "DrawStringWithFont",
    "GetPadState",
    "KeyDown",
    "ReadGameFile",
    "ReadPlainFile",
    "WritePlainFileAtomic",
    "PlainFileExists",
    "MakeDirectory",
    "SetSoundKind",
    "LoadSound",
    "PlaySound",
    "StopSound",
    "SoundPlaying",
    "SetSoundVolume",
    "SetLoopPoint",
    "headless::Enable",
    "headless::SetHeldKeys",
    "headless::SetPadButtons",
    "headless::SetNoRender",
    "headless::SaveShownPicture",
    "headless::SetGameFileRoot",
    "headless::SetAudioCapture",
};
static_assert(sizeof(kOpNames) / sizeof(kOpNames[0]) == static_cast<size_t>(Op::Count));

Call calls[kMaxCalls];
Call scratch;
int callCount;
long totalCalls;

uint32_t clockMs;
int flipStepMs;
int vblankStepMs;
DateTime dateTime;

bool keys[256];
uint32_t pads[5];  // [0] keyboard and pad 1, [1..3] pads 2..4

bool windowClosed;
int closeAfter;
long messageCalls;
MessageHook messageHook;
int initResult;

constexpr int kPathMax = 256;

// Paths are compared with backslashes as slashes, so tests may write either.
void NormalisePath(const char* in, char* out) {
    size_t i = 0;
    for (; in[i] != '\0' && i < kPathMax - 1; ++i)
        out[i] = in[i] == '\\' ? '/' : in[i];
    out[i] = '\0';
}

bool SamePath(const char* stored, const char* asked) {
    char norm[kPathMax];
    NormalisePath(asked, norm);
    return std::strcmp(stored, norm) == 0;
}

constexpr int kMaxGameFiles = 256;

struct PlainFile {
    bool used;
    bool directory;
    char path[kPathMax];
    size_t size;
    uint8_t data[kPlainFileMax];
};
PlainFile plainFiles[kMaxPlainFiles];
bool plainWritesFail;

PlainFile* FindPlain(const char* path) {
    for (PlainFile& f : plainFiles)
        if (f.used && SamePath(f.path, path)) return &f;
    return nullptr;
}

PlainFile* NewPlain(const char* path) {
    PlainFile* f = FindPlain(path);
    if (f != nullptr) return f;
    for (PlainFile& g : plainFiles) {
        if (!g.used) {
            g.used = true;
            g.directory = false;
            g.size = 0;
            NormalisePath(path, g.path);
            return &g;
        }
    }
    return nullptr;
}

constexpr int kMaxGraphics = 32768;
struct Graphic {
    bool used;
    int w, h;
};
Graphic graphics[kMaxGraphics];
int nextGraphic;

constexpr int kMaxFonts = 256;
bool fonts[kMaxFonts];
int nextFont;

DrawState drawState;

bool ValidGraphic(int handle) {
    return handle >= 0 && handle < kMaxGraphics && graphics[handle].used;
}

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

}  // namespace

namespace detail {

struct GameFile {
    bool used;
    char path[kPathMax];
    int width, height;  // 0 when it is not an image
    std::vector<uint8_t> data;
};
GameFile gameFiles[kMaxGameFiles];

const GameFile* FindGameFile(const char* gamePath) {
    for (const GameFile& f : gameFiles)
        if (f.used && SamePath(f.path, gamePath)) return &f;
    return nullptr;
}

namespace {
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
    c.textCut = CopyText(text2, c.text2) || c.textCut;
    return c;
}

}  // namespace detail

using detail::Record;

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
    windowClosed = false;
    closeAfter = -1;
    messageCalls = 0;
    messageHook = nullptr;
    initResult = 0;
    for (detail::GameFile& f : detail::gameFiles) {
        f.used = false;
        f.data.clear();
    }
    for (PlainFile& f : plainFiles)
        f.used = false;
    plainWritesFail = false;
    std::memset(graphics, 0, sizeof graphics);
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
const Call& GetCall(int index) {
    return index >= 0 && index < callCount ? calls[index] : scratch;
}

int CountCalls(Op op) {
    int n = 0;
    for (int i = 0; i < callCount; ++i)
        n += calls[i].op == op;
    return n;
}

const Call* FindCall(Op op, int nth) {
    for (int i = 0; i < callCount; ++i)
        if (calls[i].op == op && nth-- == 0) return &calls[i];
    return nullptr;
}

const char* Describe(const Call& call, char* buf, size_t size) {
    if (size == 0) return buf;
    int n = std::snprintf(buf, size, "%s(", OpName(call.op));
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
    if (inputType >= kInputPad2 && inputType <= kInputPad4) pads[inputType - 1] = bits;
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
    if (size > kPlainFileMax) size = kPlainFileMax;
    f->directory = false;
    f->size = size;
    if (size > 0) std::memcpy(f->data, data, size);
}

void RemovePlainFile(const char* path) {
    PlainFile* f = FindPlain(path);
    if (f != nullptr) f->used = false;
}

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

// ---- the platform headers ----

namespace plat {

using recording::Op;
using recording::detail::Record;
namespace rec = recording;

void SetWindowIcon(const unsigned char*, unsigned size) {
    Record(Op::SetWindowIcon, {size});
}
void SetWindowTitle(const char* utf8Title) {
    Record(Op::SetWindowTitle, {}, utf8Title);
}
void SetDrawMode(int mode) {
    Record(Op::SetDrawMode, {mode});
}
void SetVsyncWait(bool wait) {
    Record(Op::SetVsyncWait, {wait});
}
void ChangeWindowMode(bool windowed) {
    Record(Op::ChangeWindowMode, {windowed});
}
int SetGraphicsMode(int width, int height, int colourDepth, int refreshRate) {
    Record(Op::SetGraphicsMode, {width, height, colourDepth, refreshRate});
    if (width > 0 && height > 0) {
        rec::screenW = width;
        rec::screenH = height;
    }
    return 0;
}
void SetLogOutput(bool on) {
    Record(Op::SetLogOutput, {on});
}

int Init() {
    Record(Op::Init, {}).result = rec::initResult;
    return rec::initResult;
}
void End() {
    Record(Op::End, {});
}

void SetTextureDivision(bool allowed) {
    Record(Op::SetTextureDivision, {allowed});
}
void SetGraphicAlpha(bool alpha) {
    Record(Op::SetGraphicAlpha, {alpha});
}
void SetMouseVisible(bool visible) {
    Record(Op::SetMouseVisible, {visible});
}
void SetAlwaysRun(bool on) {
    Record(Op::SetAlwaysRun, {on});
}
void SetArchiveUse(bool on) {
    Record(Op::SetArchiveUse, {on});
}
void SetArchiveExtension(const char* extension) {
    Record(Op::SetArchiveExtension, {}, extension);
}
void SetArchiveKey(const char* key) {
    Record(Op::SetArchiveKey, {}, key);
}

int ProcessMessages() {
    if (rec::messageHook != nullptr) rec::messageHook(rec::messageCalls);
    ++rec::messageCalls;
    if (!rec::windowClosed && rec::closeAfter >= 0) {
        if (rec::closeAfter == 0) rec::windowClosed = true;
        --rec::closeAfter;
    }
    int result = rec::windowClosed ? -1 : 0;
    Record(Op::ProcessMessages, {}).result = result;
    return result;
}

uint32_t TimeMs() {
    Record(Op::TimeMs, {}).result = rec::clockMs;
    return rec::clockMs;
}

void SleepMs(int ms) {
    Record(Op::SleepMs, {ms});
    if (ms > 0) rec::clockMs += static_cast<uint32_t>(ms);
}

DateTime LocalDateTime() {
    Record(Op::LocalDateTime, {});
    return rec::dateTime;
}

void ShowErrorBox(const char* utf8Caption, const char* utf8Text) {
    Record(Op::ShowErrorBox, {}, utf8Caption, utf8Text);
}

// ---- video.h ----

Colour MakeColour(int r, int g, int b) {
    Colour c = (static_cast<Colour>(r & 255) << 16) | (static_cast<Colour>(g & 255) << 8) |
               static_cast<Colour>(b & 255);
    Record(Op::MakeColour, {r, g, b}).result = c;
    return c;
}

void SetTransparentColour(int r, int g, int b) {
    Record(Op::SetTransparentColour, {r, g, b});
    rec::drawState.transparentR = r;
    rec::drawState.transparentG = g;
    rec::drawState.transparentB = b;
}

int LoadGraphic(const char* gamePath) {
    rec::Call& c = Record(Op::LoadGraphic, {}, gamePath);
    const rec::detail::GameFile* f = rec::detail::FindGameFile(gamePath);
    int handle = -1;
    if (f != nullptr && f->width > 0 && f->height > 0)
        handle = rec::NewGraphic(f->width, f->height);
    c.result = handle;
    return handle;
}

int DeriveGraphic(int x, int y, int w, int h, int parent) {
    rec::Call& c = Record(Op::DeriveGraphic, {x, y, w, h, parent});
    int handle = -1;
    if (rec::ValidGraphic(parent) && w > 0 && h > 0 && x >= 0 && y >= 0 &&
        x + w <= rec::graphics[parent].w && y + h <= rec::graphics[parent].h)
        handle = rec::NewGraphic(w, h);
    c.result = handle;
    return handle;
}

int MakeGraphic(int w, int h, bool withAlpha) {
    rec::Call& c = Record(Op::MakeGraphic, {w, h, withAlpha});
    int handle = w > 0 && h > 0 ? rec::NewGraphic(w, h) : -1;
    c.result = handle;
    return handle;
}

bool GetGraphicSize(int handle, int* w, int* h) {
    rec::Call& c = Record(Op::GetGraphicSize, {handle});
    if (!rec::ValidGraphic(handle)) {
        c.result = 0;
        return false;
    }
    if (w != nullptr) *w = rec::graphics[handle].w;
    if (h != nullptr) *h = rec::graphics[handle].h;
    c.result = 1;
    return true;
}

void SetBlendMode(int mode, int param) {
    Record(Op::SetBlendMode, {mode, param});
    rec::drawState.blendMode = mode;
    rec::drawState.blendParam = param;
}

void SetDrawBrightness(int r, int g, int b) {
    Record(Op::SetDrawBrightness, {r, g, b});
    rec::drawState.brightR = r;
    rec::drawState.brightG = g;
    rec::drawState.brightB = b;
}

void SetDrawArea(int x1, int y1, int x2, int y2) {
    Record(Op::SetDrawArea, {x1, y1, x2, y2});
    rec::drawState.areaX1 = x1;
    rec::drawState.areaY1 = y1;
    rec::drawState.areaX2 = x2;
    rec::drawState.areaY2 = y2;
}

void SetDrawTarget(int target) {
    Record(Op::SetDrawTarget, {target});
    rec::drawState.target = target;
}

void DrawGraphic(int x, int y, int handle, bool transparent) {
    Record(Op::DrawGraphic, {x, y, handle, transparent});
}

void DrawMirroredGraphic(int x, int y, int handle, bool transparent) {
    Record(Op::DrawMirroredGraphic, {x, y, handle, transparent});
}

void DrawRotatedGraphic(int cx, int cy, double scale, double angle, int handle, bool transparent,
                        bool mirrored) {
    rec::Call& c = Record(Op::DrawRotatedGraphic, {cx, cy, handle, transparent, mirrored});
    c.real[0] = scale;
    c.real[1] = angle;
}

void DrawStretchedGraphic(int x1, int y1, int x2, int y2, int handle, bool transparent) {
    Record(Op::DrawStretchedGraphic, {x1, y1, x2, y2, handle, transparent});
}

void DrawBox(int x1, int y1, int x2, int y2, Colour colour, bool filled) {
    Record(Op::DrawBox, {x1, y1, x2, y2, colour, filled});
}

void CopyScreenToGraphic(int x1, int y1, int x2, int y2, int handle) {
    Record(Op::CopyScreenToGraphic, {x1, y1, x2, y2, handle});
}

void ClearDrawScreen() {
    Record(Op::ClearDrawScreen, {});
}

int SaveScreenBmp(int x1, int y1, int x2, int y2, const char* path) {
    rec::Call& c = Record(Op::SaveScreenBmp, {x1, y1, x2, y2}, path);
    int result = -1;
    if (!rec::plainWritesFail && x2 > x1 && y2 > y1) {
        rec::PlainFile* f = rec::NewPlain(path);
        if (f != nullptr) {
            f->directory = false;
            f->size = 0;
            result = 0;
        }
    }
    c.result = result;
    return result;
}

void Flip() {
    Record(Op::Flip, {});
    if (rec::flipStepMs > 0) rec::clockMs += static_cast<uint32_t>(rec::flipStepMs);
}

void WaitVblank(int count) {
    Record(Op::WaitVblank, {count});
    if (count > 0 && rec::vblankStepMs > 0)
        rec::clockMs += static_cast<uint32_t>(count) * static_cast<uint32_t>(rec::vblankStepMs);
}

// ---- font.h ----

void SetFontSize(int size) {
    Record(Op::SetFontSize, {size});
}
void SetFontThickness(int thickness) {
    Record(Op::SetFontThickness, {thickness});
}
// Which face stands in for which is the SDL backend's business; nothing to record.
void SetFontStandIn(const char*, const char*) {}

void ChangeFont(const char* face) {
    Record(Op::ChangeFont, {}, face);
}
void ChangeFontType(int type) {
    Record(Op::ChangeFontType, {type});
}

int CreateFontToHandle(const char* face, int size, int thickness, int type) {
    rec::Call& c = Record(Op::CreateFontToHandle, {size, thickness, type}, face);
    int handle = -1;
    if (rec::nextFont < rec::kMaxFonts && size > 0) {
        handle = rec::nextFont++;
        rec::fonts[handle] = true;
    }
    c.result = handle;
    return handle;
}

int DrawString(int x, int y, const char* text, Colour colour, Colour edgeColour) {
    Record(Op::DrawString, {x, y, colour, edgeColour}, text);
    return 0;
}

int DrawStringWithFont(int x, int y, const char* text, Colour colour, int font, Colour edgeColour) {
    rec::Call& c = Record(Op::DrawStringWithFont, {x, y, colour, font, edgeColour}, text);
    int result = font >= 0 && font < rec::kMaxFonts && rec::fonts[font] ? 0 : -1;
    c.result = result;
    return result;
}

// ---- input.h ----

uint32_t GetPadState(int inputType) {
    uint32_t bits = 0;
    if (inputType == kInputKeyAndPad1) bits = rec::pads[0];
    if (inputType >= kInputPad2 && inputType <= kInputPad4) bits = rec::pads[inputType - 1];
    Record(Op::GetPadState, {inputType}).result = bits;
    return bits;
}

bool KeyDown(int scanCode) {
    bool down = scanCode >= 0 && scanCode < 256 && rec::keys[scanCode];
    Record(Op::KeyDown, {scanCode}).result = down;
    return down;
}

// ---- files.h ----

bool ReadGameFile(const char* gamePath, std::vector<uint8_t>* out) {
    rec::Call& c = Record(Op::ReadGameFile, {}, gamePath);
    const rec::detail::GameFile* f = rec::detail::FindGameFile(gamePath);
    if (f == nullptr || out == nullptr) {
        c.result = 0;
        return false;
    }
    *out = f->data;
    c.result = 1;
    return true;
}

long ReadPlainFile(const char* path, void* buffer, size_t max) {
    rec::Call& c = Record(Op::ReadPlainFile, {static_cast<int64_t>(max)}, path);
    rec::PlainFile* f = rec::FindPlain(path);
    long result = -1;
    if (f != nullptr && !f->directory) {
        size_t n = f->size < max ? f->size : max;
        if (n > 0) std::memcpy(buffer, f->data, n);
        result = static_cast<long>(n);
    }
    c.result = result;
    return result;
}

long WritePlainFileAtomic(const char* path, const void* data, size_t size) {
    rec::Call& c = Record(Op::WritePlainFileAtomic, {static_cast<int64_t>(size)}, path);
    long result = -1;
    rec::PlainFile* existing = rec::FindPlain(path);
    if (!rec::plainWritesFail && size <= rec::kPlainFileMax &&
        (existing == nullptr || !existing->directory)) {
        rec::PlainFile* f = rec::NewPlain(path);
        if (f != nullptr) {
            if (size > 0) std::memcpy(f->data, data, size);
            f->size = size;
            result = static_cast<long>(size);
        }
    }
    c.result = result;
    return result;
}

bool PlainFileExists(const char* path) {
    bool exists = rec::FindPlain(path) != nullptr;
    Record(Op::PlainFileExists, {}, path).result = exists;
    return exists;
}

bool MakeDirectory(const char* path) {
    rec::Call& c = Record(Op::MakeDirectory, {}, path);
    rec::PlainFile* f = rec::FindPlain(path);
    bool ok = false;
    if (f != nullptr) {
        ok = f->directory;
    } else if (!rec::plainWritesFail) {
        f = rec::NewPlain(path);
        if (f != nullptr) {
            f->directory = true;
            ok = true;
        }
    }
    c.result = ok;
    return ok;
}

// ---- headless.h: recorded only, so tools' code paths link against the double too ----

namespace headless {

namespace {
bool enabled;
}

void Enable() {
    Record(Op::HeadlessEnable, {});
    enabled = true;
}
bool Enabled() {
    return enabled;
}
void SetHeldKeys(uint32_t keys) {
    Record(Op::HeadlessSetHeldKeys, {keys});
}
void SetPadButtons(int pad, uint32_t bits) {
    Record(Op::HeadlessSetPadButtons, {pad, bits});
}
void SetNoRender(bool on) {
    Record(Op::HeadlessSetNoRender, {on});
}
int SaveShownPicture(const char* path) {
    Record(Op::HeadlessSaveShownPicture, {}, path).result = -1;
    return -1;
}
void SetGameFileRoot(const char* dir) {
    Record(Op::HeadlessSetGameFileRoot, {}, dir);
}
void SetAudioCapture(const char* wavPath) {
    Record(Op::HeadlessSetAudioCapture, {}, wavPath);
}
// Nothing is captured here, so nothing can fail to reach a file.
bool AudioCaptureOk() {
    return true;
}

}  // namespace headless

}  // namespace plat
