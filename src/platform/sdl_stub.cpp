// Placeholder SDL backend: links, does nothing yet. Replaced piece by piece by the real one.
#include <SDL.h>

#include "platform/files.h"
#include "platform/font.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/video.h"

namespace plat {

void SetWindowIcon(int) {}
void SetWindowTitle(const char*) {}
void SetDrawMode(int) {}
void SetVsyncWait(bool) {}
void ChangeWindowMode(bool) {}
// Accepts whatever size and depth it is given and keeps none of it; 0 is the success answer.
int SetGraphicsMode(int, int, int, int) {
    return 0;
}
void SetLogOutput(bool) {}
// SDL_Init gives a negative number on failure, folded here into -1 so that callers have one
// failure value to test.
int Init() {
    return SDL_Init(SDL_INIT_VIDEO) == 0 ? 0 : -1;
}
void End() {
    SDL_Quit();
}
void SetTextureDivision(bool) {}
void SetGraphicAlpha(bool) {}
void SetMouseVisible(bool) {}
void SetAlwaysRun(bool) {}
// 0 means carry on. No SDL events are polled here, so closing the window does not turn the answer
// into -1.
int ProcessMessages() {
    return 0;
}
// Milliseconds since SDL started, in 32 bits: the count wraps to 0 after about 49 days, so compare
// times by unsigned subtraction.
uint32_t TimeMs() {
    return SDL_GetTicks();
}
// The test must come before the cast: -1 as a Uint32 would be 4294967295 ms, a wait of some 49
// days.
void SleepMs(int ms) {
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}
DateTime LocalDateTime() {
    return {2026, 1, 1, 0, 0, 0};
}
void ShowErrorBox(const char* caption, const char* text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

// Packs to 0xRRGGBB, so (255, 128, 0) gives 0xFF8000. The mask wraps out-of-range channels rather
// than clamping them: 256 becomes 0 and -1 becomes 255.
Colour MakeColour(int r, int g, int b) {
    return (static_cast<Colour>(r & 255) << 16) | (static_cast<Colour>(g & 255) << 8) |
           static_cast<Colour>(b & 255);
}
void SetTransparentColour(int, int, int) {}
int LoadGraphic(const char*) {
    return -1;
}
int DeriveGraphic(int, int, int, int, int) {
    return -1;
}
int MakeGraphic(int, int, bool) {
    return -1;
}
// False leaves both outputs unwritten, so a caller must test the result before reading them.
bool GetGraphicSize(int, int*, int*) {
    return false;
}
void SetBlendMode(int, int) {}
void SetDrawBrightness(int, int, int) {}
void SetDrawArea(int, int, int, int) {}
void SetDrawTarget(int) {}
void DrawGraphic(int, int, int, bool) {}
void DrawMirroredGraphic(int, int, int, bool) {}
void DrawRotatedGraphic(int, int, double, double, int, bool, bool) {}
void DrawStretchedGraphic(int, int, int, int, int, bool) {}
void DrawBox(int, int, int, int, Colour, bool) {}
void CopyScreenToGraphic(int, int, int, int, int) {}
void ClearDrawScreen() {}
int SaveScreenBmp(int, int, int, int, const char*) {
    return -1;
}
void Flip() {}
void WaitVblank(int) {}

void SetFontSize(int) {}
void SetFontThickness(int) {}
void ChangeFont(const char*) {}
void ChangeFontType(int) {}
int CreateFontToHandle(const char*, int, int, int) {
    return -1;
}
int DrawString(int, int, const char*, Colour, Colour) {
    return -1;
}
int DrawStringWithFont(int, int, const char*, Colour, int, Colour) {
    return -1;
}

uint32_t GetPadState(int) {
    return 0;
}
bool KeyDown(int) {
    return false;
}

namespace headless {
namespace {
// Static storage starts it at false; Enable sets it, and nothing here clears it again.
bool enabled;
}
void Enable() {
    enabled = true;
}
bool Enabled() {
    return enabled;
}
void SetHeldKeys(uint32_t) {}
void SetPadButtons(int, uint32_t) {}
void SetNoRender(bool) {}
int SaveShownPicture(const char*) {
    return -1;
}
void SetGameFileRoot(const char*) {}
}  // namespace headless

}  // namespace plat
