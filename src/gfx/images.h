// SPDX-License-Identifier: MIT
// The image table and everything that fills it: the sprite sheet, the built-in cut table, the
// bitmap-font glyphs, the animation table, and the loading step behind the splash.
//
// Image numbers run 0..8191; 0 is no image. Numbers below 4096 are cut at start-up, 4096 and
// above on first use (the frame after the render pass first asks for them). Numbers of 8192 or
// more are outside the table: they read as not loaded and draw nothing.
#pragma once

#include <cstdint>

#include "gfx/cut_table.h"

namespace gfx {

constexpr int kImageCount = 8192;
constexpr int kSheetCount = 4096;
constexpr int kFirstLazyImage = 4096;
constexpr int kLazyImageEnd = 8176;  // the lazy loader never reaches 8176..8191

// Image-table entries that are not handles.
constexpr int32_t kImageNotLoaded = -1;
constexpr int32_t kImageRequested = -2;

// Frames between animation steps; this one in effect never comes round.
constexpr int32_t kPeriodNever = 0x1FFFFFFF;

// Image numbers other subsystems name.
constexpr int kImageNone = 0;
constexpr int kImageRateLabel = 1;   // 24 x 16, beside the frame-rate number
constexpr int kImageSolidBlock = 2;  // 8 x 8, stretched for filled rectangles
constexpr int kImageTitle = 4;
constexpr int kImageReloadMarker = 5;
constexpr int kImageSparkFlare = 896;   // first of spark chain 1
constexpr int kImageChainLink = 898;    // a claw's chain
constexpr int kImageSparkEmber = 904;   // first of spark chain 2
constexpr int kImageSparkPlasma = 912;  // first of spark chain 3
constexpr int kSparkChainFrames = 8;
constexpr int kImageGunner = 2048;  // four frames
constexpr int kImageLeftGun = 2052;
constexpr int kImageRightGun = 2053;
constexpr int kImageGunnerGlow = 2054;
constexpr int kImageBeamer = 2056;  // four frames
constexpr int kImageShots = 2560;   // shot type t draws image 2560 + t
constexpr int kImageBeamOrb = 2562;
constexpr int kImageBullets = 2576;  // 44: 11 shapes of 4 colours
constexpr int kBulletImages = 44;
constexpr int kImageDrone = 4352;  // also a mothership's upper part
constexpr int kImageMothershipBody = 4353;
constexpr int kImagePellet = 4354;
constexpr int kImageBomb = 4357;
constexpr int kImageClawOpen = 4358;
constexpr int kImageClawClosed = 4359;  // holding the planet
constexpr int kImageBackgroundTile = 6144;
constexpr int kImageBackgroundPicture = 6145;
constexpr int kImageCapture = 8191;  // screen-sized, filled by CaptureScreen

extern int32_t sheetTable[kSheetCount];  // handle, or -1
extern int32_t imageTable[kImageCount];  // handle, kImageNotLoaded or kImageRequested
extern int32_t nextImage[kImageCount];
extern int32_t imagePeriod[kImageCount];

// The lookup of a cut stops after this many rows.
constexpr int kCutSearchLimit = 1334;

// image -> next image every `period` frames; a negative image ends the table.
struct AnimationStep {
    int32_t image, next, period;
};
extern const AnimationStep animationTable[];

// Called between the steps of a long load: the start-up passes the splash frame.
using LoadStep = void (*)();
// The loading step: sheet 0, placeholder, glyphs, cuts below 4096, the capture image, the
// animation table and the warm-up, calling `step` between them. Once, after the splash is up.
void LoadGraphics(LoadStep step);
// Starts reading sheet 0, the slowest file LoadGraphics reads and the first, so that it is read
// by the time LoadGraphics asks for it and the splash does not stop for it.
void ReadAheadGraphics();

// Handle of the sheet file, or negative.
int LoadSheet(int sheet);

// Row of the first cut for `image`, or 0 when there is none. Row 0 itself (image 0) can thus
// never be found, so image 0 keeps the placeholder.
int FindCut(int image);

// Cuts row `row` into the image table. The sheet number, -1 for the end row (or a row outside
// the table), 0 when the sheet cannot be loaded (the table is left alone).
int LoadCut(int row);

// The render pass's request for an image it found not loaded: the entry becomes
// kImageRequested, and a lazy image is noted for LoadRequestedImages.
void RequestImage(int image);
// Loads every lazy image the render pass requested, in ascending order. End of every render
// pass; requests that stay (no cut, or the sheet failed) are tried again after the next.
void LoadRequestedImages();

// The image word to show next frame: steps to the next image when `counter` (the entity's age)
// is a positive multiple of the image's period. Flag bits 24-31 are kept.
uint32_t AdvanceAnimation(uint32_t imageWord, int32_t counter);

// Image-table entry, or kImageNotLoaded for a number outside the table.
int32_t ImageHandle(int image);

}  // namespace gfx
