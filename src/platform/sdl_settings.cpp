// SPDX-License-Identifier: MIT
// What both SDL backends do the same way: the settings, the game-file root, the end of all but
// the window, and the local clock.
#include <SDL.h>

#include <cstdio>
#include <ctime>

#include "platform/archive.h"
#include "platform/audio_backend.h"
#include "platform/sdl_state.h"
#include "platform/system.h"

namespace plat {

using detail::backend;

namespace detail {

void FindGameFileRoot() {
    // Game files sit beside the program, wherever it is started from (a launcher, another
    // folder); plain files stay in the working directory.
    if (!gameFileRoot.empty()) return;
    if (char* base = SDL_GetBasePath()) {
        gameFileRoot = base;
        SDL_free(base);
    }
}

void StopEverythingButTheWindow() {
    archive::StopPrefetch();
    StopAudio();
    StopFonts();
    StopInput();
    StopVideo();
}

}  // namespace detail

void SetWindowIcon(const unsigned char* png, unsigned size) {
    backend.iconPng = png;
    backend.iconPngSize = size;
}

void SetWindowTitle(const char* utf8Title) {
    if (utf8Title == nullptr) return;
    std::snprintf(backend.title, sizeof backend.title, "%s", utf8Title);
    if (backend.window != nullptr) SDL_SetWindowTitle(backend.window, backend.title);
}

void SetDrawMode(int mode) {
    backend.drawMode = mode;
}

int SetGraphicsMode(int width, int height, int colourDepth, int) {
    // The window scales the picture, so any size it can hold will do.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return -1;
    if (colourDepth != 16 && colourDepth != 32) return -1;
    if (backend.started) return -1;
    backend.colourDepth = colourDepth;
    backend.screenW = width;
    backend.screenH = height;
    return 0;
}

void SetLogOutput(bool) {}

void SetTextureDivision(bool) {}

DateTime LocalDateTime() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace plat
