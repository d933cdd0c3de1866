// SPDX-License-Identifier: MIT
// The sprites of sheet 0, each drawn inside its cut (border pixels left clear).
#pragma once

#include <cairo.h>

namespace assetgen {

void DrawGunner(cairo_t* cr, int x, int y, int frame);
void DrawGun(cairo_t* cr, int x, int y, bool left);
void DrawGunnerGlow(cairo_t* cr, int x, int y);
void DrawBeamer(cairo_t* cr, int x, int y, int frame);
void DrawReloadMarker(cairo_t* cr, int x, int y);
void DrawMothershipTop(cairo_t* cr, int x, int y);
void DrawMothershipBody(cairo_t* cr, int x, int y);
void DrawBomb(cairo_t* cr, int x, int y);
void DrawClaw(cairo_t* cr, int x, int y, bool open);
void DrawGunnerShot(cairo_t* cr, int x, int y);
void DrawOrb(cairo_t* cr, int x, int y);
void DrawBullet(cairo_t* cr, int x, int y, int index);
void DrawSpark(cairo_t* cr, int x, int y, int chain, int frame);
void DrawFpsLabel(cairo_t* cr, int x, int y);
void DrawSolidBlock(cairo_t* cr, int x, int y);

}  // namespace assetgen
