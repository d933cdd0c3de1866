// SPDX-License-Identifier: MIT
#include "gfx/draw_queue.h"

#include "gfx/images.h"
#include "gfx/text.h"

namespace gfx {

// Collects a frame's draw commands in a fixed array and links them into one list ordered by layer.
// The first records are the heads of the sub-lists; Take hands out the rest in turn, a Push
// function fills one in, and Insert links it behind a head. ResetDrawQueue must run before a
// frame's first push, since it chains the heads and frees the other records. The Set and Make
// functions change a pushed record in place and leave it where it is in the list.
DrawCommand drawQueue[kDrawQueueSize];

namespace {

constexpr int kLastSubList = kSubListCount - 1;

int commandCounter = kFirstCommand;
uint32_t generation = 0;

bool IsHead(int index) {
    return index < kFirstCommand;
}

void SetPushDefaults(DrawCommand& c) {
    c.kind = 0;
    c.imageWord = 0;
    c.scale = kDefaultScale;
    c.angle = 0;
    c.colourWord = static_cast<int32_t>(kColourPlain);
    c.x = 0;
    c.y = 0;
    c.x2 = 0;
    c.y2 = 0;
    c.depth = kNoDepth;
    c.value = 0;
    c.next = 0;
    c.prev = 0;
    c.generation = static_cast<int32_t>(generation);
}

// A layer has two sub-lists, plain images first, then additive ones: layer 3 gives 6 or 7.
// Clamping before doubling keeps a huge layer from overflowing; the last clamp gathers layers past
// the final pair in the last sub-list.
int SubListFor(int layer, uint32_t imageWord) {
    int s = 2 * (layer < 0 ? 0 : (layer > kLastSubList ? kLastSubList : layer));
    if (imageWord & kImageAdditive) s += 1;
    return s > kLastSubList ? kLastSubList : s;
}

// Needs the image word and depth set beforehand. Without a depth the record goes right behind the
// head, so the newest push comes first: a bar pushed after its text precedes it in the list. With
// one, depths ascend: 7 lands between 5 and 9, and a second 5 goes before the first.
void Insert(int i, int layer) {
    DrawCommand& c = drawQueue[i];
    int p = SubListFor(layer, static_cast<uint32_t>(c.imageWord));
    if (c.depth != kNoDepth) {
        // Stamps keep a walk from trusting records left over from an earlier frame.
        int q = drawQueue[p].next;
        while (!IsHead(q) && drawQueue[q].generation == static_cast<int32_t>(generation) &&
               drawQueue[q].depth < c.depth) {
            p = q;
            q = drawQueue[q].next;
        }
    }
    int after = drawQueue[p].next;
    c.next = after;
    c.prev = p;
    drawQueue[after].prev = i;
    drawQueue[p].next = i;
}

// Takes a record, or -1 when the frame's queue is full.
int Take() {
    if (commandCounter >= kDrawQueueSize) return -1;
    int i = commandCounter++;
    SetPushDefaults(drawQueue[i]);
    return i;
}

// Turns away the -1 of a failed push, so callers can pass a push's result straight on.
bool Valid(int command) {
    return command >= 0 && command < kDrawQueueSize;
}

// Image words wrap like the 32-bit words they are; any int an entity holds may arrive here.
int32_t PlusOne(int32_t word) {
    // Added as unsigned because signed overflow is undefined; the largest int becomes the
    // smallest.
    return static_cast<int32_t>(static_cast<uint32_t>(word) + 1u);
}

void SetText(DrawCommand& c, int textIndex) {
    c.kind = kCmdText;
    c.imageWord = PlusOne(textIndex);
    c.value = kGlyphBaseText;
    c.scale = kTextAdvance;
    c.angle = 0;  // bitmap font
}

// Reuses fields that mean something else in other kinds: x2 and y2 lose a rectangle's corner, and
// angle holds the glyph base because value is taken by the number.
void SetNumber(DrawCommand& c, int value, int digitCells, int leadingZeros) {
    c.kind = kCmdNumber;
    c.imageWord = kImageRateLabel;  // any loaded image; the pass skips unloaded ones
    c.value = value;
    c.x2 = digitCells;
    c.y2 = leadingZeros;
    c.angle = kGlyphBaseDigits;
    c.scale = kTextAdvance;
}

}  // namespace

void ResetDrawQueue() {
    for (int s = 0; s < kSubListCount; ++s) {
        DrawCommand& head = drawQueue[s];
        SetPushDefaults(head);
        head.kind = kCmdLayerHead;
        // The last head points to itself, which closes the list.
        head.next = s == kLastSubList ? kLastSubList : s + 1;
        head.prev = s == 0 ? 0 : s - 1;
    }
    commandCounter = kFirstCommand;
    // Old commands are not cleared here; the new number alone marks them as stale until Take
    // resets them.
    ++generation;
}

int DrawCommandCount() {
    return commandCounter - kFirstCommand;
}

uint32_t DrawQueueGeneration() {
    return generation;
}

int PushImage(int x, int y, int layer, uint32_t imageWord) {
    int i = Take();
    if (i < 0) return -1;
    DrawCommand& c = drawQueue[i];
    c.kind = (imageWord & kImageMirrored) ? kCmdMirroredImage : kCmdImage;
    c.x = x;
    c.y = y;
    c.imageWord = static_cast<int32_t>(imageWord);
    Insert(i, layer);
    return i;
}

int PushRotatedImageDepth(int x, int y, int layer, uint32_t imageWord, int depth, int scale,
                          int angle) {
    int i = Take();
    if (i < 0) return -1;
    DrawCommand& c = drawQueue[i];
    c.kind = (imageWord & kImageMirrored) ? kCmdMirroredRotatedImage : kCmdRotatedImage;
    c.x = x;
    c.y = y;
    c.imageWord = static_cast<int32_t>(imageWord);
    c.scale = scale;
    c.angle = angle;
    c.depth = depth;
    Insert(i, layer);
    return i;
}

int PushRotatedImage(int x, int y, int layer, uint32_t imageWord, int scale, int angle) {
    return PushRotatedImageDepth(x, y, layer, imageWord, kNoDepth, scale, angle);
}

int PushRect(int x1, int y1, int x2, int y2, int layer, int filled) {
    int i = Take();
    if (i < 0) return -1;
    DrawCommand& c = drawQueue[i];
    // Only the low byte counts: 1 fills, 256 draws an outline.
    if (filled & 0xFF) {
        c.kind = kCmdStretchedImage;
        c.imageWord = kImageSolidBlock;
    } else {
        c.kind = kCmdOutlineRect;
        c.imageWord = kImageRateLabel;  // only needs to be loaded; the frame is a box
    }
    c.x = x1;
    c.y = y1;
    c.x2 = x2;
    c.y2 = y2;
    Insert(i, layer);
    return i;
}

int PushText(int x, int y, int layer, int textIndex) {
    // Tested before Take, so a refused index uses up no record.
    if (textIndex < 0 || textIndex > 4095) return -1;
    int i = Take();
    if (i < 0) return -1;
    DrawCommand& c = drawQueue[i];
    SetText(c, textIndex);
    c.x = x;
    c.y = y;
    Insert(i, layer);
    return i;
}

int PushNumber(int x, int y, int layer, int value, int digitCells, int leadingZeros) {
    int i = Take();
    if (i < 0) return -1;
    DrawCommand& c = drawQueue[i];
    SetNumber(c, value, digitCells, leadingZeros);
    c.x = x;
    c.y = y;
    Insert(i, layer);
    return i;
}

void SetColourWord(int command, uint32_t colourWord) {
    if (Valid(command)) drawQueue[command].colourWord = static_cast<int32_t>(colourWord);
}

// The kind and sub-list chosen at the push stay, even if the new word's mirrored or additive flag
// differs.
void SetImageWord(int command, uint32_t imageWord) {
    if (Valid(command)) drawQueue[command].imageWord = static_cast<int32_t>(imageWord);
}

void MakeStretched(int command, int x2, int y2) {
    if (!Valid(command)) return;
    DrawCommand& c = drawQueue[command];
    c.kind = kCmdStretchedImage;
    c.x2 = x2;
    c.y2 = y2;
}

void MakeSheetText(int command, int textIndex) {
    if (Valid(command)) SetText(drawQueue[command], textIndex);
}

// Takes the record's present image word as the text index, so call it once per push: word 5
// becomes 6, and a second call would make it 7.
void MakeFontText(int command) {
    if (!Valid(command)) return;
    DrawCommand& c = drawQueue[command];
    c.kind = kCmdText;
    c.imageWord = PlusOne(c.imageWord);
    c.angle = 1;  // platform font
}

void MakeNumber(int command, int value, int digitCells, int leadingZeros) {
    if (Valid(command)) SetNumber(drawQueue[command], value, digitCells, leadingZeros);
}

}  // namespace gfx
