// SPDX-License-Identifier: MIT
#include "fixture.h"

#include "app/splash.h"
#include "gfx/draw_queue.h"
#include "gfx/fonts.h"
#include "gfx/images.h"
#include "gfx/render.h"
#include "platform/font.h"

namespace gfxtest {

namespace rec = plat::recording;

void LoadTestGraphics(bool withSheet, bool keepCalls) {
    rec::Reset();
    app::ResetSplash();
    // Without the file the sheet fails to load and sheetTable[0] stays -1, which the failure tests
    // depend on.
    if (withSheet) rec::SetImageFile(kSheet0, 512, 512);
    gfx::colourWhite = plat::MakeColour(255, 255, 255);
    gfx::fontA = plat::MakeFont("MS UI Gothic", 14, 4, 0);
    gfx::fontB = plat::MakeFont("MS UI Gothic", 14, 12, 0);
    // As the start-up loads: the graphics behind the splash, the splash played out, its capture.
    gfx::LoadGraphics(app::DrawSplashFrame);
    app::FinishSplash();
    // The capture must be the last step that reaches the platform: a test checks the final three
    // calls of the log against it.
    gfx::CaptureScreen();
    gfx::ResetDrawQueue();
    // Cleared last, so that a test counting calls starts from zero after loading.
    if (!keepCalls) rec::ClearCalls();
}

int ImageOfHandle(long handle) {
    for (int n = 0; n < gfx::kImageCount; ++n) {
        if (gfx::imageTable[n] == handle) return n;
    }
    return -1;
}

void PrintTo(const Drawn& d, std::ostream* os) {
    *os << (d.op == plat::recording::Op::DrawGraphic ? "image" : "mirrored") << " #" << d.image
        << " at " << d.x << ", " << d.y;
}

std::vector<Drawn> DrawnImages() {
    std::vector<Drawn> out;
    for (int k = 0; k < rec::CallCount(); ++k) {
        const rec::Call& c = rec::GetCall(k);
        if (c.op != rec::Op::DrawGraphic && c.op != rec::Op::DrawMirroredGraphic) continue;
        // The handle is looked up in the table as it stands now, not as it stood when the call was
        // made, so read the images before anything reloads them.
        out.push_back({c.op, static_cast<int>(c.arg[0]), static_cast<int>(c.arg[1]),
                       ImageOfHandle(c.arg[2])});
    }
    return out;
}

}  // namespace gfxtest
