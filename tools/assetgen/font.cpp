// SPDX-License-Identifier: MIT
#include "font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw.h"

namespace assetgen {

namespace {

FT_Library gLibrary = nullptr;
FT_Face gFace = nullptr;
cairo_font_face_t* gCairoFace = nullptr;

// Glyph metrics inside the 14 x 14 glyph (the cell without its border): capitals stand on
// baseline row 11 and are 10 pixels tall; the text routine advances 11 pixels a glyph (5 after
// 'I'), so ink keeps to columns 0-9 (0-3 for 'I') with its shadow one pixel right and down.
constexpr double kBaseline = 11.0;
constexpr double kCapHeight = 10.0;
constexpr double kInkWidth = 9.0;

}  // namespace

bool OpenFonts(const std::string& dejavuDir) {
    if (FT_Init_FreeType(&gLibrary) != 0) return false;
    // fonts-dejavu-core holds this face; the condensed ones come only with the extra package,
    // so narrow letters are made by squeezing this one.
    const std::string path = dejavuDir + "/DejaVuSans-Bold.ttf";
    if (FT_New_Face(gLibrary, path.c_str(), 0, &gFace) != 0) return false;
    gCairoFace = cairo_ft_font_face_create_for_ft_face(gFace, 0);
    return true;
}

void CloseFonts() {
    if (gCairoFace) cairo_font_face_destroy(gCairoFace);
    gCairoFace = nullptr;
    // The FreeType face stays alive with the cairo face's caches; the process ends right after.
}

cairo_font_face_t* FontFace() {
    return gCairoFace;
}

void UseFixedFontOptions(cairo_t* cr, bool hinted) {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, hinted ? CAIRO_HINT_STYLE_FULL : CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, hinted ? CAIRO_HINT_METRICS_ON : CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(o, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

namespace {

// The outline of one character at a large size, and its ink box.
struct Outline {
    cairo_path_t* path;
    double x0, y0, x1, y1;
};

Outline GlyphOutline(cairo_t* cr, char ch) {
    const char text[2] = {ch, 0};
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, text);
    Outline o;
    cairo_fill_extents(cr, &o.x0, &o.y0, &o.x1, &o.y1);
    o.path = cairo_copy_path(cr);
    cairo_new_path(cr);
    return o;
}

// Renders one character's coverage into a 14 x 14 alpha mask. The outline is placed so that
// its ink box starts and ends on whole pixels and the capitals span exactly kCapHeight rows;
// a contrast curve then drops the faint fringe (the overshoot of round letters) so that the
// letters look as crisp as a pixel font and stand on one line.
std::vector<double> GlyphMask(char ch) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 14, 14);
    cairo_t* cr = cairo_create(s);
    UseFixedFontOptions(cr, false);
    cairo_set_font_face(cr, FontFace());
    cairo_set_font_size(cr, 100);
    const Outline cap = GlyphOutline(cr, 'H');
    const Outline g = GlyphOutline(cr, ch);
    const double scale = kCapHeight / (cap.y1 - cap.y0);  // capital H: 0 at baseline, -cap above
    const double limit = ch == 'I' ? 3.0 : kInkWidth;
    const double natural = (g.x1 - g.x0) * scale;
    const double width = std::max(1.0, std::min(limit, std::round(natural)));
    const double sx = width / (g.x1 - g.x0);
    // Centre the ink in its columns. 'I' stays at the left: its advance is short. The colon
    // stands at column 1: the clock puts it 11 pixels after a digit and 6 before the next, so
    // there it sits midway between them.
    const double left = ch == 'I' ? 0.0 : (ch == ':' ? 1.0 : std::floor((limit - width) / 2 + 0.5));
    // DejaVu's J dips below the baseline; in a 10-pixel capital alphabet it reads better
    // standing on the line with the others.
    const double sy = ch == 'J' ? kCapHeight / (g.y1 - g.y0) : scale;
    const double base = ch == 'J' ? kBaseline - g.y1 * sy : kBaseline;
    cairo_translate(cr, left - g.x0 * sx, base);
    cairo_scale(cr, sx, sy);
    cairo_append_path(cr, g.path);
    cairo_fill(cr);
    cairo_path_destroy(cap.path);
    cairo_path_destroy(g.path);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    std::vector<double> mask(14 * 14);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 14; ++x) {
            const double a = d[y * stride + x] / 255.0;
            mask[y * 14 + x] = std::clamp((a - 0.2) / 0.6, 0.0, 1.0);
        }
    }
    cairo_surface_destroy(s);
    return mask;
}

void PaintMask(cairo_t* cr, const std::vector<double>& mask, int ox, int oy, int dx, int dy,
               Rgb top, Rgb bottom, double alpha) {
    for (int y = 0; y < 14; ++y) {
        const double t = y / 13.0;
        const Rgb c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                    top.b + (bottom.b - top.b) * t};
        for (int x = 0; x < 14; ++x) {
            const double a = mask[y * 14 + x];
            const int px = x + dx, py = y + dy;
            if (a <= 0 || px < 0 || py < 0 || px >= 14 || py >= 14) continue;
            SetRgb(cr, c, a * alpha);
            cairo_rectangle(cr, ox + px, oy + py, 1, 1);
            cairo_fill(cr);
        }
    }
}

}  // namespace

void DrawGlyphCells(cairo_t* cr) {
    cairo_save(cr);
    for (int ch = 0x21; ch <= 0x5F; ++ch) {
        if (ch == '"' || ch == '&' || ch == '\'') continue;
        const int cell = ch - 0x20;
        const int ox = (cell % 16) * 16 + 1, oy = (cell / 16) * 16 + 1;
        const std::vector<double> mask = GlyphMask(static_cast<char>(ch));
        // A dark drop shadow keeps the letters legible over bright sparks and the planet.
        PaintMask(cr, mask, ox, oy, 1, 1, Rgb{0.02, 0.03, 0.10}, Rgb{0.02, 0.03, 0.10}, 0.85);
        PaintMask(cr, mask, ox, oy, 0, 0, Rgb{1, 1, 1}, Rgb{0.80, 0.84, 0.92}, 1.0);
    }
    cairo_restore(cr);
}

}  // namespace assetgen
