// SPDX-License-Identifier: MIT
#include "image.h"

#include <png.h>

#include <cstdio>

namespace assetgen {

// Each pixel is read as one native-endian 32-bit word with alpha in the top byte, so the shifts
// give the right channels on either byte order. The surface has to be a 32-bit image surface for
// this.
Image FromSurface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Image image;
    image.w = cairo_image_surface_get_width(surface);
    image.h = cairo_image_surface_get_height(surface);
    image.rgba.resize(static_cast<size_t>(image.w) * image.h * 4);
    // Surface rows may carry padding, so they are stepped by stride, while Image rows are packed
    // at w * 4 bytes.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.h; ++y) {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < image.w; ++x) {
            const uint32_t p = row[x];
            const int a = p >> 24;
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Alpha 0 would divide by zero, and alpha 255 needs no change. In between, a / 2
            // rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
            if (a > 0 && a < 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
                if (r > 255) r = 255;
                if (g > 255) g = 255;
                if (b > 255) b = 255;
            }
            uint8_t* o = image.At(x, y);
            o[0] = static_cast<uint8_t>(r);
            o[1] = static_cast<uint8_t>(g);
            o[2] = static_cast<uint8_t>(b);
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return image;
}

// Alpha is left untouched, so the filled pixels stay invisible. Pixels more than 8 steps from a
// visible one, diagonals included, keep the colour they had.
void BleedTransparent(Image& image) {
    const int w = image.w, h = image.h;
    // known: the pixel's colour is settled (visible, or filled in an earlier ring).
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (int i = 0; i < w * h; ++i)
        known[i] = image.rgba[i * 4 + 3] > 0;
    std::vector<int> fill;
    // Ring by ring outwards; 8 rings cover every gap between the sheet's cuts.
    for (int ring = 0; ring < 8; ++ring) {
        fill.clear();
        // New colours wait here until the scan ends. Written at once, they would count as
        // neighbours of later pixels in the same ring and smear the colour right and down.
        std::vector<uint8_t> colours;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[y * w + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h)
                            continue;
                        if (!known[ny * w + nx]) continue;
                        const uint8_t* p = image.At(nx, ny);
                        sum[0] += p[0];
                        sum[1] += p[1];
                        sum[2] += p[2];
                        ++n;
                    }
                }
                if (n == 0) continue;
                fill.push_back(y * w + x);
                // Rounded mean: neighbours of 10 and 13 give (23 + 1) / 2 = 12.
                for (int c = 0; c < 3; ++c)
                    colours.push_back(static_cast<uint8_t>((sum[c] + n / 2) / n));
            }
        }
        // Nothing left to fill, or no visible pixel to start from.
        if (fill.empty()) break;
        for (size_t i = 0; i < fill.size(); ++i) {
            uint8_t* p = &image.rgba[static_cast<size_t>(fill[i]) * 4];
            p[0] = colours[i * 3];
            p[1] = colours[i * 3 + 1];
            p[2] = colours[i * 3 + 2];
            known[fill[i]] = 1;
        }
    }
}

// Alpha is ignored here. Run it after BleedTransparent, whose means can themselves come out as
// pure green.
void AvoidKeyColour(Image& image) {
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] == 0 && image.rgba[i + 1] == 255 && image.rgba[i + 2] == 0)
            image.rgba[i + 1] = 254;
    }
}

namespace {
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Nothing is buffered, but a null flush callback would make libpng use its default, which treats
// the vector pointer as a FILE*.
void NoFlush(png_structp) {}
}  // namespace

// An empty result means failure.
std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // libpng reports errors by jumping back here, for instance when the header has a zero width or
    // height. Bytes already gathered are dropped.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, image.w, image.h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.h; ++y)
        png_write_row(png, const_cast<png_bytep>(image.At(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write. Its result counts
    // too, since buffered bytes may reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

bool WritePng(const std::string& path, const Image& image) {
    const std::vector<uint8_t> bytes = EncodePng(image);
    // Testing for empty first keeps a failed encode from truncating an existing file.
    return !bytes.empty() && WriteFile(path, bytes);
}

}  // namespace assetgen
