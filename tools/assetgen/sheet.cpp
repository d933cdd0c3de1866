#include "sheet.h"

#include "draw.h"
#include "font.h"
#include "scenery.h"
#include "sprites.h"

namespace assetgen {

Image MakeSheet() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 512);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);

    DrawGlyphCells(cr);
    DrawSolidBlock(cr, 36, 4);
    DrawFpsLabel(cr, 104, 0);
    for (int f = 0; f < 4; ++f)
        DrawGunner(cr, 32 * f, 64, f);
    DrawReloadMarker(cr, 129, 64);
    for (int f = 0; f < 4; ++f)
        DrawBeamer(cr, 32 * f, 112, f);
    DrawGun(cr, 0, 160, true);
    DrawGun(cr, 0, 176, false);
    DrawClaw(cr, 32, 160, false);
    DrawClaw(cr, 80, 160, true);
    DrawMothershipBody(cr, 0, 192);
    DrawBomb(cr, 96, 192);
    DrawMothershipTop(cr, 128, 264);
    DrawGunnerShot(cr, 224, 256);
    DrawOrb(cr, 128, 320);
    DrawGunnerGlow(cr, 128, 384);
    for (int i = 0; i < 44; ++i)
        DrawBullet(cr, 192 + 16 * (i % 4), 272 + 16 * (i / 4), i);
    const int xs[4] = {4, 36, 68, 100};
    const int rows[3][2] = {{324, 356}, {420, 452}, {260, 292}};
    for (int chain = 0; chain < 3; ++chain)
        for (int f = 0; f < 8; ++f)
            DrawSpark(cr, xs[f % 4], rows[chain][f / 4], chain, f);
    DrawTitle(cr, 0, 448);
    DrawBackdropTile(cr, 256, 0);
    DrawPlanet(cr, 256, 256, 256);

    cairo_destroy(cr);
    Image image = FromSurface(s);
    cairo_surface_destroy(s);
    BleedTransparent(image);
    AvoidKeyColour(image);
    return image;
}

}  // namespace assetgen
