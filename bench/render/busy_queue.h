// SPDX-License-Identifier: MIT
// The busy frame both render benchmarks draw: about 400 commands, as a wave in full swing queues
// them.
#pragma once

#include "gfx/draw_queue.h"
#include "gfx/images.h"
#include "gfx/text.h"

namespace gfx {

// About 400 commands, as a wave in full swing queues them.
inline void QueueBusyFrame(int frame) {
    ResetDrawQueue();
    SetColourWord(PushRect(0, 0, 200, 720, 0, 1), 0x000000FF);
    PushImage(0, (frame % 256) - 256, 0, kImageBackgroundTile);
    PushImage(0, frame % 256, 0, kImageBackgroundTile);
    PushImage(0, 464, 1, kImageBackgroundPicture);
    for (int i = 0; i < 200; ++i) {  // sparks
        int c = PushRotatedImageDepth((i * 29) % 200, (i * 71) % 720, 12,
                                      kImageAdditive | (2576 + i % 44), i % 17, 600 + i, 0);
        SetColourWord(c, 0xFFFF7FC0);
    }
    for (int i = 0; i < 135; ++i) {  // shots
        PushRotatedImage((i * 13) % 200, 700 - (i * 5) % 700, 10, 2052, 1000, 0);
    }
    for (int i = 0; i < 50; ++i) {  // enemies
        int c = PushRotatedImage((i * 41) % 200, (i * 97) % 500, 8, 2048 + i % 4, 1000, i * 600);
        if (i % 5 == 0) SetColourWord(c, 0xFF0000FF);
    }
    for (int i = 0; i < 6; ++i)
        PushText(20, 100 + i * 16, 20, kTextWaveNameFirst + i);
    int font = PushImage(4, 40, 21, 0);
    SetImageWord(font, kTextPlanetDamaged);
    MakeFontText(font);
    PushClock(0, 0, frame * 5 / 3);
}

}  // namespace gfx
