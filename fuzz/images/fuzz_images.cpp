// SPDX-License-Identifier: MIT
// Any bytes as an image file: decoding fails cleanly or gives a picture of the size it says.
#include <cstddef>
#include <cstdint>

#include "platform/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::image::Rgba img;
    if (plat::image::Decode(data, size, &img)) {
        if (img.width <= 0 || img.height <= 0 ||
            img.pixels.size() != static_cast<size_t>(img.width) * img.height * 4)
            __builtin_trap();
        plat::image::KeyOut(&img, 0, 255, 0, plat::image::IsJpeg(data, size) ? 40 : 0);
    } else if (!img.pixels.empty()) {
        __builtin_trap();
    }
    return 0;
}
