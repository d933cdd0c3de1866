/*
 * Paints small vector pictures with cairo: ships, bullets, sparks, a text label and a plain white
 * block, each at a position the caller gives on a shared context. Apart from the label and the
 * block, a drawing function opens with Begin, which clips and moves the origin to the middle of
 * the cut, and closes with End, which undoes this. In between, shapes are laid back to front, so
 * the order of the steps decides what hides what. FillStroke and MirrorPath supply the common
 * outlined look, and frame or index arguments only vary numbers and colours within a drawing.
 */
#include "sprites.h"

#include <cmath>

#include "draw.h"

namespace assetgen {

namespace {

// Starts drawing into a cut: clipped to the cut without its border, origin at its centre.
void Begin(cairo_t* cr, int x, int y, int w, int h) {
    // Must be paired with End. Line width, caps, joins, dashes and colour set by a sprite are
    // undone together with the clip and origin.
    cairo_save(cr);
    // The one-pixel inset sets the room a sprite has. A 32 x 48 cut leaves local x from -15 to 15
    // and y from -23 to 23, and anything beyond is cut off.
    cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
    cairo_clip(cr);
    cairo_translate(cr, x + w / 2.0, y + h / 2.0);
}
// Brings back the context as it was before Begin, so a return between the two would leave the clip
// and the shifted origin in force for the next sprite.
void End(cairo_t* cr) {
    cairo_restore(cr);
}

// Used by FillStroke at 0.9 opacity; DrawClaw repeats the same numbers for its fingers, so a
// change of ink has to be made there too.
const Rgb kInk{0.03, 0.04, 0.12};  // outline colour: reads against both space and planet

// Needs the current path to be complete, and uses it up. The caller still owns the pattern and
// destroys it afterwards, since cairo holds its own reference while the pattern is the source.
void FillStroke(cairo_t* cr, cairo_pattern_t* fill, double line) {
    cairo_set_source(cr, fill);
    // Preserving the path lets the stroke below follow the same shape. The stroke is centred on
    // the edge, so half of the line width lies outside the polygon and must also fit in the cut.
    cairo_fill_preserve(cr);
    SetRgb(cr, kInk, 0.9);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Symmetric polygon from the right half's points (x >= 0), mirrored to the left.
void MirrorPath(cairo_t* cr, const double (*pts)[2], int n) {
    // Starts a new subpath at the first right-hand point. The list runs from top to bottom and
    // needs at least one point.
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (int i = 1; i < n; ++i)
        cairo_line_to(cr, pts[i][0], pts[i][1]);
    // Walks back from the bottom to the top with x negated, so the outline stays one closed loop.
    // A point on the axis, such as {0, -22}, comes out twice at the same place; one off the axis,
    // such as {3, -6}, gives a flat edge from -3 to 3.
    for (int i = n - 1; i >= 0; --i)
        cairo_line_to(cr, -pts[i][0], pts[i][1]);
    cairo_close_path(cr);
}

}  // namespace

// The frame indexes a four-entry table, so it must be 0 to 3. Only the flame, its glow and the
// wingtip lights depend on it; the hull is the same in all four.
void DrawGunner(cairo_t* cr, int x, int y, int frame) {
    Begin(cr, x, y, 32, 48);
    // Engine flame first, under the hull; it flickers over the four frames.
    const double flame[4] = {6.5, 4.5, 7.5, 5.0};
    const double fl = flame[frame];
    for (int side = -1; side <= 1; side += 2) {
        // The gradient ends at 16 + fl, exactly where the flame's tip lies, so the flame has faded
        // to nothing at its point whatever its length.
        cairo_pattern_t* f = cairo_pattern_create_linear(0, 14, 0, 16 + fl);
        cairo_pattern_add_color_stop_rgba(f, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(f, 0.35, 0.45, 0.85, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(f, 1, 0.2, 0.3, 1, 0);
        cairo_set_source(cr, f);
        const double cx = side * 3.5;
        cairo_move_to(cr, cx - 2.2, 15);
        cairo_curve_to(cr, cx - 2, 17 + fl * 0.5, cx - 0.5, 16 + fl, cx, 16 + fl);
        cairo_curve_to(cr, cx + 0.5, 16 + fl, cx + 2, 17 + fl * 0.5, cx + 2.2, 15);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(f);
    }
    Glow(cr, 0, 17, 6, Rgb{0.4, 0.7, 1}, 0.35 + 0.08 * (frame % 2));

    // Swept wings.
    const double wing[][2] = {{3, -6}, {9, 3}, {14, 10}, {14, 15}, {9, 14}, {4, 12}};
    // The wing reaches x = 14 and half the outline adds 0.5, which stays inside the clip at 15.
    // The fuselage comes later and covers the wing roots.
    MirrorPath(cr, wing, 6);
    cairo_pattern_t* wg =
        LinearGradient(0, -6, 0, 15, Rgb{0.78, 0.82, 0.90}, Rgb{0.36, 0.42, 0.58});
    FillStroke(cr, wg, 1.0);
    cairo_pattern_destroy(wg);
    // Blue wing stripes.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * 6.5, 4);
        cairo_line_to(cr, s * 12.5, 11.5);
        cairo_set_line_width(cr, 1.6);
        SetRgb(cr, Rgb{0.15, 0.55, 1.0});
        cairo_stroke(cr);
    }
    // Fuselage.
    const double body[][2] = {{0, -22}, {2.5, -15}, {5, -4}, {5, 10}, {4, 16}};
    MirrorPath(cr, body, 5);
    // Runs across the hull rather than down it, to look round. The white stop at 0.4 falls at x =
    // -1, so the highlight sits a little left of the middle.
    cairo_pattern_t* bg = cairo_pattern_create_linear(-5, 0, 5, 0);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.55, 0.60, 0.72);
    cairo_pattern_add_color_stop_rgb(bg, 0.4, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.50, 0.55, 0.68);
    FillStroke(cr, bg, 1.0);
    cairo_pattern_destroy(bg);
    // Engine nozzles.
    for (int s = -1; s <= 1; s += 2) {
        RoundedRect(cr, s * 3.5 - 2, 12, 4, 4, 1);
        SetRgb(cr, Rgb{0.25, 0.28, 0.38});
        cairo_fill(cr);
    }
    // Canopy.
    cairo_save(cr);
    cairo_translate(cr, 0, -8);
    // Turns the unit circle below into an ellipse with radii 2.4 and 5.5.
    cairo_scale(cr, 2.4, 5.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring drops the scale but keeps the path, which is not part of cairo's saved state. The
    // gradient that follows can therefore be given in ordinary sprite units.
    cairo_restore(cr);
    cairo_pattern_t* cg = cairo_pattern_create_radial(-0.8, -10, 0.5, 0, -8, 5.5);
    cairo_pattern_add_color_stop_rgb(cg, 0, 0.85, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(cg, 0.5, 0.1, 0.7, 0.95);
    cairo_pattern_add_color_stop_rgb(cg, 1, 0.02, 0.2, 0.45);
    cairo_set_source(cr, cg);
    cairo_fill(cr);
    cairo_pattern_destroy(cg);
    // Wingtip lights, alternating.
    const bool on = frame < 2;
    // Frames 0 and 1 light the red lamp on the left, frames 2 and 3 the green one on the right;
    // the other lamp stays at 0.35 instead of going out.
    Glow(cr, -13, 13, 3.2, Rgb{1, 0.25, 0.3}, on ? 1.0 : 0.35);
    Glow(cr, 13, 13, 3.2, Rgb{0.3, 1, 0.5}, on ? 0.35 : 1.0);
    End(cr);
}

// Both pods have the same shape; the left flag only picks a slightly lighter top shade.
void DrawGun(cairo_t* cr, int x, int y, bool left) {
    Begin(cr, x, y, 32, 16);
    // Barrel along +x; the game turns the pod to point forward while it fires.
    RoundedRect(cr, 4, -1.8, 10, 3.6, 1.2);
    cairo_pattern_t* b = LinearGradient(0, -2, 0, 2, Rgb{0.85, 0.88, 0.95}, Rgb{0.35, 0.38, 0.5});
    FillStroke(cr, b, 0.8);
    cairo_pattern_destroy(b);
    // The pod spans x from -13 to 6 and is drawn after the barrel, which starts at 4, so it hides
    // the barrel's rear end.
    RoundedRect(cr, -13, -5, 19, 10, 4.5);
    cairo_pattern_t* p = LinearGradient(
        0, -5, 0, 5, left ? Rgb{0.80, 0.85, 0.95} : Rgb{0.72, 0.78, 0.9}, Rgb{0.28, 0.32, 0.46});
    FillStroke(cr, p, 1.0);
    cairo_pattern_destroy(p);
    cairo_move_to(cr, -9, 0);
    cairo_line_to(cr, 3, 0);
    cairo_set_line_width(cr, 1.8);
    SetRgb(cr, Rgb{0.15, 0.55, 1.0});
    cairo_stroke(cr);
    Glow(cr, 13.5, 0, 3, Rgb{0.5, 0.9, 1}, 0.9);
    End(cr);
}

// Two nested glows, wide blue under small pale, then six rays a sixth of a turn apart. The radius
// of 30 stays within the clip, which lies 31 from the centre.
void DrawGunnerGlow(cairo_t* cr, int x, int y) {
    Begin(cr, x, y, 64, 64);
    Glow(cr, 0, 0, 30, Rgb{0.25, 0.55, 1.0}, 0.55);
    Glow(cr, 0, 0, 16, Rgb{0.5, 0.8, 1.0}, 0.5);
    // Faint rays make its slow turn visible.
    for (int i = 0; i < 6; ++i)
        Flare(cr, 0, 0, 29, 2.5, 1, 2 * kPi * i / 6, Rgb{0.5, 0.8, 1}, 0.35);
    End(cr);
}

// The frame shifts the coils by two units a step, while thrusters, column, muzzle and dome lamp
// switch between two strengths on even and odd frames. The dome comes near the end because it has
// to cover the feet of the rails.
void DrawBeamer(cairo_t* cr, int x, int y, int frame) {
    Begin(cr, x, y, 32, 48);
    // A hover sled riding the planet's rim, with a twin-rail emitter pointing up; energy climbs
    // between the rails over the four frames.
    const Rgb steelTop{0.70, 0.75, 0.88}, steelLow{0.22, 0.25, 0.38}, gold{1.0, 0.78, 0.28};
    const Rgb energy{1.0, 0.45, 0.95};
    // Thrusters under the sled.
    // Sled hull with side fins.
    const double hull[][2] = {{5, 6}, {12, 9}, {15, 15}, {13, 20}, {4, 21}};
    MirrorPath(cr, hull, 5);
    cairo_pattern_t* hg = LinearGradient(0, 6, 0, 21, steelTop, steelLow);
    FillStroke(cr, hg, 1.0);
    cairo_pattern_destroy(hg);
    // Thrusters glowing under the sled.
    for (int s = -1; s <= 1; s += 2)
        Glow(cr, s * 8, 21.5, 3 + 0.5 * (frame % 2), Rgb{0.4, 0.9, 1}, 1.0);
    cairo_move_to(cr, -13, 15.5);
    cairo_line_to(cr, 13, 15.5);
    cairo_set_line_width(cr, 1.2);
    SetRgb(cr, gold);
    cairo_stroke(cr);
    // Energy column between the rails.
    const double pulse = 0.75 + 0.25 * ((frame % 2) ? 1 : 0);
    cairo_save(cr);
    // The column is 4 wide and the rails' inner edges are at 2.8 on either side, so it stays
    // between them.
    cairo_rectangle(cr, -2, -18, 4, 21);
    cairo_clip(cr);
    cairo_pattern_t* eg = LinearGradient(0, -18, 0, 3, Rgb{1, 0.9, 1}, energy);
    cairo_set_source(cr, eg);
    // Painting fills the whole clip area, so the rectangle above is what gives the column its
    // shape. Strength is 0.75 on even frames and 1.0 on odd ones.
    cairo_paint_with_alpha(cr, pulse);
    cairo_pattern_destroy(eg);
    // Lifts the narrow clip again; without this the rails and the rest of the sled would be cut to
    // the column.
    cairo_restore(cr);
    // Rails.
    for (int s = -1; s <= 1; s += 2) {
        RoundedRect(cr, s * 4.5 - 1.7, -19, 3.4, 23, 1.2);
        cairo_pattern_t* rg =
            LinearGradient(s * 4.5 - 1.7, 0, s * 4.5 + 1.7, 0, gold, Rgb{0.55, 0.35, 0.1});
        FillStroke(cr, rg, 0.9);
        cairo_pattern_destroy(rg);
    }
    // Coils climbing the rails.
    for (int i = 0; i < 3; ++i) {
        // Coils sit 7 apart on a 21-unit climb. Frame 0 gives phases 0, 7 and 14, frame 3 gives 6,
        // 13 and 20. When frame 0 follows frame 3, the coil at 6 is replaced by one at 7, so the
        // climb seems to go on while a new coil enters at the bottom.
        const int phase = (i * 7 + frame * 2) % 21;
        const double cy = 1 - phase;
        cairo_rectangle(cr, -6.5, cy - 0.8, 13, 1.6);
        // Coils dim as they rise: phase 0 has full strength, phase 14 has 0.55 + 0.45 / 3 = 0.70.
        SetRgb(cr, energy, 0.55 + 0.45 * (1 - phase / 21.0));
        cairo_fill(cr);
    }
    Glow(cr, 0, -18, 5 + (frame % 2), energy, 1.0);
    Glow(cr, 0, -18, 2.5, Rgb{1, 1, 1}, 1.0);
    // Turret dome at the rails' foot.
    cairo_arc(cr, 0, 6, 7.5, kPi, 2 * kPi);
    // With y pointing down, the arc from kPi to 2 * kPi passes over the top, from (-7.5, 6)
    // through (0, -1.5) to (7.5, 6). These lines add a straight skirt 3 units deep below it.
    cairo_line_to(cr, 7.5, 9);
    cairo_line_to(cr, -7.5, 9);
    cairo_close_path(cr);
    cairo_pattern_t* dg = cairo_pattern_create_radial(-2.5, 1.5, 0.5, 0, 5, 8.5);
    cairo_pattern_add_color_stop_rgb(dg, 0, 0.95, 0.97, 1.0);
    cairo_pattern_add_color_stop_rgb(dg, 0.6, steelTop.r * 0.8, steelTop.g * 0.8,
                                     steelTop.b * 0.85);
    cairo_pattern_add_color_stop_rgb(dg, 1, steelLow.r, steelLow.g, steelLow.b);
    FillStroke(cr, dg, 1.0);
    cairo_pattern_destroy(dg);
    Glow(cr, 0, 4.5, 2.2, energy, frame % 2 ? 1.0 : 0.6);
    End(cr);
}

void DrawReloadMarker(cairo_t* cr, int x, int y) {
    Begin(cr, x, y, 48, 48);
    Glow(cr, 0, 0, 22, Rgb{1, 0.3, 0.2}, 0.25);
    // Round caps lengthen each ring segment by half its line width at both ends, which the gaps
    // below have to allow for.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        // Each segment gives up 0.12 radians at either end. At radius 18 that leaves a gap of
        // about 4.3 units, of which the caps of a thick and a thin neighbour take 1.75 + 1.0.
        const double a0 = 2 * kPi * i / 8 + 0.12, a1 = 2 * kPi * (i + 1) / 8 - 0.12;
        // An arc is joined by a line to any current point, so the path has to be empty before each
        // segment.
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 18, a0, a1);
        cairo_set_line_width(cr, i % 2 ? 2.0 : 3.5);
        SetRgb(cr, Rgb{1.0, i % 2 ? 0.55 : 0.85, i % 2 ? 0.45 : 0.75});
        cairo_stroke(cr);
    }
    // Three inward pointers; the countdown digit sits in the middle.
    for (int i = 0; i < 3; ++i) {
        const double a = 2 * kPi * i / 3 - kPi / 2;
        // (c, s) points outwards and (-s, c) across it. For i = 0 the angle is straight up, which
        // puts the tip at (0, -12) and the base corners at (4, -21) and (-4, -21).
        const double c = std::cos(a), s = std::sin(a);
        cairo_move_to(cr, c * 12, s * 12);
        cairo_line_to(cr, c * 21 - s * 4, s * 21 + c * 4);
        cairo_line_to(cr, c * 21 + s * 4, s * 21 - c * 4);
        cairo_close_path(cr);
        SetRgb(cr, Rgb{1, 0.95, 0.9});
        cairo_fill_preserve(cr);
        SetRgb(cr, Rgb{0.6, 0.05, 0.05}, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    End(cr);
}

void DrawMothershipTop(cairo_t* cr, int x, int y) {
    Begin(cr, x, y, 48, 56);
    // Three spiked vanes: as a drone it spins on them, atop a mothership they are its crown.
    for (int i = 0; i < 3; ++i) {
        // The quarter turn sends the first vane straight down. The vanes are 25 long: downwards
        // the clip allows 27, but sideways only 23, and the other two reach just 25 * 0.87 = 21.7
        // to the sides.
        const double a = 2 * kPi * i / 3 + kPi / 2;
        cairo_save(cr);
        // Each vane is described once, along +x; path, gradient and seam all turn with the axes
        // until the restore at the end of the loop.
        cairo_rotate(cr, a);
        cairo_move_to(cr, 8, -6);
        cairo_curve_to(cr, 16, -7, 20, -3, 25, 0);
        cairo_curve_to(cr, 20, 3, 16, 7, 8, 6);
        cairo_close_path(cr);
        cairo_pattern_t* v =
            LinearGradient(8, 0, 25, 0, Rgb{0.55, 0.45, 0.70}, Rgb{0.95, 0.85, 1.0});
        FillStroke(cr, v, 1.0);
        cairo_pattern_destroy(v);
        cairo_move_to(cr, 11, 0);
        cairo_line_to(cr, 21, 0);
        SetRgb(cr, Rgb{1, 0.3, 0.5}, 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Armoured sphere with a glowing eye.
    cairo_arc(cr, 0, 0, 13, 0, 2 * kPi);
    // The inner circle is moved up and to the left, which places the highlight there. This sphere
    // of radius 13 also covers the vane roots, which begin at x = 8.
    cairo_pattern_t* s = cairo_pattern_create_radial(-4, -5, 1, 0, 0, 13);
    cairo_pattern_add_color_stop_rgb(s, 0, 0.85, 0.80, 0.95);
    cairo_pattern_add_color_stop_rgb(s, 0.5, 0.42, 0.36, 0.55);
    cairo_pattern_add_color_stop_rgb(s, 1, 0.16, 0.12, 0.25);
    FillStroke(cr, s, 1.2);
    cairo_pattern_destroy(s);
    // A dark disc under the glows, so that the eye stands out from the sphere's shading.
    cairo_arc(cr, 0, 0, 6.5, 0, 2 * kPi);
    SetRgb(cr, Rgb{0.1, 0.02, 0.06});
    cairo_fill(cr);
    Glow(cr, 0, 0, 7, Rgb{1, 0.15, 0.35}, 1.0);
    Glow(cr, 0, 0, 2.8, Rgb{1, 0.9, 0.9}, 1.0);
    End(cr);
}

void DrawMothershipBody(cairo_t* cr, int x, int y) {
    Begin(cr, x, y, 96, 64);
    // Kept light and neutral: the game tints it red, green or blue per mothership. A wide
    // carrier with two prongs reaching down at the planet and a launch bay between them.
    const double hull[][2] = {{0, -19}, {16, -19}, {28, -14}, {46, -7}, {46, 3}, {38, 8},
                              {33, 28}, {26, 14},  {14, 21},  {6, 25},  {0, 25}};
    // The widest point is 46, and half the 1.4 outline takes it to 46.7, just inside the clip at
    // 47. Widening the hull needs a wider cut.
    MirrorPath(cr, hull, 11);
    cairo_pattern_t* hg = cairo_pattern_create_linear(0, -19, 0, 28);
    cairo_pattern_add_color_stop_rgb(hg, 0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(hg, 0.4, 0.84, 0.84, 0.88);
    cairo_pattern_add_color_stop_rgb(hg, 1, 0.42, 0.42, 0.48);
    FillStroke(cr, hg, 1.4);
    cairo_pattern_destroy(hg);
    // Darker armour band across the middle, and panel seams.
    cairo_save(cr);
    // FillStroke used up the first path, so the hull is built again, this time as a clip. Band and
    // seams can then be drawn roughly, past the hull's edges, and still end at its shape.
    MirrorPath(cr, hull, 11);
    cairo_clip(cr);
    cairo_rectangle(cr, -47, -4, 94, 9);
    SetRgb(cr, Rgb{0.55, 0.55, 0.62});
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.0);
    SetRgb(cr, Rgb{0.32, 0.32, 0.4}, 0.9);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * 16, -19);
        cairo_line_to(cr, s * 14, 22);
        cairo_move_to(cr, s * 30, -14);
        cairo_line_to(cr, s * 30, 20);
    }
    // Strokes the four seams collected in the loop in one go.
    cairo_stroke(cr);
    cairo_restore(cr);
    // A row of lit windows in the band.
    for (int i = -2; i <= 2; ++i) {
        // Window centres fall at -16, -8, 0, 8 and 16; each is 5 wide, leaving 3 between
        // neighbours, and lies within the band from y = -4 to 5.
        RoundedRect(cr, i * 8 - 2.5, -1.5, 5, 3, 1);
        SetRgb(cr, Rgb{1, 1, 1});
        cairo_fill(cr);
        Glow(cr, i * 8, 0, 4, Rgb{1, 1, 1}, 0.35);
    }
    // Engines on the wing tips.
    for (int s = -1; s <= 1; s += 2) {
        RoundedRect(cr, s * 40 - 4, -10, 8, 14, 3.5);
        cairo_pattern_t* pg =
            LinearGradient(0, -10, 0, 4, Rgb{0.95, 0.95, 0.98}, Rgb{0.45, 0.45, 0.52});
        FillStroke(cr, pg, 1.2);
        cairo_pattern_destroy(pg);
        Glow(cr, s * 40, -3, 4.5, Rgb{1, 1, 1}, 0.9);
        // Prong tips glow where they point at the planet.
        Glow(cr, s * 32.5, 25, 3, Rgb{1, 1, 1}, 0.9);
    }
    // Launch bay.
    cairo_save(cr);
    cairo_translate(cr, 0, 15);
    // The same ellipse method as the gunner's canopy: scale for the path only, restore, then fill.
    cairo_scale(cr, 9, 4.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetRgb(cr, Rgb{0.12, 0.12, 0.18});
    cairo_fill(cr);
    Glow(cr, 0, 15, 7, Rgb{1, 1, 1}, 0.6);
    // Socket under the crown.
    cairo_save(cr);
    cairo_translate(cr, 0, -13);
    cairo_scale(cr, 12, 5.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    // Dark above and light below, the reverse of the hull's shading, so the ellipse looks sunk in
    // rather than raised.
    cairo_pattern_t* sg =
        LinearGradient(0, -18, 0, -8, Rgb{0.45, 0.45, 0.52}, Rgb{0.75, 0.75, 0.8});
    cairo_set_source(cr, sg);
    cairo_fill(cr);
    cairo_pattern_destroy(sg);
    End(cr);
}

void DrawBomb(cairo_t* cr, int x, int y) {
    Begin(cr, x, y, 64, 64);
    Glow(cr, 0, 0, 31, Rgb{1, 0.2, 0.1}, 0.45);
    for (int i = 0; i < 8; ++i) {
        // The extra kPi / 8 turns the spikes by 22.5 degrees, so that none points straight along
        // an axis.
        const double a = 2 * kPi * i / 8 + kPi / 8;
        const double c = std::cos(a), s = std::sin(a);
        // Base corners lie 4 to either side of the spike's line at radius 16. The sphere has
        // radius 19 and is drawn afterwards, so only the outer part of each spike shows.
        cairo_move_to(cr, c * 16 - s * 4, s * 16 + c * 4);
        cairo_line_to(cr, c * 28, s * 28);
        cairo_line_to(cr, c * 16 + s * 4, s * 16 - c * 4);
        cairo_close_path(cr);
        cairo_pattern_t* sp = LinearGradient(c * 16, s * 16, c * 28, s * 28, Rgb{0.4, 0.35, 0.4},
                                             Rgb{0.9, 0.85, 0.9});
        FillStroke(cr, sp, 1.0);
        cairo_pattern_destroy(sp);
    }
    cairo_arc(cr, 0, 0, 19, 0, 2 * kPi);
    cairo_pattern_t* s = cairo_pattern_create_radial(-6, -7, 2, 0, 0, 19);
    cairo_pattern_add_color_stop_rgb(s, 0, 0.75, 0.45, 0.5);
    cairo_pattern_add_color_stop_rgb(s, 0.5, 0.35, 0.08, 0.12);
    cairo_pattern_add_color_stop_rgb(s, 1, 0.12, 0.02, 0.04);
    FillStroke(cr, s, 1.4);
    cairo_pattern_destroy(s);
    // Warning band and core.
    cairo_arc(cr, 0, 0, 12, 0, 2 * kPi);
    cairo_set_line_width(cr, 2.5);
    static const double kDash[2] = {4.0, 3.0};
    // Dashes of 4 with gaps of 3 break the band into warning marks.
    cairo_set_dash(cr, kDash, 2, 0);
    SetRgb(cr, Rgb{1, 0.8, 0.15});
    cairo_stroke(cr);
    // Dashing is context state and would carry over to any further stroke before End, so it is
    // switched off as soon as the band is done.
    cairo_set_dash(cr, nullptr, 0, 0);
    Glow(cr, 0, 0, 9, Rgb{1, 0.35, 0.1}, 1.0);
    Glow(cr, 0, 0, 4, Rgb{1, 1, 0.7}, 1.0);
    End(cr);
}

// The open flag moves the knuckles and tips and picks the lamp colour. The hub is drawn after both
// fingers to hide where they start, at y = -9 inside it.
void DrawClaw(cairo_t* cr, int x, int y, bool open) {
    Begin(cr, x, y, 48, 32);
    // A grabber hanging from the mothership's chain: a hub and two jointed fingers that spread
    // wide while it drops and close round the planet once it holds it.
    const double knuckleX = open ? 14 : 11, knuckleY = open ? -3 : -1;
    // Tips are 19 from the middle when open and 3.5 when closed, which nearly brings the two
    // fingers together.
    const double tipX = open ? 19 : 3.5, tipY = open ? 12 : 13;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int s = -1; s <= 1; s += 2) {
        // Upper arm and forearm as one jointed stroke: outline first, then metal.
        cairo_move_to(cr, s * 4, -9);
        cairo_line_to(cr, s * knuckleX, knuckleY);
        // The second control point shapes the forearm. Closed, the right one runs from (11, -1) by
        // (12, 6) and (8.5, 10) to (3.5, 13), bowing outwards before it hooks in; open, it runs by
        // (15, 4) and (20, 9) to (19, 12).
        cairo_curve_to(cr, s * (knuckleX + 1), knuckleY + 7, s * (tipX + (open ? 1 : 5)), tipY - 3,
                       s * tipX, tipY);
        SetRgb(cr, Rgb{0.03, 0.04, 0.12}, 0.95);
        cairo_set_line_width(cr, 6);
        // The path is kept for the metal stroke on top. Widths 6 and 3.8 leave 1.1 units of ink
        // showing on each side.
        cairo_stroke_preserve(cr);
        cairo_pattern_t* g =
            LinearGradient(0, -9, 0, 14, Rgb{0.95, 0.95, 1.0}, Rgb{0.45, 0.45, 0.58});
        cairo_set_source(cr, g);
        cairo_set_line_width(cr, 3.8);
        cairo_stroke(cr);
        cairo_pattern_destroy(g);
        // Knuckle joint and a glowing talon tip.
        cairo_arc(cr, s * knuckleX, knuckleY, 2.6, 0, 2 * kPi);
        SetRgb(cr, Rgb{0.3, 0.3, 0.4});
        cairo_fill_preserve(cr);
        SetRgb(cr, Rgb{0.03, 0.04, 0.12}, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        Glow(cr, s * tipX, tipY, 2.6, Rgb{1, 0.3, 0.25}, 1.0);
    }
    // Hub.
    RoundedRect(cr, -8, -14, 16, 9, 3);
    cairo_pattern_t* h = LinearGradient(0, -14, 0, -5, Rgb{0.95, 0.95, 1.0}, Rgb{0.4, 0.4, 0.52});
    FillStroke(cr, h, 1.0);
    cairo_pattern_destroy(h);
    // Amber while open, red once closed.
    Glow(cr, 0, -9.5, 3, open ? Rgb{1, 0.8, 0.2} : Rgb{1, 0.25, 0.2}, 1.0);
    End(cr);
}

void DrawGunnerShot(cairo_t* cr, int x, int y) {
    Begin(cr, x, y, 32, 16);
    // Points along +x; the game turns it to its heading and draws it half transparent and
    // additive, so it is drawn at full strength: a hot white needle in a cyan sheath.
    cairo_save(cr);
    cairo_scale(cr, 14.5, 4.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    // Clear at the tail and opaque at the nose, so the shot fades out behind itself once it is
    // turned to its heading.
    cairo_pattern_t* g = cairo_pattern_create_linear(-14.5, 0, 14.5, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.5, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.2, 0.8, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.5, 1, 1, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_translate(cr, 2, 0);
    cairo_scale(cr, 12, 1.8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    // Covers the needle's own span, from 2 - 12 = -10 to 2 + 12 = 14. Full white is reached at
    // 0.6, which is x = 4.4, and holds up to the nose.
    cairo_pattern_t* c = cairo_pattern_create_linear(-10, 0, 14, 0);
    cairo_pattern_add_color_stop_rgba(c, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(c, 0.6, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(c, 1, 1, 1, 1, 1);
    cairo_set_source(cr, c);
    cairo_fill(cr);
    cairo_pattern_destroy(c);
    Glow(cr, 11, 0, 4, Rgb{0.8, 1, 1}, 1.0);
    End(cr);
}

void DrawOrb(cairo_t* cr, int x, int y) {
    Begin(cr, x, y, 64, 64);
    // Near-white, so the blue and green pellet tints show true: a bright plasma ball in a soft
    // halo, with faint swirls that show it spinning.
    Glow(cr, 0, 0, 30, Rgb{0.6, 0.85, 1.0}, 0.5);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // Three copies of one arm, a third of a turn apart; the uneven curve is what lets the eye
        // follow the rotation.
        cairo_rotate(cr, 2 * kPi * i / 3);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 10, -2, 17, 4, 21, 13);
        cairo_curve_to(cr, 14, 8, 8, 5, 0, 4);
        cairo_close_path(cr);
        // Reaches zero at radius 23, before the arm's tip at (21, 13), about 24.7 from the centre,
        // so the arms dissolve without a hard end.
        cairo_pattern_t* a = cairo_pattern_create_radial(0, 0, 0, 0, 0, 23);
        cairo_pattern_add_color_stop_rgba(a, 0, 1, 1, 1, 0.7);
        cairo_pattern_add_color_stop_rgba(a, 1, 0.6, 0.85, 1, 0.0);
        cairo_set_source(cr, a);
        cairo_fill(cr);
        cairo_pattern_destroy(a);
        cairo_restore(cr);
    }
    Glow(cr, 0, 0, 17, Rgb{0.85, 0.95, 1.0}, 1.0);
    cairo_arc(cr, 0, 0, 8.5, 0, 2 * kPi);
    // Almost solid out to 0.7 of the radius, about 6 units, then down to nothing at 8.5, which
    // gives the core a soft rim.
    cairo_pattern_t* core = cairo_pattern_create_radial(0, 0, 0, 0, 0, 8.5);
    cairo_pattern_add_color_stop_rgba(core, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(core, 0.7, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(core, 1, 0.9, 0.97, 1, 0.0);
    cairo_set_source(cr, core);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
    End(cr);
}

// The index packs two choices: index / 4 is the shape row and index % 4 the colour column. It must
// not be negative, and 40 or more gives the square gem. Shapes have 7 units from the centre to the
// clip.
void DrawBullet(cairo_t* cr, int x, int y, int index) {
    Begin(cr, x, y, 16, 16);
    // Row 5 is shifted by one colour and wraps: index 20 takes entry 1, orange, and index 23 takes
    // (3 + 1) % 4 = 0, pink. In the other rows the column is the entry.
    const Rgb colours[4] = {{1, 0.25, 0.55}, {1, 0.6, 0.15}, {0.45, 0.5, 1}, {0.35, 1, 0.5}};
    // The game fires 2596 (row 5, the aimed fans) and 2600 (row 6, the rings) from column 0;
    // row 5 starts on orange so that the two kinds of volley tell apart.
    const Rgb c = colours[(index % 4 + (index / 4 == 5 ? 1 : 0)) % 4];
    const Rgb white{1, 1, 1};
    switch (index / 4) {
        case 0:  // small orb
            Glow(cr, 0, 0, 6.5, c, 1.0);
            Glow(cr, 0, 0, 2.5, white, 1.0);
            break;
        case 1:  // large orb
            Glow(cr, 0, 0, 7, c, 1.0);
            cairo_arc(cr, 0, 0, 4.5, 0, 2 * kPi);
            SetRgb(cr, c);
            cairo_fill(cr);
            Glow(cr, 0, 0, 3.5, white, 1.0);
            break;
        case 2:  // ring
            Glow(cr, 0, 0, 7, c, 0.6);
            cairo_arc(cr, 0, 0, 4.5, 0, 2 * kPi);
            cairo_set_line_width(cr, 2.2);
            SetRgb(cr, white);
            // One circle stroked twice: white at 2.2, then the colour at 1.0, leaving 0.6 of white
            // on both sides.
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 1.0);
            SetRgb(cr, c);
            cairo_stroke(cr);
            break;
        case 3:  // diamond
            Glow(cr, 0, 0, 7, c, 0.6);
            cairo_move_to(cr, 0, -6);
            cairo_line_to(cr, 4, 0);
            cairo_line_to(cr, 0, 6);
            cairo_line_to(cr, -4, 0);
            cairo_close_path(cr);
            SetRgb(cr, c);
            cairo_fill(cr);
            Glow(cr, 0, 0, 3, white, 1.0);
            break;
        case 4:  // rice grain along +x
            cairo_save(cr);
            cairo_scale(cr, 6.5, 3.2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            SetRgb(cr, c);
            cairo_fill(cr);
            cairo_save(cr);
            cairo_scale(cr, 4.5, 1.5);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            SetRgb(cr, white);
            cairo_fill(cr);
            break;
        case 5:  // star; the fan bullets spin
            Glow(cr, 0, 0, 7, c, 0.7);
            // The loop uses only line_to, and with an empty path its first call acts as a move_to.
            cairo_new_path(cr);
            for (int i = 0; i < 10; ++i) {
                // Ten corners, 36 degrees apart, starting at the top. Even ones lie at 6.5 and odd
                // ones at 2.6, which makes five points with a notch at the bottom.
                const double a = kPi * i / 5 - kPi / 2, r = i % 2 ? 2.6 : 6.5;
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
            }
            cairo_close_path(cr);
            SetRgb(cr, c);
            cairo_fill_preserve(cr);
            SetRgb(cr, white, 0.8);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
            Glow(cr, 0, 0, 2.5, white, 1.0);
            break;
        case 6:  // dart along +x
            Glow(cr, 0, 0, 7, c, 0.6);
            cairo_move_to(cr, 6.5, 0);
            cairo_line_to(cr, -5, -4);
            // Pulls the back edge in towards the nose, which gives the tail its notch and shows
            // the heading.
            cairo_line_to(cr, -2.5, 0);
            cairo_line_to(cr, -5, 4);
            cairo_close_path(cr);
            SetRgb(cr, c);
            cairo_fill_preserve(cr);
            SetRgb(cr, white, 0.9);
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
            break;
        case 7:  // crystal along +x
            Glow(cr, 0, 0, 7, c, 0.5);
            cairo_move_to(cr, 6.5, 0);
            cairo_line_to(cr, 2.5, -3);
            cairo_line_to(cr, -5, -3);
            cairo_line_to(cr, -6.5, 0);
            cairo_line_to(cr, -5, 3);
            cairo_line_to(cr, 2.5, 3);
            cairo_close_path(cr);
            SetRgb(cr, c);
            cairo_fill(cr);
            cairo_move_to(cr, -4.5, 0);
            cairo_line_to(cr, 5, 0);
            SetRgb(cr, white);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
            break;
        case 8:  // twin orbs
            for (int s = -1; s <= 1; s += 2) {
                Glow(cr, s * 3.2, 0, 4.2, c, 1.0);
                Glow(cr, s * 3.2, 0, 1.8, white, 1.0);
            }
            break;
        case 9:  // cross flare
            Flare(cr, 0, 0, 7, 1.8, 4, 0, c, 1.0);
            Flare(cr, 0, 0, 4, 1.2, 4, kPi / 4, white, 0.9);
            Glow(cr, 0, 0, 2.5, white, 1.0);
            break;
        default:  // square gem
            Glow(cr, 0, 0, 7, c, 0.6);
            cairo_save(cr);
            cairo_rotate(cr, kPi / 4);
            RoundedRect(cr, -3.5, -3.5, 7, 7, 1.5);
            // The rotation is only for building the path; the turned square remains current after
            // the restore.
            cairo_restore(cr);
            SetRgb(cr, c);
            cairo_fill_preserve(cr);
            SetRgb(cr, white);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
            break;
    }
    End(cr);
}

// Chain selects the look, with any value other than 0 and 1 giving the ring. The frame runs from 0
// to 7; beyond that 1 - t turns negative and std::pow with a fractional exponent gives NaN.
void DrawSpark(cairo_t* cr, int x, int y, int chain, int frame) {
    Begin(cr, x, y, 24, 24);
    const double t = frame / 7.0;  // 0 = fresh, 1 = last frame before it vanishes
    // Falls from 1 at frame 0 to 0 at frame 7, a little faster than a straight line: frame 3 has t
    // = 0.43 and gives about 0.49.
    const double fade = std::pow(1 - t, 1.3) * 0.9 + 0.1 * (1 - t);
    switch (chain) {
        case 0: {  // white-blue star flare
            Glow(cr, 0, 0, 10.5 - 4 * t, Rgb{0.4, 0.7, 1}, 0.7 * fade);
            Flare(cr, 0, 0, 10.5 - 5 * t, 1.6 - 0.6 * t, 4, t * 0.8, Rgb{0.8, 0.92, 1}, fade);
            Glow(cr, 0, 0, 3.5 - 1.5 * t, Rgb{1, 1, 1}, fade);
            break;
        }
        case 1: {  // ember: hot yellow cooling to red as it swells and dims
            const Rgb hot{1, 0.95 - 0.6 * t, 0.6 - 0.55 * t};
            Glow(cr, 0, 0, 7 + 3.5 * t, Rgb{1, 0.45 - 0.3 * t, 0.1}, 0.9 * fade);
            Glow(cr, 0, 0, 4.5 - 1.5 * t, hot, fade);
            Flare(cr, 0, 0, 9 - 3 * t, 1.2, 6, 0.3 + t, hot, 0.6 * fade);
            break;
        }
        default: {  // plasma ring that widens and thins
            // The radius grows from 3 to 9.5 while the line narrows from 2.8 to 0.8.
            const double r = 3 + 6.5 * t;
            Glow(cr, 0, 0, r + 2, Rgb{0.6, 0.4, 1}, 0.5 * fade);
            cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
            cairo_set_line_width(cr, 2.8 - 2 * t);
            // Squared fade: the ring grows, so its light must thin faster to fade overall.
            SetRgb(cr, Rgb{0.75, 0.9, 1}, fade * fade);
            cairo_stroke(cr);
            Glow(cr, 0, 0, 3 - 2 * t, Rgb{1, 1, 1}, fade);
            break;
        }
    }
    End(cr);
}

// Works in the caller's coordinates without Begin and End, so the one-unit squares stay on whole
// pixels if the context is unscaled. The source colour remains changed afterwards.
void DrawFpsLabel(cairo_t* cr, int x, int y) {
    // Hand-set 5 x 7 capitals, so the label stays crisp at its tiny size.
    static const char* const kLetters[3][7] = {
        {"#####", "#....", "#....", "####.", "#....", "#....", "#...."},
        {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},
        {".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."},
    };
    // Pass 0 lays down the whole dark shadow, one pixel right and down; pass 1 sets the white
    // letters over it.
    for (int pass = 0; pass < 2; ++pass) {
        for (int l = 0; l < 3; ++l) {
            for (int r = 0; r < 7; ++r) {
                for (int c = 0; c < 5; ++c) {
                    if (kLetters[l][r][c] != '#') continue;
                    // Letters advance by 7: five columns and two of space, one of which the shadow
                    // may use. The P's top left pixel is at x + 10, y + 5 and its shadow at x +
                    // 11, y + 6; the label as a whole stays within x + 3 to x + 22 and y + 5 to y
                    // + 12.
                    const int px = x + 3 + l * 7 + c + (pass == 0 ? 1 : 0);
                    const int py = y + 5 + r + (pass == 0 ? 1 : 0);
                    if (pass == 0)
                        SetRgb(cr, Rgb{0.02, 0.03, 0.10}, 0.85);
                    else
                        SetRgb(cr, Rgb{1, 1, 1});
                    cairo_rectangle(cr, px, py, 1, 1);
                    cairo_fill(cr);
                }
            }
        }
    }
}

// Skips Begin because its inset would leave a clear border; the block has to be opaque right up to
// its edges to stretch evenly.
void DrawSolidBlock(cairo_t* cr, int x, int y) {
    // Pure opaque white: filled rectangles stretch it and tint it with their colour.
    cairo_rectangle(cr, x, y, 8, 8);
    SetRgb(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
}

}  // namespace assetgen
