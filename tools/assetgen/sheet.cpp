// SPDX-License-Identifier: MIT
#include "sheet.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "gfx/images.h"

#include "draw.h"
#include "font.h"
#include "scenery.h"
#include "sprites.h"

namespace assetgen {
namespace {

// Paints the game's sprite sheet onto one 512 x 512 cairo surface and turns it into a finished
// image. Nearly every picture gets its position from the game's own cut table, so moving a cut
// there moves the drawing too. This array gives the first image number of each spark chain; its
// index is also the chain number handed to DrawSpark, so the order matters.
constexpr int kSparkChainFirst[] = {gfx::kImageSparkFlare, gfx::kImageSparkEmber,
                                    gfx::kImageSparkPlasma};

// The game's cut of `image`: every picture is drawn where the game will cut it.
const gfx::CutRow& CutOf(int image) {
    for (const gfx::CutRow& row : gfx::cutTable) {
        // Rows with a negative sheet are passed over. The kCutWhole flag shares the field with the
        // image number and is masked off first, otherwise flagged rows would never match. The
        // first matching row wins.
        if (row.sheet >= 0 && (row.image & ~gfx::kCutWhole) == image) return row;
    }
    std::fprintf(stderr, "assetgen: image %d has no cut\n", image);
    // A missing cut ends the run, so callers can use the returned reference unchecked.
    std::abort();
}
int CutX(int image) {
    return CutOf(image).x;
}
int CutY(int image) {
    return CutOf(image).y;
}

}  // namespace

Image MakeSheet() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 512);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);

    DrawGlyphCells(cr);
    DrawSolidBlock(cr, CutX(gfx::kImageSolidBlock), CutY(gfx::kImageSolidBlock));
    DrawFpsLabel(cr, CutX(gfx::kImageRateLabel), CutY(gfx::kImageRateLabel));
    for (int f = 0; f < 4; ++f)
        DrawGunner(cr, CutX(gfx::kImageGunner + f), CutY(gfx::kImageGunner + f), f);
    DrawReloadMarker(cr, CutX(gfx::kImageReloadMarker), CutY(gfx::kImageReloadMarker));
    for (int f = 0; f < 4; ++f)
        DrawBeamer(cr, CutX(gfx::kImageBeamer + f), CutY(gfx::kImageBeamer + f), f);
    DrawGun(cr, CutX(gfx::kImageLeftGun), CutY(gfx::kImageLeftGun), true);
    DrawGun(cr, CutX(gfx::kImageRightGun), CutY(gfx::kImageRightGun), false);
    DrawClaw(cr, CutX(gfx::kImageClawClosed), CutY(gfx::kImageClawClosed), false);
    DrawClaw(cr, CutX(gfx::kImageClawOpen), CutY(gfx::kImageClawOpen), true);
    DrawMothershipBody(cr, CutX(gfx::kImageMothershipBody), CutY(gfx::kImageMothershipBody));
    DrawBomb(cr, CutX(gfx::kImageBomb), CutY(gfx::kImageBomb));
    DrawMothershipTop(cr, CutX(gfx::kImageDrone), CutY(gfx::kImageDrone));
    DrawGunnerShot(cr, CutX(gfx::kImageShots), CutY(gfx::kImageShots));
    // One orb serves the beam and, tinted, the pellet.
    DrawOrb(cr, CutX(gfx::kImageBeamOrb), CutY(gfx::kImageBeamOrb));
    DrawGunnerGlow(cr, CutX(gfx::kImageGunnerGlow), CutY(gfx::kImageGunnerGlow));
    for (int i = 0; i < gfx::kBulletImages; ++i)
        DrawBullet(cr, CutX(gfx::kImageBullets + i), CutY(gfx::kImageBullets + i), i);
    for (int chain = 0; chain < static_cast<int>(std::size(kSparkChainFirst)); ++chain) {
        for (int f = 0; f < gfx::kSparkChainFrames; ++f) {
            // The frames of a chain must have consecutive image numbers, so frame 3 is the chain's
            // first number plus 3.
            const int image = kSparkChainFirst[chain] + f;
            DrawSpark(cr, CutX(image), CutY(image), chain, f);
        }
    }
    DrawTitle(cr, CutX(gfx::kImageTitle), CutY(gfx::kImageTitle));
    DrawBackdropTile(cr, CutX(gfx::kImageBackgroundTile), CutY(gfx::kImageBackgroundTile));
    const gfx::CutRow& planet = CutOf(gfx::kImageBackgroundPicture);
    // Only the width is passed, because DrawPlanet fills a square.
    DrawPlanet(cr, planet.x, planet.y, planet.width);

    cairo_destroy(cr);
    // The pixels are taken while the surface still exists; it is released straight after.
    Image image = FromSurface(s);
    cairo_surface_destroy(s);
    BleedTransparent(image);
    // Runs after the bleed, so it also sees the colours the bleed wrote.
    AvoidKeyColour(image);
    return image;
}

}  // namespace assetgen
