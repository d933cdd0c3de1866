// SPDX-License-Identifier: MIT
// Internal to the SDL backend: the state its files share.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/image_decode.h"

namespace plat::detail {

// Folder game files are looked for under ("" = the working directory); the program's own folder
// unless a test or the headless runner named another before Init.
extern std::string gameFileRoot;
void FindGameFileRoot();
// End's share common to both backends: the archive's threads, audio, fonts, input, the frame.
void StopEverythingButTheWindow();

struct Backend {
    // Settings handed over before Init.
    bool windowed = true;
    int colourDepth = 32;
    // The picture the caller draws, in pixels; the window scales it.
    int screenW = 640;
    int screenH = 480;
    bool vsync = false;
    int drawMode = 0;
    const unsigned char* iconPng = nullptr;  // the caller's, which outlives the window
    unsigned iconPngSize = 0;
    char title[256] = "";

    // Drawing calls do nothing (the headless backend's logic-only replays).
    bool noRender = false;

    SDL_Window* window = nullptr;
    // SDL's software renderer on the frame's pixels: boxes and strings (the blitter draws images).
    SDL_Renderer* renderer = nullptr;
    bool started = false;
    bool closed = false;
    bool fullscreen = false;
};
extern Backend backend;

// Drawing side, called by the system side.
bool StartVideo();
void StopVideo();
// Where the picture goes in a window of this size: aspect kept, centred.
SDL_Rect FitPicture(int outW, int outH);
// The parts of a window of this size that `picture` leaves uncovered, in up to four bands;
// returns how many.
int Letterbox(int outW, int outH, const SDL_Rect& picture, SDL_Rect bars[4]);
void CopyBackToFront();
// The front buffer's pixels (32-bit, screenW x screenH), all drawing on them done; null before
// the video starts.
SDL_Surface* ShownFrame();
bool ReadShownPicture(image::Rgba* out);
// Images drawn by SDL's own software blits instead of our blitter (headless.h).
void UseSdlBlits(bool on);
// The window's side of a flip (sdl_present.cpp). onGpu: a texture upload and one scaled copy
// a frame; otherwise, or when no GPU renderer can be had, the window's framebuffer. False when
// the window can show nothing.
bool StartPresenter(bool onGpu);
void StopPresenter();
bool PresentsOnGpu();
void SetPresentVsync(bool wait);
void PresentToWindow();  // shows the front buffer letterboxed in the window
// A resize, an expose, a change to or from full screen: the bars are filled again, and on X11
// the window's size asked of the server again.
void WindowMayHaveChanged();
// Part of the window uncovered: the bars are filled again at the size already known.
void WindowExposed();
// The size the window really has (on X11 the server's answer, whatever SDL believes).
void ShownWindowSize(int* w, int* h);
// A 24-bit surface as a BMP plain file (replaced whole); 0, or -1.
int WriteBmp(SDL_Surface* s, const char* path);
// For the string drawing: the blend and brightness set now, and whether the clip is empty.
void CurrentDrawState(int* mode, int* param, int* r, int* g, int* b);
bool DrawingClippedAway();
// Font side.
void StopFonts();
// Input side.
void StartInput();
void StopInput();
// Before each round of events: drops the taps a sample has already seen.
void BeginInputEvents();
void HandleInputEvent(const SDL_Event& e);

}  // namespace plat::detail
