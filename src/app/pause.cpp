// SPDX-License-Identifier: MIT
#include "app/pause.h"

#include <cstdint>

#include "app/frame_tap.h"
#include "app/hotkeys.h"
#include "app/pacing.h"
#include "app/quitbox.h"
#include "gfx/fonts.h"
#include "gfx/images.h"
#include "gfx/render.h"
#include "gfx/text.h"
#include "input/input.h"
#include "platform/font.h"
#include "platform/system.h"
#include "platform/video.h"
#include "screen/screen.h"

namespace app {
namespace {

// A band across the middle, where the waves announce themselves.
constexpr int kBandTop = 328;
constexpr int kBandBottom = 392;
constexpr int kTitleY = 340;
// Each line of hints centred by eye: the platform's font has no measure here.
constexpr int kResumeHintX = 38;
constexpr int kQuitHintX = 43;
constexpr int kHintY = 360;

int CentredX(int glyphs, int advance) {
    return (screen::kWidth - glyphs * advance) / 2;
}

void DrawPause() {
    // The game as it was, darkened and tinted blue as under the quit box.
    plat::SetDrawBrightness(32, 32, 64);
    gfx::DrawImageNow(0, 0, gfx::kImageCapture);
    plat::SetDrawBrightness(0, 0, 128);
    gfx::SetBlend(plat::kBlendAlpha, 160);
    gfx::DrawStretchedNow(0, kBandTop, screen::kWidth, kBandBottom, gfx::kImageSolidBlock);
    gfx::ResetBlend();
    plat::DrawBox(0, kBandTop, screen::kWidth, kBandTop + 1, gfx::colourWhite, true);
    plat::DrawBox(0, kBandBottom - 1, screen::kWidth, kBandBottom, gfx::colourWhite, true);
    // The headline yellow of the wave banners.
    plat::SetDrawBrightness(255, 255, 127);
    gfx::DrawSheetText(CentredX(5, gfx::kTextAdvance), kTitleY, "PAUSE", gfx::kGlyphBaseText,
                       gfx::kTextAdvance);
    gfx::ResetBlend();
    // The keys in the platform's font, as the quit box asks its question.
    const plat::Colour hint = plat::MakeColour(200, 200, 230);
    plat::DrawStringWithFont(kResumeHintX, kHintY, "P / START : resume", hint, gfx::fontA,
                             gfx::colourBlack);
    plat::DrawStringWithFont(kQuitHintX, kHintY + 15, "ESC / BACK : quit", hint, gfx::fontA,
                             gfx::colourBlack);
}

// The pause's own frames; true when the program is to end.
bool RunPause() {
    gfx::CaptureScreen();
    for (;;) {
        // Not the game's sample: this only drops the taps it has seen and refreshes what the
        // keys are read from while a session is recorded.
        input::ReadRawPads();
        ReadHotKeys();
        if (HotKeyPressed(HotKey::kPause)) return false;
        if ((HotKeyPressed(HotKey::kEscape) || HotKeyPressed(HotKey::kPadQuit)) &&
            ConfirmQuitOutsideTheGame(false))
            return true;
        // Already paused: losing the focus again asks for nothing more.
        plat::TakeFocusLoss();
        if (!IsSkippedFrame()) DrawPause();
        if (plat::ProcessMessages() == -1) return true;
        EndFrame();
        if (FrameTapEndsOutsideTheGame()) return true;
    }
}

}  // namespace

bool ServePause() {
    if (HotKeyPressed(HotKey::kPadQuit) && ConfirmQuitOutsideTheGame(true)) return true;
    if (plat::TakeFocusLoss() || HotKeyPressed(HotKey::kPause)) return RunPause();
    return false;
}

}  // namespace app
