// The screen's extent and the playfield bounds around it.
#pragma once

#include "platform/video.h"

namespace app {

// Sets the screen size and the playfield bounds, which reach 8 pixels beyond every edge so that
// an entity may slide fully out of sight before it is dropped.
void SetScreenSize(int width, int height);

void GetScreenSize(int* width, int* height);

// A point on the border is inside.
bool IsOutsidePlayfield(int x, int y);

// Made once by the start-up after the platform has started; the drawing code reads them.
extern plat::Colour colourWhite;
extern plat::Colour colourBlack;
// The two platform fonts of the start-up; text in the platform font is drawn with font A.
extern int fontA;
extern int fontB;

}  // namespace app
