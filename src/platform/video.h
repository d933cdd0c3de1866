// SPDX-License-Identifier: MIT
// Graphics: the back buffer the game draws into (the size it set with SetGraphicsMode), images,
// blending and presenting.
//
// Handles are non-negative integers; a negative handle stands for no graphic, and every drawing
// call given one draws nothing. Coordinates are back-buffer pixels, origin top-left, y down.
#pragma once

#include <cstdint>

namespace plat {

// A platform colour value for draw-box and the string routines.
using Colour = uint32_t;
Colour MakeColour(int r, int g, int b);

// The colour keyed out of loaded images (pure green for this game).
void SetTransparentColour(int r, int g, int b);

// Reads an image file (PNG or JPEG) through the game-file layer (files.h). Handle or -1.
int LoadGraphic(const char* gamePath);
// A graphic for the rectangle x, y, w, h of `parent`, sharing its pixels. Handle or -1.
int DeriveGraphic(int x, int y, int w, int h, int parent);
// A blank graphic of the given size. Handle or -1.
int MakeGraphic(int w, int h, bool withAlpha);
// Size of a graphic; false for a bad handle.
bool GetGraphicSize(int handle, int* w, int* h);

enum BlendMode : int { kBlendNone = 0, kBlendAlpha = 1, kBlendAdd = 2 };
// param 0..255: opacity for alpha, strength for additive.
void SetBlendMode(int mode, int param);
// Multiplies images, boxes and strings drawn from now on (255, 255, 255 is neutral).
void SetDrawBrightness(int r, int g, int b);
// Clip rectangle; right and bottom edges exclusive.
void SetDrawArea(int x1, int y1, int x2, int y2);

enum DrawTarget : int { kFrontBuffer = 0, kBackBuffer = 1 };
void SetDrawTarget(int target);

// `transparent`: honour the image's alpha (and its keyed-out colour); false draws it opaque.
void DrawGraphic(int x, int y, int handle, bool transparent);
void DrawMirroredGraphic(int x, int y, int handle, bool transparent);
// Centred on cx, cy; angle in radians, positive turns clockwise on screen.
void DrawRotatedGraphic(int cx, int cy, double scale, double angle, int handle, bool transparent,
                        bool mirrored);
void DrawStretchedGraphic(int x1, int y1, int x2, int y2, int handle, bool transparent);
// Right and bottom edges exclusive; an outline is one pixel wide inside that rectangle.
void DrawBox(int x1, int y1, int x2, int y2, Colour colour, bool filled);

// Copies the given rectangle of the current draw target into `handle`. With the front buffer as
// target this is the picture shown by the last flip.
void CopyScreenToGraphic(int x1, int y1, int x2, int y2, int handle);
void ClearDrawScreen();
// Writes the rectangle of the back buffer as a BMP file (plain file, not the archive).
// 0, or -1 when nothing could be written.
int SaveScreenBmp(int x1, int y1, int x2, int y2, const char* path);

// Shows the back buffer (waiting for the vertical blank when SetVsyncWait(true) was given).
void Flip();
void WaitVblank(int count);

}  // namespace plat
