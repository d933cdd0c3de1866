// SPDX-License-Identifier: MIT
// Platform fonts and strings. Strings are UTF-8.
#pragma once

#include "platform/video.h"

namespace plat {

// Where `face` is not installed, `standIn` is tried before any other face (up to eight pairs).
// Before the fonts are made.
void SetFontStandIn(const char* face, const char* standIn);

// The default font, used by DrawString.
void SetFontSize(int size);
void SetFontThickness(int thickness);  // 0..9 light, 10 and above bold
void ChangeFont(const char* face);     // any face resolves to one that covers Japanese
void ChangeFontType(int type);

// A font of its own. Handle or -1.
int MakeFont(const char* face, int size, int thickness, int type);

// Makes the default font now and renders text in it ahead, kept for as long as the fonts are,
// so that its first DrawString in these colours, unblended, does no more than any later one: no
// font match, no rendering, no heap. It is drawn once at the top-left of the screen to get
// there: call it where a full picture is drawn over it before the next flip. 0, or -1 when it
// cannot be drawn.
int PrepareString(const char* text, Colour colour, Colour edgeColour);

// Draws text with its top-left corner at x, y and a one-pixel outline in edgeColour.
// Brightness (SetDrawBrightness) and blending apply. Return 0, or -1 on failure.
int DrawString(int x, int y, const char* text, Colour colour, Colour edgeColour);
int DrawStringWithFont(int x, int y, const char* text, Colour colour, int font, Colour edgeColour);

}  // namespace plat
