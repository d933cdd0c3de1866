// The screen's extent and the playfield bounds around it.
#pragma once

namespace app {

// Sets the screen size and the playfield bounds, which reach 8 pixels beyond every edge so that
// an entity may slide fully out of sight before it is dropped.
void SetScreenSize(int width, int height);

void GetScreenSize(int* width, int* height);

// A point on the border is inside.
bool IsOutsidePlayfield(int x, int y);

}  // namespace app
