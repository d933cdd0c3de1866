#include "app/screen.h"

namespace app {
namespace {

constexpr int kPlayfieldMargin = 8;

int screenWidth = 200;
int screenHeight = 720;
int playLeft = -kPlayfieldMargin;
int playTop = -kPlayfieldMargin;
int playRight = 200 + kPlayfieldMargin;
int playBottom = 720 + kPlayfieldMargin;

}  // namespace

plat::Colour colourWhite = 0;
plat::Colour colourBlack = 0;
int fontA = -1;
int fontB = -1;

void SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    playLeft = -kPlayfieldMargin;
    playTop = -kPlayfieldMargin;
    playRight = width + kPlayfieldMargin;
    playBottom = height + kPlayfieldMargin;
}

void GetScreenSize(int* width, int* height) {
    *width = screenWidth;
    *height = screenHeight;
}

bool IsOutsidePlayfield(int x, int y) {
    return x < playLeft || x > playRight || y < playTop || y > playBottom;
}

}  // namespace app
