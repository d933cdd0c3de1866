// SPDX-License-Identifier: MIT
// Pictures of the real program on the headless platform: the splash, the first frames of a run,
// the quit box and the frame-rate overlay, read back pixel by pixel. Each test leaves its
// pictures as PNG beside the test program for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/frame_tap.h"
#include "app/splash.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "settings/savefile.h"
#include "settings/varstore.h"
#include "support/bmp.h"
#include "support/picture_colours.h"

namespace {

namespace ph = plat::headless;
using pictures::Dark;
using pictures::Load;
using pictures::PaleYellow;
using pictures::Picture;
using pictures::Rgb;
using pictures::White;

// The frames a test wants pictures of, and what it holds.
struct Plan {
    int escapeAt = 0;
    int pictureAt[4] = {};
    const char* names[4] = {};
    int endAfter = 0;
    int frame = 0;
};
Plan plan;

void BeforeInput() {
    ++plan.frame;
    ph::SetHeldKeys(plan.frame == plan.escapeAt ? uint32_t{ph::kKeyEscape} : 0u);
}

bool AfterFrame() {
    for (int i = 0; i < 4; ++i) {
        if (plan.pictureAt[i] == plan.frame) {
            ph::SaveShownPicture((std::string(plan.names[i]) + ".bmp").c_str());
            ph::SaveShownPicture((std::string(plan.names[i]) + ".png").c_str());
        }
    }
    return plan.frame >= plan.endAfter;
}

// Each test works in a folder of its own, so they may run side by side.
void EnterFolder(const char* name) {
    static const std::filesystem::path base = std::filesystem::current_path();
    std::filesystem::create_directories(base / name);
    std::filesystem::current_path(base / name);
}

void StartHeadless() {
    ph::SetGameFileRoot(SKYVORDEN_DATA_ROOT);
}

void RunProgram() {
    StartHeadless();
    plan.frame = 0;
    app::SetFrameTap({BeforeInput, AfterFrame});
    EXPECT_EQ(app::ProgramMain(), 0);
    app::SetFrameTap({nullptr, nullptr});
}

TEST(Pictures, SplashFadesInTurnsTheLogoAndFadesItOut) {
    EnterFolder("splash");
    StartHeadless();
    ASSERT_EQ(app::StartUp(), 0);
    struct Shot {
        const char* name;
        int counter, fadeOut;
    };
    const Shot shots[] = {
        {"splash-fading-in", 8, 0}, {"splash-shown", 40, 0}, {"splash-fading-out", 150, 20}};
    for (const Shot& s : shots) {
        app::splashFrameCounter = s.counter;
        app::splashFadeOutCounter = s.fadeOut;
        plat::SleepMs(20);
        app::DrawSplashFrame();
        ASSERT_EQ(ph::SaveShownPicture((std::string(s.name) + ".bmp").c_str()), 0);
        ph::SaveShownPicture((std::string(s.name) + ".png").c_str());
    }
    app::ShutDown();

    // Fading in: a dark grey screen (8 x 8 = 64) with the logo faint on it.
    Picture in = Load("splash-fading-in");
    Rgb corner = in.At(2, 2);
    EXPECT_NEAR(corner.r, 64, 2);
    EXPECT_NEAR(corner.g, 64, 2);
    EXPECT_NEAR(corner.b, 64, 2);

    // Shown: white all round, the logo over the middle.
    Picture shown = Load("splash-shown");
    EXPECT_TRUE(White(shown.At(2, 2)));
    EXPECT_TRUE(White(shown.At(197, 717)));
    int logo = Count(shown, 40, 300, 160, 420, [](Rgb c) { return !White(c); });
    EXPECT_GT(logo, 120 * 120 / 4);

    // Fading out: the logo has grown past where it stood and is paler.
    Picture out = Load("splash-fading-out");
    int faded = Count(out, 40, 300, 160, 420, [](Rgb c) { return c.r < 128; });
    int sharp = Count(shown, 40, 300, 160, 420, [](Rgb c) { return c.r < 128; });
    EXPECT_LT(faded, sharp);
}

TEST(Pictures, FirstFramesOfARunShowTheBackdropAndPlanet) {
    EnterFolder("run");
    plan = Plan{};
    plan.pictureAt[0] = 1;
    plan.names[0] = "run-frame1";
    plan.pictureAt[1] = 5;
    plan.names[1] = "run-frame5";
    plan.endAfter = 5;
    RunProgram();

    // The first frame of a run draws nothing new: the end of the splash stays up.
    Picture first = Load("run-frame1");
    EXPECT_TRUE(White(first.At(10, 10)));

    Picture p = Load("run-frame5");
    // Night sky at the top, mostly dark.
    EXPECT_GT(Count(p, 0, 0, 200, 300, Dark), 200 * 300 * 8 / 10);
    // The planet's upper half along the bottom edge, centred.
    EXPECT_GT(Count(p, 60, 660, 140, 700, [](Rgb c) { return !Dark(c); }), 80 * 40 / 2);
    EXPECT_GT(Count(p, 0, 0, 200, 500, [](Rgb c) { return !Dark(c); }), 0);  // stars
}

TEST(Pictures, FrameRateOverlayShowsSixtyInPaleYellow) {
    // Paced by the clock and by the vertical blank; the first window after the reset in frame
    // 32 is complete from frame 92 on.
    for (int timerPacing : {1, 0}) {
        SCOPED_TRACE(timerPacing);
        EnterFolder(timerPacing > 0 ? "frame-rate-clock" : "frame-rate-vblank");
        settings::ResetVarsToDefaults();
        settings::VarSet(slot::timerPacing, timerPacing);
        ASSERT_EQ(settings::WriteSaveFile(), 256);
        plan = Plan{};
        plan.pictureAt[0] = 100;
        plan.names[0] = "frame-rate";
        plan.endAfter = 100;
        RunProgram();
        Picture p = Load("frame-rate");
        // Bottom right: the number and the FPS label, and nothing in red there.
        EXPECT_GT(Count(p, 140, 704, 200, 720, PaleYellow), 20);
        EXPECT_EQ(Count(p, 140, 704, 200, 720, [](Rgb c) { return c.r > 200 && c.g < 100; }), 0);
    }
}

TEST(Pictures, QuitBoxAsksOverTheDarkenedGame) {
    EnterFolder("quit-box");
    plan = Plan{};
    plan.escapeAt = 40;
    plan.pictureAt[0] = 40;  // the picture the box opens over
    plan.names[0] = "before-quit-box";
    plan.pictureAt[1] = 41;
    plan.names[1] = "quit-box";
    plan.endAfter = 41;
    RunProgram();
    Picture before = Load("before-quit-box");
    Picture p = Load("quit-box");

    // The title strip: white, with the question in black on it.
    int strip = 158 * 14;
    EXPECT_GT(Count(p, 21, 341, 179, 355, White), strip / 3);
    EXPECT_GT(Count(p, 21, 341, 179, 355, [](Rgb c) { return c.r < 60 && c.g < 60; }), 100);
    // The body: blue.
    int body = 158 * 22;
    EXPECT_GT(Count(p, 21, 357, 179, 379, [](Rgb c) { return c.b > c.r + 60 && c.b > c.g + 60; }),
              body / 2);
    // YES selected in full white, NON greyed.
    EXPECT_GT(Count(p, 44, 360, 78, 374, White), 20);
    EXPECT_EQ(Count(p, 116, 360, 150, 374, [](Rgb c) { return c.r > 120; }), 0);
    EXPECT_GT(Count(p, 116, 360, 150, 374, [](Rgb c) { return c.r > 40; }), 20);

    // Round the box the game shows through, darker and bluer than it was.
    long litBefore = 0;
    long litAfter = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 200; ++x) {
            Rgb a = before.At(x, y);
            Rgb b = p.At(x, y);
            litBefore += a.r + a.g + a.b;
            litAfter += b.r + b.g + b.b;
            ASSERT_LE(b.r, a.r / 4 + 2) << x << "," << y;
        }
    }
    EXPECT_LT(litAfter * 3, litBefore);
}

}  // namespace
