// SPDX-License-Identifier: MIT
// A loaded image table on the recording platform: sheet 0 as a 512 x 512 image file, then the
// real loading step, as the program runs it.
#pragma once

#include <ostream>
#include <vector>

#include "platform/recording.h"

namespace gfxtest {

constexpr const char* kSheet0 = "dat\\svdat\\sv10000.png";

// Recording platform reset, sheet 0 present (unless `withSheet` is false), LoadGraphics run,
// queue empty, call log cleared unless `keepCalls`.
void LoadTestGraphics(bool withSheet = true, bool keepCalls = false);

// The image number whose table entry is `handle` (the first one; the placeholder answers 0),
// or -1.
int ImageOfHandle(long handle);

// One drawn image, as the platform saw it.
struct Drawn {
    plat::recording::Op op;
    int x, y;
    int image;
    bool operator==(const Drawn&) const = default;
};
void PrintTo(const Drawn& d, std::ostream* os);
// Every DrawGraphic / DrawMirroredGraphic call in the log, images looked up by handle.
std::vector<Drawn> DrawnImages();

}  // namespace gfxtest
