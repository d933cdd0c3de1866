// SPDX-License-Identifier: MIT
// PNG through libpng's simplified interface, JPEG through libjpeg with a longjmp error exit.
// Both are fed untrusted bytes from the archive, so sizes are checked before allocating.
#include "platform/image_decode.h"

#include <png.h>
#include <setjmp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace plat::image {

namespace {

// The side checks come first, so the product stays small; 16384 x 1024 is exactly 2^24 and passes,
// 16384 x 1025 does not.
bool SizeOk(uint32_t w, uint32_t h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide &&
           uint64_t{w} * uint64_t{h} <= kMaxPixels;
}

// Two steps of libpng: the header is read first, so the size can be judged before any pixel memory
// is taken, then the pixels go straight into `out`. After a failure `out` may be half filled;
// Decode empties it.
bool DecodePng(const uint8_t* data, size_t size, Rgba* out) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, size)) return false;
    if (!SizeOk(img.width, img.height)) {
        png_image_free(&img);
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    // Otherwise libpng takes 16-bit samples without a gamma chunk for linear light and
    // brightens them on the way to 8 bits; painted pictures are sRGB like 8-bit ones.
    img.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    out->width = static_cast<int>(img.width);
    out->height = static_cast<int>(img.height);
    // PNG_IMAGE_SIZE depends on the format set above: four bytes a pixel, so 640 x 480 takes
    // 1,228,800. The row stride of 0 below means rows packed without gaps, top down.
    out->pixels.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out->pixels.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    return true;
}

// `mgr` has to stay the first member: libjpeg hands back only a pointer to it, which JpegFail
// casts to the whole struct to reach `jump`.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// libjpeg requires that error_exit never returns, and its default one ends the process; this one
// lands in the setjmp of DecodeJpegInto instead.
void JpegFail(j_common_ptr cinfo) {
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}
void JpegQuiet(j_common_ptr, int) {}
void JpegNoMessage(j_common_ptr) {}

// Kept out of the function with setjmp so no local of it lives across the longjmp.
struct JpegState {
    jpeg_decompress_struct cinfo;
    JpegError err;
    std::vector<uint8_t> row;
};

bool DecodeJpegInto(JpegState* s, const uint8_t* data, size_t size, Rgba* out) {
    s->cinfo.err = jpeg_std_error(&s->err.mgr);
    s->err.mgr.error_exit = JpegFail;
    s->err.mgr.emit_message = JpegQuiet;
    s->err.mgr.output_message = JpegNoMessage;
    // Set before the decompressor is created, since any libjpeg call from there on may jump back
    // here, and the one cleanup then serves them all.
    if (setjmp(s->err.jump)) {
        jpeg_destroy_decompress(&s->cinfo);
        return false;
    }
    jpeg_create_decompress(&s->cinfo);
    jpeg_mem_src(&s->cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&s->cinfo, TRUE) != JPEG_HEADER_OK ||
        !SizeOk(s->cinfo.image_width, s->cinfo.image_height)) {
        jpeg_destroy_decompress(&s->cinfo);
        return false;
    }
    // Must come between the header, which resets it to a default, and the start, which fixes the
    // conversion. A colour space libjpeg cannot turn into RGB ends in JpegFail.
    s->cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&s->cinfo);
    if (s->cinfo.output_components != 3) {
        jpeg_destroy_decompress(&s->cinfo);
        return false;
    }
    const uint32_t w = s->cinfo.output_width, h = s->cinfo.output_height;
    out->width = static_cast<int>(w);
    out->height = static_cast<int>(h);
    out->pixels.resize(size_t{w} * h * 4);
    s->row.resize(size_t{w} * 3);
    while (s->cinfo.output_scanline < h) {
        JSAMPROW rows[1] = {s->row.data()};
        // Taken before the read, which moves output_scanline on to the next row.
        uint32_t y = s->cinfo.output_scanline;
        if (jpeg_read_scanlines(&s->cinfo, rows, 1) != 1) break;
        uint8_t* dst = out->pixels.data() + size_t{y} * w * 4;
        for (uint32_t x = 0; x < w; ++x) {
            dst[4 * x + 0] = s->row[3 * x + 0];
            dst[4 * x + 1] = s->row[3 * x + 1];
            dst[4 * x + 2] = s->row[3 * x + 2];
            dst[4 * x + 3] = 255;
        }
    }
    bool complete = s->cinfo.output_scanline == h;
    // Finishing before every row has been read is itself a libjpeg error, so a picture cut short
    // is only destroyed.
    if (complete) jpeg_finish_decompress(&s->cinfo);
    jpeg_destroy_decompress(&s->cinfo);
    return complete;
}

}  // namespace

bool IsJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool Decode(const uint8_t* data, size_t size, Rgba* out) {
    static const uint8_t kPngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    *out = Rgba{};
    if (data == nullptr) return false;
    bool ok = false;
    if (size >= 8 && std::memcmp(data, kPngSig, 8) == 0) {
        ok = DecodePng(data, size, out);
    } else if (IsJpeg(data, size)) {
        // The parentheses zero the libjpeg structs as well; `new JpegState` would leave them
        // unset.
        auto* state = new JpegState();
        ok = DecodeJpegInto(state, data, size, out);
        delete state;
    }
    if (!ok) *out = Rgba{};
    return ok;
}

// Each channel is compared by itself and alpha is ignored: for key 255, 0, 255 and tolerance 8,
// the pixel 250, 6, 249 is cleared and 250, 9, 255 stays.
void KeyOut(Rgba* image, int r, int g, int b, int tolerance) {
    uint8_t* p = image->pixels.data();
    const size_t n = image->pixels.size() / 4;
    for (size_t i = 0; i < n; ++i, p += 4) {
        if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
            std::abs(p[2] - b) <= tolerance)
            p[0] = p[1] = p[2] = p[3] = 0;
    }
}

// `image.pixels` must hold width * height * 4 bytes, as libpng reads that many. The picture is
// encoded twice, first only to learn the size.
bool EncodePng(const Rgba& image, std::vector<uint8_t>* out) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(img, size, 0, image.pixels.data(), 0, nullptr))
        return false;
    out->resize(size);
    if (!png_image_write_to_memory(&img, out->data(), &size, 0, image.pixels.data(), 0, nullptr))
        return false;
    out->resize(size);
    return true;
}

}  // namespace plat::image
