// SPDX-License-Identifier: MIT
#include <cstdint>

#include "app/frame_tap.h"
#include "app/pacing.h"
#include "app/quitbox.h"
#include "gfx/fonts.h"
#include "gfx/images.h"
#include "gfx/render.h"
#include "gfx/text.h"
#include "input/input.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/video.h"
#include "screen/screen.h"
#include "sound/sound.h"

namespace app {
namespace {

constexpr int kBoxWidth = 160;
constexpr int kBoxHeight = 40;
constexpr int kTitleHeight = 16;
constexpr int kChoiceSpacing = 72;
constexpr int kYes = 0;
constexpr int kNon = 1;

const char kQuestion[] = "終わつてしまうのですか？";

void DrawQuitBox(int left, int top, int selection) {
    // The game as it was, darkened and tinted blue.
    plat::SetDrawBrightness(32, 32, 64);
    gfx::DrawImageNow(0, 0, gfx::kImageCapture);
    // A half-transparent blue box with an opaque white title strip and a white frame.
    plat::SetDrawBrightness(0, 0, 255);
    gfx::SetBlend(plat::kBlendAlpha, 128);
    gfx::DrawStretchedNow(left, top, left + kBoxWidth, top + kBoxHeight, gfx::kImageSolidBlock);
    gfx::ResetBlend();
    gfx::DrawStretchedNow(left, top, left + kBoxWidth, top + kTitleHeight, gfx::kImageSolidBlock);
    plat::DrawBox(left, top, left + kBoxWidth, top + kBoxHeight, gfx::colourWhite, false);
    plat::DrawString(left + 4, top + 1, kQuestion, gfx::colourBlack, gfx::colourWhite);
    for (int i = kYes; i <= kNon; ++i) {
        // The choice not selected is greyed.
        if (i == selection) {
            gfx::ResetBlend();
        } else {
            plat::SetDrawBrightness(64, 64, 64);
        }
        gfx::DrawUiText(left + 24 + kChoiceSpacing * i, top + 20, gfx::kTextYes + i,
                        gfx::kGlyphBaseText, gfx::kTextAdvance);
    }
}

// gameFrames: the box's frames are frames of the run, seen by the frame tap (a recording
// holds them and a replay opens the box in the same frame).
bool RunQuitBox(bool gameFrames, bool capture) {
    const int width = screen::kWidth;
    const int height = screen::kHeight;
    int left = (width - kBoxWidth) / 2;
    int top = (height - kBoxHeight) / 2;
    int selection = kYes;
    if (capture) gfx::CaptureScreen();

    // The run is paused: no update pass runs while the box is open, but input edges, the
    // frame statistics and the music fades carry on through its own frames.
    for (;;) {
        if (gameFrames) {
            SampleFrameInput();
        } else {
            input::SampleInput();
        }
        if (input::IsPressed(input::kRight)) {
            selection = kNon;
            sound::PlayEffect(sound::kEffectCursor);
        }
        if (input::IsPressed(input::kLeft)) {
            selection = kYes;
            sound::PlayEffect(sound::kEffectCursor);
        }
        if (!IsSkippedFrame()) DrawQuitBox(left, top, selection);
        // The frames that close the box end without a present; the tap still sees them.
        if (plat::KeyDown(plat::kKeyReturn) || input::IsPressed(input::kShot)) {
            bool tapEnds = gameFrames && FrameTapEnds();
            if (selection == kYes) NoteProgramEnding("YES in the quit box");
            return selection == kYes || tapEnds;
        }
        if (plat::ProcessMessages() == -1) {
            NoteProgramEnding("the window closed");
            if (gameFrames) FrameTapEnds();
            return true;
        }
        EndFrame();
        if (gameFrames ? FrameTapEnds() : FrameTapEndsOutsideTheGame()) return true;
    }
}

}  // namespace

void PrepareQuitBox() {
    plat::PrepareString(kQuestion, gfx::colourBlack, gfx::colourWhite);
}

bool ConfirmQuit() {
    return RunQuitBox(true, true);
}

bool ConfirmQuitOutsideTheGame(bool capture) {
    const input::Words words = input::SaveWords();
    const bool quit = RunQuitBox(false, capture);
    input::RestoreWords(words);
    return quit;
}

}  // namespace app
