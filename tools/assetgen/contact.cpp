// SPDX-License-Identifier: MIT
#include "contact.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "draw.h"
#include "font.h"
#include "gfx/ui_text_table.h"
#include "sheet.h"

namespace assetgen {

namespace {

// Builds one large picture for checking the sprite sheet by eye: rows of labelled tiles, then four
// mock game screens below them. MakeContactSheet collects the tiles from CutTable and from fixed
// grids, then runs Layout twice on each group, first without a context to learn its height and,
// once the canvas exists, again to draw. Tiles are painted from a single Cairo copy of the whole
// sheet. The screens instead go through Put, which looks up an image's region and builds a small
// tinted surface for each sprite it draws.
struct Tile {
    std::string label;
    int x, y, w, h;  // region of the sheet shown
};

constexpr int kWidth = 1400;
constexpr int kPad = 10;
const Rgb kDark{0.06, 0.06, 0.10};
const Rgb kLight{0.85, 0.85, 0.82};

// Treats the sheet's colours as not yet multiplied by alpha and converts them to Cairo's
// premultiplied form. The caller owns the returned surface and must destroy it.
cairo_surface_t* SheetSurface(const Image& sheet) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.w, sheet.h);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < sheet.h; ++y) {
        // Rows are stepped by Cairo's stride, which is in bytes and may be more than four times
        // the width.
        uint32_t* row = reinterpret_cast<uint32_t*>(d + static_cast<size_t>(y) * stride);
        for (int x = 0; x < sheet.w; ++x) {
            const uint8_t* p = sheet.At(x, y);
            const uint32_t a = p[3];
            // Packs a native-endian word with alpha on top. Division truncates, so a channel of
            // 200 at alpha 128 becomes 100, and no channel can exceed its alpha.
            row[x] =
                (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    }
    // The pixels were written behind Cairo's back, so it has to be told before it draws from them.
    cairo_surface_mark_dirty(s);
    return s;
}

// y is the baseline of the text, not its top.
void Label(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_set_font_face(cr, FontFace());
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
        // Room for two copies with a gap of 4, at least 60 wide, plus 18 below for the label: a 14
        // x 14 region at scale 2 takes 60 x 46.
        const int tw = std::max(2 * t.w * scale + 4, 60), th = t.h * scale + 18;
        // A tile that would cross the right margin starts a new row under the tallest tile of the
        // finished one.
        if (x + tw > kWidth - kPad) {
            x = kPad;
            y += rowH + kPad;
            rowH = 0;
        }
        // Positions never depend on cr, so the measuring and the drawing run break rows at the
        // same places.
        if (cr) {
            for (int side = 0; side < 2; ++side) {
                const int ox = x + side * (t.w * scale + 4);
                cairo_rectangle(cr, ox, y, t.w * scale, t.h * scale);
                SetRgb(cr, side == 0 ? kDark : kLight);
                cairo_fill(cr);
                cairo_save(cr);
                // cairo_fill cleared the path, so the rectangle is set again for the clip, which
                // keeps the rest of the sheet out of the tile.
                cairo_rectangle(cr, ox, y, t.w * scale, t.h * scale);
                cairo_clip(cr);
                cairo_translate(cr, ox, y);
                cairo_scale(cr, scale, scale);
                // The scale is already in force, so these offsets are in sheet pixels; they bring
                // the region's corner to the tile's origin.
                cairo_set_source_surface(cr, sheet, -t.x, -t.y);
                // Nearest keeps enlarged pixels hard-edged. The filter belongs to the source
                // pattern, so it must be set after the source.
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            Label(cr, x, y + t.h * scale + 13, t.label);
        }
        x += tw + kPad;
        rowH = std::max(rowH, th);
    }
    // Taking top off makes the result the same wherever the group is placed, so groups measured at
    // 0 can be drawn lower down. An empty list gives kPad.
    return y + rowH + kPad - top;
}

// A rough stand-in for the game's renderer, to see the pictures together in a playfield:
// centred, turned, mirrored, tinted by a colour word and drawn with alpha or additively.
struct Scene {
    // Both pointers are borrowed and must outlive the scene.
    cairo_t* cr;
    const Image* sheet;
};

struct Region {
    int x, y, w, h;
};

// Finds an image's pixels on the sheet. Numbers outside the glyph grid are searched in the cut
// table, where the first match wins; a width of 0 means the number is unknown.
Region CutRegion(int image) {
    if (image >= 512 && image < 576) {
        // Glyph cells are 16 pixels square, 16 to a row, less a one-pixel border: image 545 gives
        // c = 33, column 1 of row 2, so the region starts at (17, 33).
        const int c = image - 512;
        return {16 * (c % 16) + 1, 16 * (c / 16) + 1, 14, 14};
    }
    for (const Cut* c = CutTable(); c->image >= 0; ++c) {
        if (c->image != image) continue;
        const int inset = c->whole ? 0 : 1;
        return {c->x + inset, c->y + inset, c->w - 2 * inset, c->h - 2 * inset};
    }
    return {0, 0, 0, 0};
}

// turns counts full rotations, clockwise on screen. An unknown image draws nothing. With centred
// false, (cx, cy) is the picture's top left corner.
void Put(Scene& s, int image, double cx, double cy, double turns, uint32_t colour, bool additive,
         bool mirrored = false, bool centred = true) {
    const Region r = CutRegion(image);
    if (r.w == 0) return;
    cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.w, r.h);
    const int stride = cairo_image_surface_get_stride(t);
    unsigned char* d = cairo_image_surface_get_data(t);
    // colour is 0xRRGGBBAA: 0xFF7F7FFF keeps red whole, halves green and blue, and is opaque.
    const double cr = (colour >> 24) / 255.0, cg = ((colour >> 16) & 255) / 255.0,
                 cb = ((colour >> 8) & 255) / 255.0, ca = (colour & 255) / 255.0;
    for (int y = 0; y < r.h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(d + static_cast<size_t>(y) * stride);
        for (int x = 0; x < r.w; ++x) {
            const uint8_t* p = s.sheet->At(r.x + x, r.y + y);
            // The tint's alpha is folded into the pixel's first, because q premultiplies each
            // channel by the combined value.
            const double a = p[3] / 255.0 * ca;
            auto q = [&](double v) { return static_cast<uint32_t>(v * a * 255 + 0.5); };
            row[x] = (static_cast<uint32_t>(a * 255 + 0.5) << 24) | (q(p[0] / 255.0 * cr) << 16) |
                     (q(p[1] / 255.0 * cg) << 8) | q(p[2] / 255.0 * cb);
        }
    }
    cairo_surface_mark_dirty(t);
    cairo_save(s.cr);
    // These act on the picture in reverse order: it is offset to its centre, mirrored, turned, and
    // only then moved to (cx, cy). Swapping them would swing it around the wrong point.
    cairo_translate(s.cr, cx, cy);
    cairo_rotate(s.cr, turns * 2 * kPi);
    if (mirrored) cairo_scale(s.cr, -1, 1);
    if (additive) cairo_set_operator(s.cr, CAIRO_OPERATOR_ADD);
    const double ox = centred ? -r.w / 2.0 : 0, oy = centred ? -r.h / 2.0 : 0;
    cairo_set_source_surface(s.cr, t, ox, oy);
    cairo_paint(s.cr);
    cairo_restore(s.cr);
    cairo_surface_destroy(t);
}

// (x, y) is the top left of the first glyph. Spaces draw nothing and only move the pen.
void Text(Scene& s, int x, int y, const char* text, uint32_t colour) {
    for (const char* c = text; *c; ++c) {
        if (*c == ' ') {
            x += 6;
            continue;
        }
        // Cells follow character codes, so 'A' (65) is image 545. Codes 33 to 95 fall in the glyph
        // grid; lower-case letters lie beyond it.
        Put(s, 512 - 32 + *c, x, y, 0, colour, false, false, false);
        // The step is less than the 14-pixel cell, so neighbouring cells overlap.
        x += *c == 'I' ? 5 : 11;
    }
}

// Takes two corners rather than a size; x2 and y2 are the edges where the fill stops.
void Box(Scene& s, int x1, int y1, int x2, int y2, uint32_t colour) {
    cairo_rectangle(s.cr, x1, y1, x2 - x1, y2 - y1);
    cairo_set_source_rgba(s.cr, (colour >> 24) / 255.0, ((colour >> 16) & 255) / 255.0,
                          ((colour >> 8) & 255) / 255.0, (colour & 255) / 255.0);
    cairo_fill(s.cr);
}

// Starts a 200 x 720 screen at (ox, oy): clipped to it, black, with the backdrop tiles from
// tileTop down. The caller ends it with cairo_restore.
Scene OpenScreen(cairo_t* cr, const Image& sheet, int ox, int oy, int tileTop) {
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, 200, 720);
    cairo_clip(cr);
    cairo_translate(cr, ox, oy);
    Scene s{cr, &sheet};
    Box(s, 0, 0, 200, 720, 0x000000FF);
    // Tiles repeat every 256 pixels: from -100 they start at -100, 156, 412 and 668, which reaches
    // past the bottom.
    for (int y = tileTop; y < 720; y += 256)
        Put(s, 6144, 0, y, 0, 0xFFFFFFFF, false, false, false);
    return s;
}

// One made-up moment of play in the 200 x 720 playfield.
void DrawPlayScene(cairo_t* cr, const Image& sheet, int ox, int oy) {
    // Order is depth in this scene: what is put later covers or brightens what is already there.
    Scene s = OpenScreen(cr, sheet, ox, oy, -100);
    Put(s, 6145, 100, 720, 0.05, 0xFFFFFFFF, false);
    const uint32_t white = 0xFFFFFFFF;
    // Red mothership with its claw down, blue one firing a ring, drones and pellets between.
    Put(s, 4353, 100, 120, 0, 0xFF7F7FFF, false);
    Put(s, 4352, 100, 88, 0, white, false);
    for (int o = 120; o < 230; o += 8)
        Put(s, 898, 100, o, o * 0.01, white, true);
    Put(s, 4358, 100, 232, 0, white, false);
    Put(s, 4353, 100, 330, 0, 0x7F7FFFFF, false);
    Put(s, 4352, 100, 294, 0, white, false);
    // Sixteen directions with three bullets each, at radii 26, 52 and 78. The same fraction a
    // serves as position angle and as turn, so each bullet faces outward the way its picture faces
    // right.
    for (int i = 0; i < 16; ++i) {
        const double a = i / 16.0;
        for (int j = 1; j <= 3; ++j)
            Put(s, 2600, 100 + std::cos(a * 2 * kPi) * 26 * j, 346 + std::sin(a * 2 * kPi) * 26 * j,
                a, white, true);
    }
    Put(s, 4352, 34, 420, 0.1, white, false);
    Put(s, 4352, 170, 450, 0.3, white, false);
    Put(s, 4354, 80, 480, 0.2, 0x007FFFFF, true);
    Put(s, 4354, 122, 500, 0.5, 0x00FF7FFF, true);
    for (int i = 0; i < 3; ++i)
        Put(s, 2596, 60 + 40 * i, 400 + 6 * i, i * 0.1, white, true);
    Put(s, 4357, 150, 560, 0, white, false);
    // A burst where a drone just died.
    for (int i = 0; i < 8; ++i)
        Put(s, 904 + i, 30 + 9 * std::cos(i * 0.8) * i / 2, 500 + 9 * std::sin(i * 0.8) * i / 2, 0,
            white, true);
    // The gunner with guns and glow, its shots, and the beamer firing.
    const int gx = 60, gy = 600;
    Put(s, 2054, gx, gy, 0.1, white, true);
    Put(s, 2049, gx, gy, 0, white, false);
    // Three quarters of a turn brings what points right on the sheet to point up.
    Put(s, 2052, gx - 16, gy + 15, 0.75, white, false, true);
    Put(s, 2053, gx + 15, gy + 15, 0.75, white, false, true);
    for (int k = 0; k < 4; ++k) {
        Put(s, 2560, gx - 6, gy - 40 - 31 * k, 0.75, 0xFFFFFF80, true);
        Put(s, 2560, gx + 6, gy - 40 - 31 * k, 0.75, 0xFFFFFF80, true);
    }
    for (int k = 0; k < 12; ++k)
        Put(s, 2562, 150, 664 - 25 * k, k * 0.37, white, true);
    Put(s, 2058, 150, 680, 0, white, false);
    // Reload display of a destroyed beamer, text and bars.
    Put(s, 5, 30, 680, 0.1, white, false);
    // 531 is the glyph for '3' (480 + 51), the count drawn over the marker.
    Put(s, 531, 30, 680, 0, 0xFF7F7FFF, false);
    Text(s, 4, 644, "BEAMER RELOAD", white);
    // A bar is a frame box with a fill box one pixel inside it; 90 of the 180 inner pixels are
    // filled, so this one is half full.
    Box(s, 4, 660, 186, 664, white);
    Box(s, 5, 661, 95, 663, 0xFF0000FF);
    Text(s, 50, 250, "VAGUE", 0xFFFF7FFF);
    Text(s, 112, 250, "DEUX", 0xFFFF7FFF);
    Box(s, 19, 700, 181, 706, 0x000000FF);
    Box(s, 20, 701, 140, 705, 0x7F7FFFFF);
    Text(s, 16, 0, "12", white);
    Text(s, 60, 0, ":34", white);
    Text(s, 88, 0, ":56", white);
    Text(s, 145, 706, " 60", 0xFFFF7FFF);
    Put(s, 1, 176, 705, 0, 0xFFFF7FFF, false, false, false);
    cairo_restore(cr);
}

// Every text the game shows, in the bitmap font at 1x over the backdrop, in its colours.
void DrawTextScene(cairo_t* cr, const Image& sheet, int ox, int oy) {
    Scene s = OpenScreen(cr, sheet, ox, oy, 0);
    int y = 8;
    auto line = [&](const char* t) {
        // The colour comes from y, not from a line count: 8, 25, 42 and 59 alternate, but 127 and
        // 144 both come out white.
        Text(s, 8, y, t, y % 32 < 16 ? 0xFFFF7FFF : 0xFFFFFFFF);
        // Forty-two lines can start within the 720 pixels; the screen's clip drops later ones.
        y += 17;
    };
    // Null and empty entries are skipped and take up no line.
    for (const char* t : gfx::kUiTextTable)
        if (t != nullptr && *t != '\0') line(t);
    line("0123456789 +-:");
    cairo_restore(cr);
}

// The title menu as the game lays it out.
void DrawTitleScene(cairo_t* cr, const Image& sheet, int ox, int oy) {
    Scene s = OpenScreen(cr, sheet, ox, oy, -40);
    Put(s, 6145, 100, 720, 0.2, 0xFFFFFFFF, false);
    Put(s, 4, 100, 240, 0, 0xFFFFFFFF, false);
    // The highlight goes in before the text so that it lies behind START.
    Box(s, 0, 324, 200, 332, 0x408080C0);
    Text(s, 16, 320, "START", 0xFFFF7FFF);
    Text(s, 16, 336, "CONFIG", 0x80808080);
    Text(s, 16, 352, "QUIT", 0x80808080);
    cairo_restore(cr);
}

}  // namespace

Image MakeContactSheet(const Image& sheet) {
    std::vector<Tile> cuts, glyphs, chains;
    for (const Cut* c = CutTable(); c->image >= 0; ++c) {
        if (c->image >= 896 && c->image < 920) continue;  // shown as chains below
        const int inset = c->whole ? 0 : 1;
        char buf[64];
        // Small cuts get just their number, so labels do not run into each other.
        if (c->w <= 16)
            std::snprintf(buf, sizeof buf, "%d", c->image);
        else
            std::snprintf(buf, sizeof buf, "%d %s", c->image, c->name);
        // The tile's label copies buf, so reusing the buffer on the next cut is fine.
        cuts.push_back({buf, c->x + inset, c->y + inset, c->w - 2 * inset, c->h - 2 * inset});
    }
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 16; ++col) {
            // The sheet's eight glyph rows are not numbered in one run: rows 0-3 are 512-575, then
            // rows 4-7 jump to 640-703.
            const int image = row < 4 ? 512 + 16 * row + col : 640 + 16 * (row - 4) + col;
            glyphs.push_back({std::to_string(image), 16 * col + 1, 16 * row + 1, 14, 14});
        }
    }
    // Corners of the animation frames, four to a row. Chain 1, frame 5 is image 909, taken from
    // (37, 453) once the one-pixel border is skipped.
    const int xs[4] = {4, 36, 68, 100};
    const int rows[3][2] = {{324, 356}, {420, 452}, {260, 292}};
    for (int chain = 0; chain < 3; ++chain)
        for (int f = 0; f < 8; ++f)
            chains.push_back({std::to_string(896 + 8 * chain + f), xs[f % 4] + 1,
                              rows[chain][f / 4] + 1, 22, 22});

    cairo_surface_t* src = SheetSurface(sheet);
    // The canvas height depends on these, so they run before it is created. Their scale must match
    // the drawing calls below.
    const int h1 = Layout(nullptr, src, cuts, 30, 2);
    const int h2 = Layout(nullptr, src, glyphs, 0, 2);
    const int h3 = Layout(nullptr, src, chains, 0, 2);
    // Each 30 is the strip that holds a caption above the group after it.
    const int sceneTop = 30 + h1 + 30 + h2 + 30 + h3 + 30;
    // The double-size screen is the tallest, at 1440.
    const int height = sceneTop + 720 * 2 + kPad;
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
    Label(cr, kPad, sceneTop - 10, "mock playfields at 1x and 2x (stand-in renderer)");
    // The screens sit side by side: title from x = 10, play from 220, double-size play from 440
    // and text from 860, the last ending at 1060.
    DrawTitleScene(cr, sheet, kPad, sceneTop);
    DrawPlayScene(cr, sheet, kPad + 210, sceneTop);
    DrawTextScene(cr, sheet, kPad + 850, sceneTop);
    cairo_save(cr);
    cairo_translate(cr, kPad + 430, sceneTop);
    // Scales the scene's own offset and clip too, so the same code fills 400 x 1440.
    cairo_scale(cr, 2, 2);
    DrawPlayScene(cr, sheet, 0, 0);
    cairo_restore(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(src);
    // Reads the finished pixels, so it has to come before the surface is destroyed.
    Image out = FromSurface(s);
    cairo_surface_destroy(s);
    return out;
}

}  // namespace assetgen
