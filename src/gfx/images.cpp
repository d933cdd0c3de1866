// SPDX-License-Identifier: MIT
#include "gfx/images.h"

#include <bit>
#include <cstdio>
#include <iterator>

#include "gfx/draw_queue.h"
#include "gfx/render.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/video.h"
#include "screen/screen.h"

namespace gfx {

int32_t sheetTable[kSheetCount];
int32_t imageTable[kImageCount];
int32_t nextImage[kImageCount];
int32_t imagePeriod[kImageCount];

namespace {

// Lazy images asked for and not loaded yet, one bit each, so that the pass's end looks at the
// few requested instead of all 4080 entries every frame.
constexpr int kLazyCount = kLazyImageEnd - kFirstLazyImage;
uint64_t requested[(kLazyCount + 63) / 64];

constexpr int32_t kCutImageMask = 0x3FFFFFFF;  // bits 30-31 are flags

constexpr int kGlyphCell = 16;  // pixels; the glyph is the cell less a one-pixel border
constexpr int kGlyphRowsLow = 4;
constexpr int kGlyphRows = 8;
constexpr int kGlyphColumns = 16;
constexpr int kGlyphImagesLow = 512;   // cell rows 0-3: characters 0x20..0x5F
constexpr int kGlyphImagesHigh = 640;  // cell rows 4-7: characters 0xA0..0xDF

// The splash fades out over its last 60 of 180 frames.

int CutLimit() {
    return cutTableRows < kCutSearchLimit ? cutTableRows : kCutSearchLimit;
}

struct SheetPath {
    char text[32];
};

SheetPath PathOfSheet(int sheet) {
    SheetPath path;
    std::snprintf(path.text, sizeof path.text, "dat\\svdat\\sv1%04x.png",
                  static_cast<unsigned>(sheet));
    return path;
}

}  // namespace

int LoadSheet(int sheet) {
    return plat::LoadGraphic(PathOfSheet(sheet).text);
}

void ReadAheadGraphics() {
    plat::ReadAheadGameFile(PathOfSheet(0).text);
}

int FindCut(int image) {
    for (int row = 0; row < CutLimit(); ++row) {
        if (cutTable[row].sheet < 0) break;
        if ((cutTable[row].image & kCutImageMask) == image) return row;
    }
    return 0;
}

int LoadCut(int row) {
    if (row < 0 || row >= cutTableRows) return -1;
    const CutRow& cut = cutTable[row];
    int inset = (cut.image & kCutWhole) ? 0 : 1;
    int n = cut.image & kCutImageMask;
    if (cut.sheet < 0) return -1;
    if (cut.sheet >= kSheetCount || n >= kImageCount) return -1;
    if (sheetTable[cut.sheet] < 0) {
        sheetTable[cut.sheet] = LoadSheet(cut.sheet);
        if (sheetTable[cut.sheet] < 0) {
            // Keep it marked as missing so the next try loads it afresh.
            sheetTable[cut.sheet] = -1;
            return 0;
        }
    }
    int sheet = sheetTable[cut.sheet];
    if (cut.x < 0) {
        imageTable[n] = sheet;
    } else {
        imageTable[n] = plat::DeriveGraphic(cut.x + inset, cut.y + inset, cut.width - 2 * inset,
                                            cut.height - 2 * inset, sheet);
    }
    return cut.sheet;
}

void RequestImage(int image) {
    if (image < 0 || image >= kImageCount || imageTable[image] != kImageNotLoaded) return;
    imageTable[image] = kImageRequested;
    if (image >= kFirstLazyImage && image < kLazyImageEnd) {
        const int i = image - kFirstLazyImage;
        requested[i / 64] |= uint64_t{1} << (i % 64);
    }
}

void LoadRequestedImages() {
    for (int w = 0; w < static_cast<int>(std::size(requested)); ++w) {
        // Bits are taken lowest first, so images load in ascending order as a full scan would.
        for (uint64_t bits = requested[w]; bits != 0; bits &= bits - 1) {
            const int bit = std::countr_zero(bits);
            const int n = kFirstLazyImage + w * 64 + bit;
            if (imageTable[n] == kImageRequested) {
                int row = FindCut(n);
                if (row > 0) LoadCut(row);
            }
            if (imageTable[n] != kImageRequested) requested[w] &= ~(uint64_t{1} << bit);
        }
    }
}

uint32_t AdvanceAnimation(uint32_t imageWord, int32_t counter) {
    uint32_t n = imageWord & kImageNumberMask;
    if (n >= static_cast<uint32_t>(kImageCount)) return imageWord;
    int32_t period = imagePeriod[n];
    if (counter >= 1 && period > 0 && counter % period == 0) {
        return (imageWord & ~kImageNumberMask) | static_cast<uint32_t>(nextImage[n]);
    }
    return imageWord;
}

int32_t ImageHandle(int image) {
    if (image < 0 || image >= kImageCount) return kImageNotLoaded;
    return imageTable[image];
}

void LoadGraphics(LoadStep step) {
    const int width = screen::kWidth;
    const int height = screen::kHeight;

    plat::SetTransparentColour(0, 255, 0);
    step();

    for (int32_t& sheet : sheetTable)
        sheet = -1;
    sheetTable[0] = LoadSheet(0);
    if (sheetTable[0] < 0) sheetTable[0] = -1;
    step();

    // Every image below 4096 without a cut of its own shows this; -1 when sheet 0 is missing.
    int placeholder = plat::DeriveGraphic(4, 4, 8, 8, sheetTable[0]);
    for (int n = 0; n < kImageCount; ++n) {
        imageTable[n] = n < kFirstLazyImage ? placeholder : kImageNotLoaded;
        nextImage[n] = n;
        imagePeriod[n] = kPeriodNever;
    }
    for (uint64_t& bits : requested)
        bits = 0;

    ResetLayerClips();

    for (int row = 0; row < kGlyphRows; ++row) {
        int first = row < kGlyphRowsLow ? kGlyphImagesLow + kGlyphColumns * row
                                        : kGlyphImagesHigh + kGlyphColumns * (row - kGlyphRowsLow);
        for (int column = 0; column < kGlyphColumns; ++column) {
            imageTable[first + column] =
                plat::DeriveGraphic(kGlyphCell * column + 1, kGlyphCell * row + 1, kGlyphCell - 2,
                                    kGlyphCell - 2, sheetTable[0]);
        }
        step();
    }

    for (int n = 0; n < kFirstLazyImage; ++n) {
        int row = FindCut(n);
        if (row > 0) LoadCut(row);
    }
    step();
    step();

    imageTable[kImageCapture] = plat::MakeGraphic(width, height, false);

    for (const AnimationStep* a = animationTable; a->image >= 0; ++a) {
        if (a->image >= kImageCount) continue;
        nextImage[a->image] = a->next;
        imagePeriod[a->image] = a->period;
    }
    step();

    // Draw every sheet once, invisibly, so the first frame of play does not pay for it.
    plat::SetDrawBrightness(0, 0, 0);
    for (int32_t sheet : sheetTable) {
        if (sheet >= 0) plat::DrawGraphic(0, 0, sheet, false);
    }
    plat::DrawGraphic(0, 0, imageTable[kImageCapture], false);
    plat::ClearDrawScreen();
    plat::SetDrawBrightness(255, 255, 255);
}

}  // namespace gfx
