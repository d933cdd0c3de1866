// SPDX-License-Identifier: MIT
// The draw queue and the render pass run every frame for the whole program: they must not touch
// the heap. This program counts every allocation made through the global operator new.
#include <gtest/gtest.h>

#include "fixture.h"
#include "gfx/draw_queue.h"
#include "gfx/images.h"
#include "gfx/render.h"
#include "gfx/text.h"
#include "support/alloc_counter.h"

namespace {

using namespace gfx;

// Roughly what a wave in full swing queues: backdrop, sparks, shots, enemies, texts, the clock.
void QueueBusyFrame(int frame) {
    PushRect(0, 0, 200, 720, 0, 1);
    PushImage(0, (frame % 256) - 256, 0, kImageBackgroundTile);
    PushImage(0, frame % 256, 0, kImageBackgroundTile);
    PushRotatedImage(100, 600, 1, kImageBackgroundPicture, 1000, 0);
    for (int i = 0; i < 150; ++i) {
        int c = PushRotatedImageDepth(i, 300 + i, 12, kImageAdditive | (896 + i % 24), i % 17,
                                      500 + i, i * 1440);
        SetColourWord(c, 0xFFFF7F80);
    }
    for (int i = 0; i < 140; ++i)
        PushRotatedImage(i, 700 - i * 5, 10, 2052, 1000, 0);
    for (int i = 0; i < 80; ++i) {
        int c = PushRotatedImage(i * 2, i * 7, 8, kImageMirrored | (2048 + i % 4), 1000, i * 600);
        if (i % 5 == 0) SetColourWord(c, 0xFF0000FF);
    }
    for (int i = 0; i < 20; ++i) {
        int c = PushText(20, 100 + i * 16, 20, kTextWaveNameFirst + i % 16);
        if (i % 2) SetColourWord(c, 0x80808080);
    }
    int font = PushImage(4, 40, 21, 0);
    SetImageWord(font, kTextPlanetDamaged);
    MakeFontText(font);
    PushNumber(150, 20, 20, frame, 5, 0);
    PushRect(10, 10, 190, 30, 22, 0);
    PushClock(0, 0, frame * 5 / 3);
    PushImage(0, 0, 40, 5);  // a layer past the last: queued, never drawn
}

TEST(GfxAllocation, FramesOfPushesAndRenderPassesAllocateNothing) {
    gfxtest::LoadTestGraphics();
    // The first frames also request and load the lazy images; that must not allocate either.
    testsupport::StartCountingAllocations();
    for (int frame = 0; frame < 300; ++frame) {
        RenderDrawQueue();
        ResetDrawQueue();
        QueueBusyFrame(frame);
        DrawFrameRate(5990 + frame);
        if (frame % 50 == 0) CaptureScreen();
    }
    EXPECT_EQ(testsupport::StopCountingAllocations(), 0);
    EXPECT_GE(imageTable[kImageBackgroundTile], 0);
    EXPECT_GE(DrawCommandCount(), 400);
    EXPECT_GT(plat::recording::TotalCalls(), 300L * 400);
}

// The counter itself must see allocations, or the test above proves nothing.
TEST(GfxAllocation, CounterSeesAnAllocation) {
    EXPECT_TRUE(testsupport::CounterSeesAllocations());
}

}  // namespace
