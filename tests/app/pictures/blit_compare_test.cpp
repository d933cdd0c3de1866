// SPDX-License-Identifier: MIT
// The software frame's own blitter against SDL's software blits on the busy frame: the same
// picture within a stated tolerance. They differ where they may: SDL's turned copies are made
// on a box of whole pixels and filtered their own way, so the edges of turned sprites fall a
// pixel apart and their insides differ by a little rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "gfx/images.h"
#include "gfx/render.h"
#include "platform/headless.h"
#include "platform/image_decode.h"
#include "platform/sdl_state.h"
#include "platform/system.h"
#include "platform/video.h"
#include "render/busy_queue.h"
#include "render/game_graphics.h"

namespace {

plat::image::Rgba Draw(bool sdlBlits) {
    plat::headless::UseSdlBlits(sdlBlits);
    gfx::QueueBusyFrame(100);
    gfx::RenderDrawQueue();  // the lazy images come in
    gfx::RenderDrawQueue();
    plat::Flip();
    plat::image::Rgba shown;
    EXPECT_TRUE(plat::detail::ReadShownPicture(&shown));
    plat::headless::UseSdlBlits(false);
    return shown;
}

TEST(BlitCompare, TheBusyFrameMatchesSdlsOwnBlitsWithinTolerance) {
    plat::headless::SetGameFileRoot(SKYVORDEN_DATA_ROOT);
    plat::SetDrawMode(1);
    plat::SetGraphicsMode(200, 720, 32, 60);
    ASSERT_EQ(plat::Init(), 0);
    ASSERT_TRUE(gfx::LoadGameGraphics());

    const plat::image::Rgba ours = Draw(false);
    const plat::image::Rgba sdls = Draw(true);
    ASSERT_EQ(ours.pixels.size(), sdls.pixels.size());
    long total = 0;
    long far = 0;
    long lit = 0;
    const size_t n = ours.pixels.size() / 4;
    for (size_t i = 0; i < n; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(ours.pixels[i * 4 + c] - sdls.pixels[i * 4 + c]);
            total += d;
            worst = std::max(worst, d);
        }
        far += worst > 64;
        lit += ours.pixels[i * 4] + ours.pixels[i * 4 + 1] + ours.pixels[i * 4 + 2] > 0;
    }
    const double mean = static_cast<double>(total) / (3.0 * static_cast<double>(n));
    const double farShare = static_cast<double>(far) / static_cast<double>(n);
    RecordProperty("mean_difference", std::to_string(mean));
    RecordProperty("far_share", std::to_string(farShare));
    // The tolerance: a mean difference of at most 0.5 of 255 per channel, and at most 0.2 % of
    // the pixels off by more than a quarter of the range (the edges of turned sprites). Measured:
    // 0.13 and 0.02 %.
    EXPECT_LE(mean, 0.5);
    EXPECT_LE(farShare, 0.002);
    // And the picture is not blank: the comparison means something.
    EXPECT_GT(lit, static_cast<long>(n / 4));
    std::printf("mean difference %.3f, pixels far apart %.3f %%\n", mean, farShare * 100.0);
    plat::End();
}

}  // namespace
