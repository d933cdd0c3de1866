// SPDX-License-Identifier: MIT
#include <cstdio>

#include "app/screenshot.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/video.h"
#include "screen/screen.h"

namespace app {
namespace {

constexpr int kNamesPerDay = 1000;
constexpr const char* kShotFolder = "userdata";

}  // namespace

bool TakeScreenshot() {
    plat::DateTime now = plat::LocalDateTime();
    int base = now.month * 100000 + now.day * 1000;

    char name[48];
    int n = 0;
    for (; n < kNamesPerDay; ++n) {
        std::snprintf(name, sizeof name, "userdata\\svss%07d.bmp", base + n);
        if (!plat::PlainFileExists(name)) break;
    }
    if (n == kNamesPerDay) return false;

    // A fresh install has no folder for them yet.
    if (!plat::MakeDirectory(kShotFolder)) return false;
    const int width = screen::kWidth;
    const int height = screen::kHeight;
    // The back buffer: the picture this frame's flip is about to show.
    return plat::SaveScreenBmp(0, 0, width, height, name) == 0;
}

}  // namespace app
