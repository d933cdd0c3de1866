// SPDX-License-Identifier: MIT
// The draw queue: what the frame will show, pushed during the update and drawn in one go by the
// render pass at the start of the next frame. Layers 0..31 each own two sub-lists (normal, then
// additive); within a sub-list commands may be ordered by a depth. Lives for one frame.
#pragma once

#include <cstdint>

namespace gfx {

// Command kinds.
constexpr int32_t kCmdImage = 1;
constexpr int32_t kCmdMirroredImage = 2;
constexpr int32_t kCmdRotatedImage = 3;
constexpr int32_t kCmdMirroredRotatedImage = 4;
constexpr int32_t kCmdStretchedImage = 6;
constexpr int32_t kCmdOutlineRect = 7;
constexpr int32_t kCmdText = 17;
constexpr int32_t kCmdNumber = 18;
constexpr int32_t kCmdLayerHead = 0x8000;

// Image word: bits 0-23 the image number, bit 24 mirrored, bit 25 additive sub-list. The other
// bits ride along and mean nothing to drawing.
constexpr uint32_t kImageNumberMask = 0x00FFFFFF;
constexpr uint32_t kImageMirrored = 1u << 24;
constexpr uint32_t kImageAdditive = 1u << 25;

// Colour word 0xRRGGBBAA: brightness of red, green, blue and the blend parameter (255 opaque).
constexpr uint32_t kColourPlain = 0xFFFFFFFF;  // untinted, opaque
constexpr uint32_t kColourUntintedBits = 0xFFFFFF00;

constexpr int32_t kNoDepth = static_cast<int32_t>(0xF0000000);
constexpr int32_t kDefaultScale = 1000;  // thousandths

constexpr int kLayerCount = 32;
constexpr int kSubListCount = 65;  // 2 per layer, plus 64 that is never drawn
constexpr int kDrawQueueSize = 8000;
constexpr int kFirstCommand = kSubListCount;  // records 0..64 are the sub-list heads
constexpr int kMaxDrawCommands = kDrawQueueSize - kFirstCommand;  // 7935 a frame

// Nineteen signed 32-bit words; some mean different things per kind.
struct DrawCommand {
    int32_t kind;
    int32_t imageWord;   // text: UI text index + 1; number and outline: 1; filled rect: 2
    int32_t scale;       // rotated: thousandths; text: advance; number: digit spacing (pixels)
    int32_t angle;       // rotated: 1/216000 turn; text: 0 bitmap font, 1 platform font;
                         // number: glyph base
    int32_t colourWord;  // 0xRRGGBBAA
    int32_t x;           // left edge, or the centre for rotated kinds
    int32_t y;
    int32_t x2;     // stretched and rects: right edge; number: digit cells
    int32_t y2;     // stretched and rects: bottom edge; number: leading zeros when nonzero
    int32_t depth;  // kNoDepth: none
    int32_t value;  // number: the value; text: glyph base
    int32_t next;
    int32_t prev;
    int32_t generation;
};

// Records 0..64 are heads; a sub-list runs from its head up to the next head. The render pass
// walks it; nothing outside gfx should write to it.
extern DrawCommand drawQueue[kDrawQueueSize];

// Empties the queue. Once per frame right after the render pass, and when a run starts.
void ResetDrawQueue();

// Commands pushed since the last reset.
int DrawCommandCount();
// Bumped by every reset; commands pushed after it carry the new value.
uint32_t DrawQueueGeneration();

// Pushes return the command's index for the refining operations below, or -1 when the queue is
// full (nothing is stored). Layers below 0 count as 0; layers of 32 or more are accepted but
// never drawn. The index is good until the next reset.
int PushImage(int x, int y, int layer, uint32_t imageWord);
// x, y is the centre; scale in thousandths, angle in 1/216000 of a turn, clockwise on screen.
int PushRotatedImage(int x, int y, int layer, uint32_t imageWord, int scale, int angle);
// Within its sub-list drawn in ascending depth, after every command without one.
int PushRotatedImageDepth(int x, int y, int layer, uint32_t imageWord, int depth, int scale,
                          int angle);
// filled (low byte nonzero): image 2 stretched over the rectangle; else a one-pixel white frame.
int PushRect(int x1, int y1, int x2, int y2, int layer, int filled);
// UI text in the bitmap font. -1 for an index outside 0..4095, before taking a slot.
int PushText(int x, int y, int layer, int textIndex);
// Right-aligned in `digitCells` cells of 11 pixels.
int PushNumber(int x, int y, int layer, int value, int digitCells, int leadingZeros);

// Refining operations: a negative index is ignored, so a failed push can be passed straight on.
// None of them moves the command to another sub-list.
void SetColourWord(int command, uint32_t colourWord);
void SetImageWord(int command, uint32_t imageWord);
void MakeStretched(int command, int x2, int y2);
void MakeSheetText(int command, int textIndex);
// After SetImageWord has put a UI text index into the image word: that entry in the platform
// font.
void MakeFontText(int command);
void MakeNumber(int command, int value, int digitCells, int leadingZeros);

}  // namespace gfx
