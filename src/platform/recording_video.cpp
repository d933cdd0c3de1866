// SPDX-License-Identifier: MIT
// The recording double of video.h: graphics handles sized as the test set them, the draw state
// kept.
#include "platform/video.h"

#include "platform/recording_internal.h"

namespace plat {

using recording::Op;
using recording::detail::Record;
namespace rec = recording;

// Tracks graphics as bare sizes behind handles and keeps the latest draw settings, with no pixels
// stored. Loading, deriving and making a graphic all end in NewGraphic, and size queries read back
// what it stored. Draw calls are logged as given, without checking the handle, so a test sees a
// bad one in the log. Flip and WaitVblank drive the shared clock that TimeMs reads.
Colour MakeColour(int r, int g, int b) {
    // Components are masked to their low 8 bits, so 256 becomes 0 and -1 becomes 255. For example
    // 255, 128, 0 packs to 0xFF8000. The log keeps the unmasked arguments next to the packed
    // result.
    Colour c = (static_cast<Colour>(r & 255) << 16) | (static_cast<Colour>(g & 255) << 8) |
               static_cast<Colour>(b & 255);
    Record(Op::MakeColour, {r, g, b}).result = c;
    return c;
}

void SetTransparentColour(int r, int g, int b) {
    Record(Op::SetTransparentColour, {r, g, b});
    rec::drawState.transparentR = r;
    rec::drawState.transparentG = g;
    rec::drawState.transparentB = b;
}

int LoadGraphic(const char* gamePath) {
    rec::Call& c = Record(Op::LoadGraphic, {}, gamePath);
    const rec::detail::GameFile* f = rec::detail::FindGameFile(gamePath);
    int handle = -1;
    // Files set without an image size have width and height 0 and so fail to load here.
    if (f != nullptr && f->width > 0 && f->height > 0)
        handle = rec::NewGraphic(f->width, f->height);
    c.result = handle;
    return handle;
}

int DeriveGraphic(int x, int y, int w, int h, int parent) {
    rec::Call& c = Record(Op::DeriveGraphic, {x, y, w, h, parent});
    int handle = -1;
    // The cut must lie wholly inside the parent; touching its edge is allowed. In a parent 64
    // wide, x 32 with w 32 passes and x 33 with w 32 gives -1. The new handle keeps its own size
    // and no link to the parent.
    if (rec::ValidGraphic(parent) && w > 0 && h > 0 && x >= 0 && y >= 0 &&
        x + w <= rec::graphics[parent].w && y + h <= rec::graphics[parent].h)
        handle = rec::NewGraphic(w, h);
    c.result = handle;
    return handle;
}

int MakeGraphic(int w, int h, bool withAlpha) {
    rec::Call& c = Record(Op::MakeGraphic, {w, h, withAlpha});
    int handle = w > 0 && h > 0 ? rec::NewGraphic(w, h) : -1;
    c.result = handle;
    return handle;
}

bool GetGraphicSize(int handle, int* w, int* h) {
    rec::Call& c = Record(Op::GetGraphicSize, {handle});
    // On a bad handle the outputs are left untouched, so callers must look at the return value
    // before using them.
    if (!rec::ValidGraphic(handle)) {
        c.result = 0;
        return false;
    }
    if (w != nullptr) *w = rec::graphics[handle].w;
    if (h != nullptr) *h = rec::graphics[handle].h;
    c.result = 1;
    return true;
}

void SetBlendMode(int mode, int param) {
    Record(Op::SetBlendMode, {mode, param});
    rec::drawState.blendMode = mode;
    rec::drawState.blendParam = param;
}

void SetDrawBrightness(int r, int g, int b) {
    Record(Op::SetDrawBrightness, {r, g, b});
    rec::drawState.brightR = r;
    rec::drawState.brightG = g;
    rec::drawState.brightB = b;
}

void SetDrawArea(int x1, int y1, int x2, int y2) {
    Record(Op::SetDrawArea, {x1, y1, x2, y2});
    rec::drawState.areaX1 = x1;
    rec::drawState.areaY1 = y1;
    rec::drawState.areaX2 = x2;
    rec::drawState.areaY2 = y2;
}

void SetDrawTarget(int target) {
    Record(Op::SetDrawTarget, {target});
    rec::drawState.target = target;
}

void DrawGraphic(int x, int y, int handle, bool transparent) {
    Record(Op::DrawGraphic, {x, y, handle, transparent});
}

void DrawMirroredGraphic(int x, int y, int handle, bool transparent) {
    Record(Op::DrawMirroredGraphic, {x, y, handle, transparent});
}

void DrawRotatedGraphic(int cx, int cy, double scale, double angle, int handle, bool transparent,
                        bool mirrored) {
    // The two floating-point arguments are stored apart, so the handle sits at arg[2] here,
    // directly after cx and cy.
    rec::Call& c = Record(Op::DrawRotatedGraphic, {cx, cy, handle, transparent, mirrored});
    c.real[0] = scale;
    c.real[1] = angle;
}

void DrawStretchedGraphic(int x1, int y1, int x2, int y2, int handle, bool transparent) {
    Record(Op::DrawStretchedGraphic, {x1, y1, x2, y2, handle, transparent});
}

void DrawBox(int x1, int y1, int x2, int y2, Colour colour, bool filled) {
    Record(Op::DrawBox, {x1, y1, x2, y2, colour, filled});
}

void CopyScreenToGraphic(int x1, int y1, int x2, int y2, int handle) {
    Record(Op::CopyScreenToGraphic, {x1, y1, x2, y2, handle});
}

void ClearDrawScreen() {
    Record(Op::ClearDrawScreen, {});
}

int SaveScreenBmp(int x1, int y1, int x2, int y2, const char* path) {
    rec::Call& c = Record(Op::SaveScreenBmp, {x1, y1, x2, y2}, path);
    int result = -1;
    // An empty or reversed rectangle fails before an entry is taken, as does a test that makes
    // plain writes fail.
    if (!rec::plainWritesFail && x2 > x1 && y2 > y1) {
        rec::PlainFile* f = rec::NewPlain(path);
        if (f != nullptr) {
            f->directory = false;
            f->size = 0;
            result = 0;
        }
    }
    c.result = result;
    return result;
}

void Flip() {
    Record(Op::Flip, {});
    if (rec::flipStepMs > 0) rec::clockMs += static_cast<uint32_t>(rec::flipStepMs);
}

void WaitVblank(int count) {
    Record(Op::WaitVblank, {count});
    // Both factors must be positive before the unsigned casts, or a negative one would become a
    // huge jump. A count of 3 with a step of 16 adds 48 ms.
    if (count > 0 && rec::vblankStepMs > 0)
        rec::clockMs += static_cast<uint32_t>(count) * static_cast<uint32_t>(rec::vblankStepMs);
}

}  // namespace plat
