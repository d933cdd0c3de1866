// SPDX-License-Identifier: MIT
#include "app/startup.h"

#include "window_icon.h"

#include <cstdint>
#include <cstdio>

#include "app/frame_tap.h"
#include "app/hotkeys.h"
#include "app/pacing.h"
#include "app/pause.h"
#include "app/quitbox.h"
#include "app/registry.h"
#include "app/screenshot.h"
#include "app/splash.h"
#include "app/wait.h"
#include "behaviour/attributes.h"
#include "behaviour/spawn.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "entity/update.h"
#include "game/run.h"
#include "gfx/draw_queue.h"
#include "gfx/fonts.h"
#include "gfx/images.h"
#include "gfx/render.h"
#include "input/input.h"
#include "platform/archive_key.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/video.h"
#include "screen/screen.h"
#include "settings/game_state.h"
#include "settings/savefile.h"
#include "settings/varstore.h"
#include "sound/sound.h"

namespace app {
namespace {

constexpr int kRefreshRate = 60;
constexpr int kErrorPlatformStart = 126;
constexpr const char* kFontFace = "MS UI Gothic";
constexpr int kFontSize = 14;

// Frames at the start of a run in which exit requests are not looked at: the opening fade.
constexpr int kLeadInFrames = 32;

// Vertical-blank waits only when the clock is not pacing the frames.
void ApplyVsyncSetting() {
    plat::SetVsyncWait(settings::VarGet(settings::slot::timerPacing) <= 0);
}

// Everything the platform must know before it starts.
void ApplyScreenSettings() {
    plat::SetWindowIcon(icon::kWindowIconPng, icon::kWindowIconPngSize);
    plat::SetWindowTitle("ほしふるよるの☆ぱれーど");
    plat::SetDrawMode(1);
    int colourDepth = settings::VarGet(settings::slot::colour16) > 0 ? 16 : 32;
    ApplyVsyncSetting();
    plat::SetWindowed(settings::VarGet(settings::slot::windowed) > 0);
    // Its result is of no use: a mode the machine lacks is the platform's to work around.
    plat::SetGraphicsMode(screen::kWidth, screen::kHeight, colourDepth, kRefreshRate);
}

}  // namespace

int StartUp() {
    // Before any window: the window settings live in the save file.
    settings::LoadSaveFile();
    ResetSplash();
    ApplyScreenSettings();
    plat::SetLogOutput(false);
    if (plat::Init() < 0) {
        ShowFatalError(kErrorPlatformStart);
        return -1;
    }
    ApplyVsyncSetting();

    plat::SetTextureDivision(true);
    plat::SetGraphicAlpha(true);
    plat::SetMouseVisible(false);
    plat::SetDrawTarget(plat::kBackBuffer);
    plat::SetAlwaysRun(true);
    // Before the first game file is read.
    plat::SetArchiveUse(true);
    plat::SetArchiveExtension("dat");
    plat::SetArchiveKey(plat::build::kArchiveKey);
    gfx::ReadAheadGraphics();
    plat::SetDrawMode(1);

    gfx::colourBlack = plat::MakeColour(0, 0, 0);
    gfx::colourWhite = plat::MakeColour(255, 255, 255);

    LoadSplash();
    // Both buffers start white, whichever the first splash frame lands in.
    for (int i = 0; i < 4; ++i) {
        plat::DrawBox(0, 0, screen::kWidth, screen::kHeight, gfx::colourWhite, true);
        plat::Flip();
    }

    // The fonts take a while; the splash keeps moving between them.
    DrawSplashFrame();
    // Its kana are proportional like the face the game was laid out in: in a fixed-width face
    // the quit box's question runs past the right edge of its box.
    plat::SetFontStandIn(kFontFace, "IPAPGothic");
    plat::SetFontSize(kFontSize);
    plat::SetFontThickness(12);
    plat::ChangeFont(kFontFace);
    plat::ChangeFontType(0);
    WaitMs(10);
    DrawSplashFrame();
    gfx::fontA = plat::MakeFont(kFontFace, kFontSize, 4, 0);
    WaitMs(10);
    DrawSplashFrame();
    gfx::fontB = plat::MakeFont(kFontFace, kFontSize, 12, 0);
    WaitMs(10);
    DrawSplashFrame();
    // The default font's match and load, and the question's rendering, took 5-15 ms and 2,500
    // heap calls on the frame Escape was pressed in.
    PrepareQuitBox();
    DrawSplashFrame();
    DrawSplashFrame();
    return 0;
}

void LoadAll() {
    gfx::LoadGraphics(DrawSplashFrame);
    FinishSplash();
    // The splash's last frame, for the opening fade of the first run.
    gfx::CaptureScreen();
    sound::LoadSounds(DrawSplashFrame);
    ResetFramePacing();
    entity::ResetEntities();
}

namespace {

bool WindowClosed() {
    if (plat::ProcessMessages() != -1) return false;
    NoteProgramEnding("the window closed");
    return true;
}

}  // namespace

int PlayRun() {
    input::ResetInput();
    ResetHotKeys();
    gfx::ResetDrawQueue();
    entity::ClearPlayfield();
    // The last run's game entity and backdrop too: left in the table they would go on drawing,
    // and the table would fill up after a few hundred runs.
    entity::ClearKind(kind::game);
    behaviour::SpawnScreenFade();
    if (!entity::IsEntity(game::StartRun())) return -1;

    int leadIn = -kLeadInFrames;
    int result = 0;
    // Only compared with the lead-in length, so it stops counting there.
    int frame = 0;
    for (;;) {
        if (leadIn >= 1) return result;
        // The queue is still empty in the first frame.
        if (leadIn != -kLeadInFrames) RenderIfShown();
        gfx::ResetDrawQueue();
        int32_t state = settings::VarGet(settings::slot::gameState);
        SampleFrameInput();
        ReadHotKeys();
        if ((state & settings::StateWaves) &&
            (input::IsPressed(input::kScreenshot) || HotKeyPressed(HotKey::kScreenshot))) {
            // The shutter only when there is a picture to show for it.
            if (TakeScreenshot()) sound::PlayEffect(sound::kEffectScreenshot);
        }
        entity::UpdateEntities();
        entity::RunActions();
        if (WindowClosed()) return -1;
        if (leadIn == 0) {
            int32_t request = entity::GetGame(attr::exitRequest);
            if (request == settings::ExitNewRun) {
                leadIn = 1;
                result = 0;
            } else if (request == settings::ExitQuit) {
                NoteProgramEnding("QUIT on the title");
                leadIn = 1;
                result = -1;
            }
        }
        if (WindowClosed()) return -1;
        if (leadIn != 0) ++leadIn;
        // Measure the rate from the end of the opening fade on.
        if (frame == kLeadInFrames) ResetFramePacing();
        EndFrame();
        if (FrameTapEnds()) return -1;
        if (plat::KeyDown(plat::kKeyEscape) && ConfirmQuit()) return -1;
        if (ServePause()) return -1;
        if (frame <= kLeadInFrames) ++frame;
    }
}

void ShowFatalError(int code) {
    char text[32];
    std::snprintf(text, sizeof text, "Error:%04d", code);
    plat::ShowErrorBox("エラーが発生したのでアプリケーションを終了します", text);
}

void ShutDown() {
    plat::End();
}

int ProgramMain() {
    app::RegisterRoutines();
    // The platform never started, so there is nothing to end.
    if (StartUp() == -1) return -1;
    LoadAll();
    while (PlayRun() >= 0) {
    }
    ShutDown();
    return 0;
}

}  // namespace app
