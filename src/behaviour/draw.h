// SPDX-License-Identifier: MIT
// Draw routines: what an entity pushes into the draw queue after its behaviour has run. An
// `image` of 128 or more is drawn by DrawDefault; 1..127 picks a routine from the table the
// registry fills.
#pragma once

namespace behaviour {

// Draw-routine numbers (values of `image` below 128).
constexpr int kDrawImage2 = 1;
constexpr int kDrawStretched = 2;
constexpr int kDrawText = 3;
constexpr int kDrawFontText = 4;
constexpr int kDrawNumber = 5;
constexpr int kDrawNumberZeros = 6;
constexpr int kDrawBackdrop = 7;
constexpr int kDrawMothership = 9;  // motherships and wrecks: DrawMothership (enemies.h)

// The current entity's image, centred on it, scaled, turned and tinted; shaken while the planet
// has just been hit. The command's index, or -1 when the queue is full.
int DrawDefault();

// Routine 1: the image word in `image2`, never shaken.
void DrawImage2();
// Routine 2: the image stretched from x, y to the right edge in `scale` and the bottom in `y2`.
void DrawStretched();
// Routine 3: the UI text `value` in the bitmap font.
void DrawText();
// Routine 4: the UI text `value` in the platform font.
void DrawFontText();
// Routines 5 and 6: the number `value` in `digits` cells, without and with leading zeros.
void DrawNumber();
void DrawNumberZeros();
// Routine 7, run by the backdrop entity: scrolling tiles, the planet, its life bar, the clock.
void DrawBackdrop();

}  // namespace behaviour
