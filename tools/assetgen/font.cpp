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
FT_Face gFaces[2] = {nullptr, nullptr};
cairo_font_face_t* gCairoFaces[2] = {nullptr, nullptr};

// Glyph metrics inside the 14 x 14 glyph (the cell without its border): capitals stand on
// baseline row 11 and are 10 pixels tall; the text routine advances 11 pixels a glyph (5 after
// 'I'), so ink keeps to columns 0-9 (0-3 for 'I') with its shadow one pixel right and down.
constexpr double kBaseline = 11.0;
constexpr double kCapHeight = 10.0;
constexpr double kInkWidth = 9.0;

}  // namespace

bool OpenFonts(const std::string& dejavuDir) {
    if (FT_Init_FreeType(&gLibrary) != 0) return false;
    const char* files[2] = {"DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf"};
    for (int i = 0; i < 2; ++i) {
        const std::string path = dejavuDir + "/" + files[i];
        if (FT_New_Face(gLibrary, path.c_str(), 0, &gFaces[i]) != 0) return false;
        gCairoFaces[i] = cairo_ft_font_face_create_for_ft_face(gFaces[i], 0);
    }
    return true;
}

void CloseFonts() {
    for (int i = 0; i < 2; ++i) {
        if (gCairoFaces[i]) cairo_font_face_destroy(gCairoFaces[i]);
        gCairoFaces[i] = nullptr;
    }
    // The FreeType faces stay alive with the cairo faces' caches; the process ends right after.
}

cairo_font_face_t* FontFace(Face face) {
    return gCairoFaces[face == Face::kSansBold ? 0 : 1];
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

// Renders one character's coverage into a 14 x 14 alpha mask.
std::vector<double> GlyphMask(char ch) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 14, 14);
    cairo_t* cr = cairo_create(s);
    UseFixedFontOptions(cr, true);
    cairo_set_font_face(cr, FontFace(Face::kCondensedBold));
    // Size chosen so that the hinted capitals come out kCapHeight pixels tall.
    const double size = kCapHeight / 0.729;
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, size, size);
    cairo_set_font_matrix(cr, &m);
    const char text[2] = {ch, 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    const double limit = ch == 'I' ? 3.0 : kInkWidth;
    if (e.width > limit) {
        cairo_matrix_init_scale(&m, size * limit / e.width, size);
        cairo_set_font_matrix(cr, &m);
        cairo_text_extents(cr, text, &e);
    }
    // Centre the ink in its columns, on whole pixels so the hinted stems stay sharp.
    const double x = std::round((limit - e.width) / 2 - e.x_bearing);
    cairo_move_to(cr, ch == 'I' ? -e.x_bearing : x, kBaseline);
    cairo_show_text(cr, text);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    std::vector<double> mask(14 * 14);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x)
            mask[y * 14 + x] = d[y * stride + x] / 255.0;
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
