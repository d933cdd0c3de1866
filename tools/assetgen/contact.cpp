#include "contact.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "draw.h"
#include "font.h"
#include "sheet.h"

namespace assetgen {

namespace {

struct Tile {
    std::string label;
    int x, y, w, h;  // region of the sheet shown
};

constexpr int kWidth = 1400;
constexpr int kPad = 10;
const Rgb kDark{0.06, 0.06, 0.10};
const Rgb kLight{0.85, 0.85, 0.82};

cairo_surface_t* SheetSurface(const Image& sheet) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.w, sheet.h);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < sheet.h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(d + static_cast<size_t>(y) * stride);
        for (int x = 0; x < sheet.w; ++x) {
            const uint8_t* p = sheet.At(x, y);
            const uint32_t a = p[3];
            row[x] =
                (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

void Label(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_set_font_face(cr, FontFace(Face::kSansBold));
    cairo_set_font_size(cr, 11);
    SetRgb(cr, Rgb{0.9, 0.9, 0.9});
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Lays tiles out in rows; returns the height used. Draws only when cr is given.
int Layout(cairo_t* cr, cairo_surface_t* sheet, const std::vector<Tile>& tiles, int top,
           int scale) {
    int x = kPad, y = top, rowH = 0;
    for (const Tile& t : tiles) {
        const int tw = std::max(2 * t.w * scale + 4, 60), th = t.h * scale + 18;
        if (x + tw > kWidth - kPad) {
            x = kPad;
            y += rowH + kPad;
            rowH = 0;
        }
        if (cr) {
            for (int side = 0; side < 2; ++side) {
                const int ox = x + side * (t.w * scale + 4);
                cairo_rectangle(cr, ox, y, t.w * scale, t.h * scale);
                SetRgb(cr, side == 0 ? kDark : kLight);
                cairo_fill(cr);
                cairo_save(cr);
                cairo_rectangle(cr, ox, y, t.w * scale, t.h * scale);
                cairo_clip(cr);
                cairo_translate(cr, ox, y);
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, sheet, -t.x, -t.y);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            Label(cr, x, y + t.h * scale + 13, t.label);
        }
        x += tw + kPad;
        rowH = std::max(rowH, th);
    }
    return y + rowH + kPad - top;
}

}  // namespace

Image MakeContactSheet(const Image& sheet) {
    std::vector<Tile> cuts, glyphs, chains;
    for (const Cut* c = CutTable(); c->image >= 0; ++c) {
        if (c->image >= 896 && c->image < 920) continue;  // shown as chains below
        const int inset = c->whole ? 0 : 1;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%d %s", c->image, c->name);
        cuts.push_back({buf, c->x + inset, c->y + inset, c->w - 2 * inset, c->h - 2 * inset});
    }
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 16; ++col) {
            const int image = row < 4 ? 512 + 16 * row + col : 640 + 16 * (row - 4) + col;
            glyphs.push_back({std::to_string(image), 16 * col + 1, 16 * row + 1, 14, 14});
        }
    }
    const int xs[4] = {4, 36, 68, 100};
    const int rows[3][2] = {{324, 356}, {420, 452}, {260, 292}};
    for (int chain = 0; chain < 3; ++chain)
        for (int f = 0; f < 8; ++f)
            chains.push_back({std::to_string(896 + 8 * chain + f), xs[f % 4] + 1,
                              rows[chain][f / 4] + 1, 22, 22});

    cairo_surface_t* src = SheetSurface(sheet);
    const int h1 = Layout(nullptr, src, cuts, 30, 2);
    const int h2 = Layout(nullptr, src, glyphs, 0, 2);
    const int h3 = Layout(nullptr, src, chains, 0, 2);
    const int height = 30 + h1 + 30 + h2 + 30 + h3;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, height);
    cairo_t* cr = cairo_create(s);
    UseFixedFontOptions(cr, false);
    SetRgb(cr, Rgb{0.18, 0.18, 0.22});
    cairo_paint(cr);
    Label(cr, kPad, 20, "cut table (2x, dark and light ground)");
    Layout(cr, src, cuts, 30, 2);
    Label(cr, kPad, 30 + h1 + 20, "glyph cells 512-575, 640-703");
    Layout(cr, src, glyphs, 30 + h1 + 30, 2);
    Label(cr, kPad, 30 + h1 + 30 + h2 + 20, "animation chains 896-903, 904-911, 912-919");
    Layout(cr, src, chains, 30 + h1 + 30 + h2 + 30, 2);
    cairo_destroy(cr);
    cairo_surface_destroy(src);
    Image out = FromSurface(s);
    cairo_surface_destroy(s);
    return out;
}

}  // namespace assetgen
