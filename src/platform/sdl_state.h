// Internal to the SDL backend: the state its files share.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/image_decode.h"

namespace plat::detail {

// Folder game files are looked for under ("" = the working directory); set by headless mode.
extern std::string gameFileRoot;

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

    // Headless mode.
    bool headless = false;
    bool noRender = false;
    uint32_t virtualMs = 0;
    uint32_t heldKeys = 0;
    uint32_t padBits[4] = {};

    SDL_Window* window = nullptr;
    // Drawing into surfaces of our own (the software frame) rather than into target textures of
    // a window's renderer: headless runs, and windows without a GPU worth the name. The window
    // is then shown through its plain framebuffer, and rotated and scaled images are drawn by
    // our own blitter straight into the pixels.
    bool softFrame = false;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* back = nullptr;   // what the game draws into (null on the software frame)
    SDL_Texture* front = nullptr;  // what the last flip showed (null on the software frame)
    bool started = false;
    bool closed = false;
    bool fullscreen = false;
};
extern Backend backend;

// Drawing side, called by the system side. On the software frame StartVideo makes the renderer
// too; otherwise it takes the window's.
bool StartVideo();
void StopVideo();
void PresentToWindow();  // shows the front buffer letterboxed in the window
// Where the picture goes in a window of this size: aspect kept, centred.
SDL_Rect FitPicture(int outW, int outH);
// The parts of a window of this size that `picture` leaves uncovered, in up to four bands;
// returns how many.
int Letterbox(int outW, int outH, const SDL_Rect& picture, SDL_Rect bars[4]);
void CopyBackToFront();
bool ReadShownPicture(image::Rgba* out);
// A 24-bit surface as a BMP plain file (replaced whole); 0, or -1.
int WriteBmp(SDL_Surface* s, const char* path);
// For the string drawing: the blend and brightness set now, and whether the clip is empty.
void CurrentDrawState(int* mode, int* param, int* r, int* g, int* b);
bool DrawingClippedAway();
// Sends the images batched for a GPU renderer; before anything else draws on the renderer.
void FlushDrawing();
// Font side.
void StopFonts();
// Input side.
void StartInput();
void StopInput();
// Before each round of events: drops the taps a sample has already seen.
void BeginInputEvents();
void HandleInputEvent(const SDL_Event& e);

}  // namespace plat::detail
