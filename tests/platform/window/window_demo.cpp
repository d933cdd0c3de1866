// SPDX-License-Identifier: MIT
// Opens the game's window and draws a test picture: the frame of the 200 x 720 picture, colour
// bars, a turning sprite and the quit box's question. After a third of the run the window is
// resized to a wide shape, after two thirds it goes full screen; both must keep the aspect.
// Prints the window's title and size as it goes, and what a flip took. Arguments: seconds, then
// any of "full" (start in full screen), "16" (16-bit colour), "free" (flips do not wait).
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/font.h"
#include "platform/sdl_state.h"
#include "platform/system.h"
#include "platform/video.h"

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 6;
    bool fullFromStart = false, freeFlip = false;
    int depth = 32;
    for (int i = 2; i < argc; ++i) {
        fullFromStart |= std::string(argv[i]) == "full";
        freeFlip |= std::string(argv[i]) == "free";
        if (std::string(argv[i]) == "16") depth = 16;
    }
    plat::SetWindowTitle("ほしふるよるの☆ぱれーど");
    plat::SetDrawMode(1);
    plat::SetVsyncWait(!freeFlip);
    plat::SetWindowed(!fullFromStart);
    plat::SetGraphicsMode(200, 720, depth, 60);
    if (plat::Init() != 0) {
        plat::ShowErrorBox("エラーが発生したのでアプリケーションを終了します", "Error:0126");
        return 1;
    }
    plat::SetMouseVisible(false);
    plat::SetFontSize(14);
    plat::SetFontThickness(12);
    plat::SetFontStandIn("MS UI Gothic", "IPAPGothic");
    plat::ChangeFont("MS UI Gothic");
    int sprite = plat::MakeGraphic(40, 20, true);
    // The sprite: the bars below copied off the screen once they are drawn.
    const plat::Colour white = plat::MakeColour(255, 255, 255);
    const plat::Colour black = plat::MakeColour(0, 0, 0);
    SDL_Window* window = plat::detail::backend.window;
    const uint32_t start = plat::TimeMs();
    int stage = 0;
    uint64_t flipTicks = 0;
    int flips = 0;
    for (int frame = 0; plat::ProcessMessages() == 0; ++frame) {
        const uint32_t now = plat::TimeMs() - start;
        if (now > static_cast<uint32_t>(seconds) * 1000) break;
        if (fullFromStart) {
        } else if (stage == 0 && now > static_cast<uint32_t>(seconds) * 1000 / 3) {
            SDL_SetWindowSize(window, 640, 480);
            stage = 1;
        } else if (stage == 1 && now > static_cast<uint32_t>(seconds) * 2000 / 3) {
            plat::SetWindowed(false);
            stage = 2;
        }
        if (frame % 60 == 0) {
            int w = 0, h = 0, x = 0, y = 0;
            SDL_GetWindowSize(window, &w, &h);
            SDL_GetWindowPosition(window, &x, &y);
            int ow = 0, oh = 0;
            SDL_GetWindowSizeInPixels(window, &ow, &oh);
            std::printf("%u ms: window \"%s\" %d x %d at %d, %d; %s, output %d x %d\n", now,
                        SDL_GetWindowTitle(window), w, h, x, y,
                        plat::detail::PresentsOnGpu() ? "on the GPU" : "framebuffer", ow, oh);
            std::fflush(stdout);
        }
        plat::SetBlendMode(plat::kBlendNone, 255);
        plat::SetDrawBrightness(255, 255, 255);
        plat::DrawBox(0, 0, 200, 720, plat::MakeColour(20, 24, 60), true);
        const int bars[6][3] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0},
                                {0, 255, 255}, {0, 0, 255},   {255, 0, 255}};
        for (int i = 0; i < 6; ++i)
            plat::DrawBox(10 + 30 * i, 40, 40 + 30 * i, 100,
                          plat::MakeColour(bars[i][0], bars[i][1], bars[i][2]), true);
        if (frame == 0) plat::CopyScreenToGraphic(10, 40, 50, 60, sprite);
        plat::DrawRotatedGraphic(100, 250, 2.0, frame * 0.02, sprite, true, false);
        plat::SetBlendMode(plat::kBlendAlpha, 128);
        plat::DrawBox(20, 340, 180, 380, plat::MakeColour(0, 0, 255), true);
        plat::SetBlendMode(plat::kBlendNone, 255);
        plat::DrawBox(20, 340, 180, 356, white, true);
        plat::DrawBox(20, 340, 180, 380, white, false);
        plat::DrawString(24, 341, "終わつてしまうのですか？", black, white);
        plat::DrawString(44, 360, "YES", white, black);
        plat::DrawString(116, 360, "NON", white, black);
        plat::DrawBox(0, 0, 200, 720, plat::MakeColour(255, 128, 0), false);
        const uint64_t before = SDL_GetPerformanceCounter();
        plat::Flip();
        flipTicks += SDL_GetPerformanceCounter() - before;
        ++flips;
    }
    std::printf("flip: %.3f ms on average over %d frames\n",
                1000.0 * static_cast<double>(flipTicks) /
                    static_cast<double>(SDL_GetPerformanceFrequency()) / flips,
                flips);
    plat::End();
    return 0;
}
