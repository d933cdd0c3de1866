// SPDX-License-Identifier: MIT
// Pictures drawn by the headless backend (the same frame the window backend draws), checked
// pixel by pixel after a flip.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// jpeglib.h wants FILE declared first.
#include <jpeglib.h>
#include <png.h>

#include "platform/font.h"
#include "platform/headless.h"
#include "platform/image_decode.h"
#include "platform/input.h"
#include "platform/sdl_files.h"
#include "platform/sdl_state.h"
#include "platform/system.h"
#include "platform/video.h"

namespace {

namespace fs = std::filesystem;

// Channels are ints so that Near can subtract them without wrapping. Alpha is left out, because
// only the colours of the shown picture are compared.
struct Px {
    int r, g, b;
    bool operator==(const Px& o) const { return r == o.r && g == o.g && b == o.b; }
};
// gtest prints a Px through this when a check fails.
std::ostream& operator<<(std::ostream& os, const Px& p) {
    return os << "(" << p.r << "," << p.g << "," << p.b << ")";
}

// The tolerance holds for each channel by itself, not for their sum.
bool Near(const Px& a, const Px& b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// A picture of w x h pixels given as rows of characters, each standing for a colour.
plat::image::Rgba Picture(const std::vector<std::string>& rows) {
    plat::image::Rgba img;
    img.height = static_cast<int>(rows.size());
    // The width comes from the first row, so there must be at least one row and all must be
    // equally long; pixels are simply appended, and a shorter row would shift those after it.
    img.width = static_cast<int>(rows[0].size());
    for (const std::string& row : rows) {
        for (char c : row) {
            // A character with no case below gives opaque black.
            uint8_t r = 0, g = 0, b = 0, a = 255;
            switch (c) {
                case 'R':
                    r = 255;
                    break;
                case 'G':
                    g = 255;
                    break;  // the key colour
                case 'B':
                    b = 255;
                    break;
                case 'W':
                    r = g = b = 255;
                    break;
                case 'Y':
                    r = g = 255;
                    break;
                case 'M':
                    r = b = 255;
                    break;
                case 'C':
                    // Green at only half, so this colour is not the key.
                    g = 128, b = 255;
                    break;
                case '.':
                    // Clear, with black underneath: filtering that reads past a cut-out's edge
                    // would show it as a darker or thinner border.
                    a = 0;
                    break;
                default:
                    break;
            }
            img.pixels.insert(img.pixels.end(), {r, g, b, a});
        }
    }
    return img;
}

// Runs each test on a freshly started headless backend with its own game folder. A test draws,
// calls Show to flip, then reads pixels with At. Members are public because StretchCutOutAndCheck,
// a free function, uses them through a pointer; derived fixtures change drawMode_ and depth_ in
// their constructors, which run before SetUp reads them.
class Headless : public ::testing::Test {
  public:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("skyvorden_video_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a run that was cut short would otherwise bring its old files along.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "dat");
        plat::headless::SetGameFileRoot(dir_.c_str());
        plat::SetDrawMode(drawMode_);
        plat::SetGraphicsMode(200, 720, depth_, 60);
        ASSERT_EQ(plat::Init(), 0);
        // The same green that 'G' stands for in Picture.
        plat::SetTransparentColour(0, 255, 0);
        plat::SetDrawTarget(plat::kBackBuffer);
    }
    void TearDown() override {
        // The backend is ended before the folder it reads from is removed.
        plat::End();
        fs::remove_all(dir_);
    }

    // Encodes the picture, writes it under dat and loads it back by its game path, so file access
    // and decoding are exercised too. Returns the graphic's handle, or -1 if the load failed.
    int LoadPng(const char* name, const plat::image::Rgba& img) {
        std::vector<uint8_t> png;
        EXPECT_TRUE(plat::image::EncodePng(img, &png));
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before LoadGraphic opens it.
        std::ofstream(dir_ / "dat" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
        return plat::LoadGraphic((std::string("dat\\") + name).c_str());
    }

    // Boxes obey blending, brightness and the draw area, so all three are reset first, or the fill
    // could be tinted or partial. They stay reset afterwards: a test that wants its own settings
    // must make them after calling Fill.
    void Fill(int r, int g, int b) {
        plat::SetBlendMode(plat::kBlendNone, 255);
        plat::SetDrawBrightness(255, 255, 255);
        plat::SetDrawArea(0, 0, 200, 720);
        plat::DrawBox(0, 0, 200, 720, plat::MakeColour(r, g, b), true);
    }

    // The picture the last flip showed.
    Px At(int x, int y) {
        // The picture is fetched once per Show and kept, since tests read thousands of pixels.
        // Drawing that has not been flipped is not seen here, and x and y are not checked against
        // the size.
        if (!shownValid_) {
            EXPECT_TRUE(plat::detail::ReadShownPicture(&shown_));
            shownValid_ = true;
        }
        const uint8_t* p = &shown_.pixels[(static_cast<size_t>(y) * shown_.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Tests flip through this, not through plat::Flip alone: the kept copy has to be dropped, or
    // At would go on answering from the previous picture.
    void Show() {
        plat::Flip();
        shownValid_ = false;
    }

    fs::path dir_;
    int drawMode_ = 0;
    int depth_ = 32;
    plat::image::Rgba shown_;
    bool shownValid_ = false;
};

const Px kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kYellow{255, 255, 0}, kMagenta{255, 0, 255};

TEST_F(Headless, PlainAndMirroredImagesLandWithTheKeyColourLeftOut) {
    int img = LoadPng("a.png", Picture({"RGBW", "YRRR"}));
    ASSERT_GE(img, 0);
    int w = 0, h = 0;
    ASSERT_TRUE(plat::GetGraphicSize(img, &w, &h));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    Fill(0, 0, 0);
    plat::DrawGraphic(10, 20, img, true);
    // Mirrored, the top row R G B W reads W B G R from x 30, so red lands on 33 and the keyed
    // green on 32.
    plat::DrawMirroredGraphic(30, 20, img, true);
    Show();
    struct Case {
        int x, y;
        Px want;
    } cases[] = {
        {10, 20, kRed},  {11, 20, kBlack},  // green keyed out
        {12, 20, kBlue}, {13, 20, kWhite}, {10, 21, kYellow}, {14, 20, kBlack}, {9, 20, kBlack},
        {33, 20, kRed},  {32, 20, kBlack}, {31, 20, kBlue},   {30, 20, kWhite}, {33, 21, kYellow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST_F(Headless, OpaqueDrawIgnoresTheKey) {
    int img = LoadPng("a.png", Picture({"RG"}));
    Fill(0, 0, 255);
    // The last argument turns the key off; LoadPng's green pixel then covers the blue background.
    plat::DrawGraphic(0, 0, img, false);
    Show();
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_NE(At(1, 0), kBlue);  // the keyed pixel is drawn, not skipped
}

TEST_F(Headless, RotatedMirroredScaledTintedSpriteLandsOnItsPixels) {
    // Four quadrants: R Y / B W.
    int img = LoadPng("q.png", Picture({"RY", "BW"}));
    Fill(0, 0, 0);
    // A quarter turn clockwise at twice the size, centred on 100, 100: the left column (R over
    // B) becomes the top row, B on the left.
    plat::DrawRotatedGraphic(100, 100, 2.0, M_PI / 2, img, true, false);
    // Mirrored first (Y R / W B), then the same turn: W Y over B R.
    plat::SetDrawBrightness(255, 128, 0);
    // The tint multiplies each channel by 255, 128 and 0 out of 255: white and yellow both become
    // 255,128,0, blue becomes black and red stays red.
    plat::DrawRotatedGraphic(150, 100, 2.0, M_PI / 2, img, true, true);
    // At twice the size the 2 x 2 image covers 4 x 4 pixels, 98 to 101 around the centre 100, so
    // 97 and 102 must still be background.
    Show();
    struct Case {
        int x, y;
        Px want;
    } cases[] = {
        {98, 98, kBlue},
        {99, 99, kBlue},
        {100, 98, kRed},
        {101, 99, kRed},
        {98, 100, kWhite},
        {99, 101, kWhite},
        {100, 100, kYellow},
        {101, 101, kYellow},
        {97, 98, kBlack},
        {102, 98, kBlack},
        {98, 97, kBlack},
        {98, 102, kBlack},
        // tinted: red kept, green halved, blue gone
        {148, 98, Px{255, 128, 0}},
        {150, 98, Px{255, 128, 0}},
        {148, 100, Px{0, 0, 0}},
        {150, 100, Px{255, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(At(c.x, c.y), c.want, 1)) << c.x << "," << c.y << " " << At(c.x, c.y);
}

TEST_F(Headless, StretchedImagesFillTheirRectangle) {
    int img = LoadPng("s.png", Picture({"RB"}));
    Fill(0, 0, 0);
    // 20 pixels for 2 source pixels: red fills 10 to 19 and blue 20 to 29. The right and bottom
    // edges are exclusive, so x 30 and y 20 stay black.
    plat::DrawStretchedGraphic(10, 10, 30, 20, img, true);
    // The span from 70 down to 50 covers the pixels 50 to 69, with the first source pixel, red, at
    // the right end.
    plat::DrawStretchedGraphic(70, 10, 50, 20, img, true);  // right to left: turned over
    Show();
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(19, 19), kRed);
    EXPECT_EQ(At(20, 10), kBlue);
    EXPECT_EQ(At(29, 19), kBlue);
    EXPECT_EQ(At(30, 10), kBlack);
    EXPECT_EQ(At(10, 20), kBlack);
    EXPECT_EQ(At(50, 10), kBlue);
    EXPECT_EQ(At(69, 10), kRed);
}

TEST_F(Headless, AlphaAndAdditiveBlendingWithAParameter) {
    int img = LoadPng("w.png", Picture({"WWWW"}));
    struct Case {
        int mode, param, base;
        int want;
    } cases[] = {
        {plat::kBlendAlpha, 128, 0, 128}, {plat::kBlendAlpha, 64, 200, 200 + 55 * 64 / 255},
        {plat::kBlendAlpha, 0, 50, 50},   {plat::kBlendAlpha, 255, 50, 255},
        {plat::kBlendAdd, 100, 50, 150},  {plat::kBlendAdd, 255, 100, 255},
        {plat::kBlendAdd, 0, 70, 70},     {plat::kBlendNone, 10, 70, 255},
    };
    // White on grey. Alpha moves the base towards 255 by param / 255: 200 + 55 * 64 / 255 = 213.
    // Additive adds the parameter's share of white and stops at 255: 50 + 100 = 150, but 100 + 255
    // gives 255. With no blending the parameter has no effect.
    for (const Case& c : cases) {
        Fill(c.base, c.base, c.base);
        // Set after Fill, which puts blending back to none.
        plat::SetBlendMode(c.mode, c.param);
        plat::DrawGraphic(0, 0, img, true);
        // A one-row box in the same white: boxes and images must blend alike.
        plat::DrawBox(0, 10, 4, 11, plat::MakeColour(255, 255, 255), true);
        Show();
        EXPECT_TRUE(Near(At(0, 0), Px{c.want, c.want, c.want}, 2))
            << "image mode " << c.mode << " param " << c.param << ": " << At(0, 0);
        EXPECT_TRUE(Near(At(0, 10), Px{c.want, c.want, c.want}, 2))
            << "box mode " << c.mode << " param " << c.param << ": " << At(0, 10);
    }
}

TEST_F(Headless, BrightnessTintsImagesBoxesAndStrings) {
    int img = LoadPng("w.png", Picture({"WW", "WW"}));
    Fill(0, 0, 0);
    plat::SetDrawBrightness(128, 255, 0);
    plat::DrawGraphic(0, 0, img, true);
    plat::DrawBox(10, 0, 12, 2, plat::MakeColour(255, 255, 255), true);
    // Only red is let through, so both the white text and its black edge must leave green and blue
    // at 0.
    plat::SetDrawBrightness(255, 0, 0);
    plat::SetFontSize(14);
    ASSERT_EQ(plat::DrawString(20, 20, "WWWW", plat::MakeColour(255, 255, 255),
                               plat::MakeColour(0, 0, 0)),
              0);
    Show();
    EXPECT_TRUE(Near(At(1, 1), Px{128, 255, 0}, 1)) << At(1, 1);
    EXPECT_TRUE(Near(At(11, 1), Px{128, 255, 0}, 1)) << At(11, 1);
    int lit = 0;
    // The area starts two pixels before the text and lies below the image and box, which end at y
    // 1 and do have green.
    for (int y = 18; y < 40; ++y) {
        for (int x = 18; x < 80; ++x) {
            Px p = At(x, y);
            EXPECT_EQ(p.g, 0) << x << "," << y;
            EXPECT_EQ(p.b, 0) << x << "," << y;
            lit += p.r > 128;
        }
    }
    EXPECT_GT(lit, 30);  // the string is there, in red
}

TEST_F(Headless, ClipRectangleClipsWithExclusiveEdges) {
    int img = LoadPng("w.png", Picture(std::vector<std::string>(40, std::string(40, 'W'))));
    Fill(0, 0, 0);
    // Covers x 10 to 19 and y 10 to 29: the right and bottom values are the first pixels left out.
    plat::SetDrawArea(10, 10, 20, 30);
    plat::DrawBox(0, 0, 200, 720, plat::MakeColour(255, 0, 0), true);
    plat::SetDrawArea(100, 100, 110, 105);
    plat::DrawGraphic(90, 90, img, true);
    plat::SetDrawArea(50, 50, 50, 60);  // empty: nothing at all
    plat::DrawBox(0, 0, 200, 720, plat::MakeColour(0, 0, 255), true);
    // The image would cover 40 to 79 both ways, so 50,55 and 45,45 would turn white if an empty
    // area were taken to mean no clipping.
    plat::DrawGraphic(40, 40, img, true);
    Show();
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(19, 29), kRed);
    EXPECT_EQ(At(20, 29), kBlack);
    EXPECT_EQ(At(19, 30), kBlack);
    EXPECT_EQ(At(9, 10), kBlack);
    EXPECT_EQ(At(100, 100), kWhite);
    EXPECT_EQ(At(109, 104), kWhite);
    EXPECT_EQ(At(110, 104), kBlack);
    EXPECT_EQ(At(109, 105), kBlack);
    EXPECT_EQ(At(50, 55), kBlack);
    EXPECT_EQ(At(45, 45), kBlack);
}

TEST_F(Headless, OutlineBoxIsOnePixelInsideExclusiveEdges) {
    Fill(0, 0, 0);
    // The edges are exclusive, so the outline runs on x 10 and 19 and on y 10 and 14, and the
    // inside stays black.
    plat::DrawBox(10, 10, 20, 15, plat::MakeColour(255, 0, 0), false);
    // Half transparent: corners must not be blended twice.
    plat::SetBlendMode(plat::kBlendAlpha, 128);
    plat::DrawBox(30, 10, 40, 15, plat::MakeColour(255, 255, 255), false);
    plat::SetBlendMode(plat::kBlendNone, 255);
    plat::DrawBox(50, 10, 51, 11, plat::MakeColour(255, 255, 255), false);   // a single pixel
    plat::DrawBox(-5, 100, 5, 110, plat::MakeColour(255, 255, 255), false);  // left side off
    Show();
    for (int x = 10; x < 20; ++x) {
        EXPECT_EQ(At(x, 10), kRed) << x;
        EXPECT_EQ(At(x, 14), kRed) << x;
        EXPECT_EQ(At(x, 15), kBlack) << x;
        EXPECT_EQ(At(x, 9), kBlack) << x;
    }
    for (int y = 10; y < 15; ++y) {
        EXPECT_EQ(At(10, y), kRed) << y;
        EXPECT_EQ(At(19, y), kRed) << y;
        EXPECT_EQ(At(20, y), kBlack) << y;
        EXPECT_EQ(At(9, y), kBlack) << y;
    }
    EXPECT_EQ(At(11, 11), kBlack);
    EXPECT_EQ(At(18, 13), kBlack);
    // Tolerance 0: a corner shared by two sides must match the middle of a side exactly. Blended
    // twice, it would come out lighter.
    EXPECT_TRUE(Near(At(30, 10), At(35, 10), 0)) << At(30, 10) << At(35, 10);
    EXPECT_TRUE(Near(At(39, 14), At(39, 12), 0)) << At(39, 14) << At(39, 12);
    EXPECT_EQ(At(50, 10), kWhite);
    EXPECT_EQ(At(51, 10), kBlack);
    EXPECT_EQ(At(0, 100), kWhite);  // top side, cut at the screen edge
    // x 4 is the right side, the last column before the exclusive edge at 5; the left side would
    // be at -5.
    EXPECT_EQ(At(4, 105), kWhite);
    EXPECT_EQ(At(0, 105), kBlack);  // no left side drawn at the screen edge
}

TEST_F(Headless, CopyOfTheFrontBufferHoldsTheLastFlippedPicture) {
    int capture = plat::MakeGraphic(200, 720, false);
    ASSERT_GE(capture, 0);
    Fill(255, 0, 0);
    Show();
    Fill(0, 0, 255);  // drawn, not flipped
    // The draw target also chooses what CopyScreenToGraphic reads: here the shown red picture, not
    // the blue just drawn.
    plat::SetDrawTarget(plat::kFrontBuffer);
    plat::CopyScreenToGraphic(0, 0, 200, 720, capture);
    plat::SetDrawTarget(plat::kBackBuffer);
    EXPECT_EQ(At(5, 5), kRed);
    // The back buffer is still blue at this point, so red after the next flip can only come from
    // the copy; the far corner shows that all of it was copied.
    plat::DrawGraphic(0, 0, capture, false);
    Show();
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_EQ(At(199, 719), kRed);

    // With the back buffer as the target it is what is being drawn.
    Fill(0, 255, 0);
    plat::CopyScreenToGraphic(0, 0, 200, 720, capture);
    Fill(0, 0, 0);
    plat::DrawGraphic(0, 0, capture, true);  // green copied from the screen is not keyed out
    Show();
    EXPECT_EQ(At(5, 5), (Px{0, 255, 0}));
}

TEST_F(Headless, AGraphicKeyedOutThroughoutShowsWhatAScreenCopyPutsInIt) {
    // Drawn once keyed out throughout (the blitter then passes over all of it), then filled by a
    // screen copy: the next draw must show the new pixels.
    // Larger than the one-colour images that are filled as boxes.
    int g = plat::MakeGraphic(16, 16, true);
    ASSERT_GE(g, 0);
    Fill(0, 0, 0);
    plat::DrawStretchedGraphic(0, 0, 40, 40, g, true);
    Show();
    // Confirms that the first draw really left the background alone; without that, the later check
    // would prove nothing about a change.
    ASSERT_EQ(At(20, 20), kBlack);
    Fill(0, 0, 255);
    plat::CopyScreenToGraphic(0, 0, 16, 16, g);
    Fill(0, 0, 0);
    plat::DrawStretchedGraphic(0, 0, 40, 40, g, true);
    Show();
    EXPECT_EQ(At(20, 20), kBlue);
}

TEST_F(Headless, ClearDrawScreenClearsTheWholeTargetToBlack) {
    Fill(255, 255, 255);
    // A small draw area must not limit the clear: 100,100 lies outside it and still has to turn
    // black.
    plat::SetDrawArea(0, 0, 10, 10);
    plat::ClearDrawScreen();
    Show();
    EXPECT_EQ(At(100, 100), kBlack);
}

TEST_F(Headless, SavedBmpReadsBackToTheSamePixels) {
    int img = LoadPng("p.png", Picture({"RYBW", "MCRB"}));
    Fill(10, 20, 30);
    // Steps of 9 and 31 put the last copy at 171,589, so all twenty lie inside the picture.
    for (int i = 0; i < 20; ++i)
        plat::DrawGraphic(i * 9, i * 31, img, true);
    fs::path bmp = dir_ / "shot.bmp";
    // Saved from what is being drawn, before the flip. Show then presents that same picture, so At
    // can serve as the reference.
    ASSERT_EQ(plat::SaveScreenBmp(0, 0, 200, 720, bmp.c_str()), 0);
    // An empty rectangle and a folder that does not exist are both reported as -1.
    ASSERT_EQ(plat::SaveScreenBmp(5, 5, 5, 10, (dir_ / "empty.bmp").c_str()), -1);
    ASSERT_EQ(plat::SaveScreenBmp(0, 0, 10, 10, (dir_ / "nosuch" / "x.bmp").c_str()), -1);
    Show();
    SDL_Surface* loaded = SDL_LoadBMP(bmp.c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    // Whatever layout the file was loaded in, RGBA32 puts the bytes in the order r, g, b, a, which
    // the loop relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 200);
    ASSERT_EQ(s->h, 720);
    // Mismatches are counted and checked once, instead of running 144000 separate expectations.
    int differ = 0;
    for (int y = 0; y < 720; ++y) {
        // Rows are pitch bytes apart, which can be more than 4 * width.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 200; ++x)
            differ += !(Px{row[4 * x], row[4 * x + 1], row[4 * x + 2]} == At(x, y));
    }
    SDL_FreeSurface(s);
    EXPECT_EQ(differ, 0);
    // The corner of the second copy, at 1 * 9, 1 * 31. It guards against two pictures that agree
    // only because nothing was drawn.
    EXPECT_EQ(At(9, 31), kRed);
}

TEST_F(Headless, ShownPictureIsSavedAsPngOrBmp) {
    int img = LoadPng("p.png", Picture({"RYBW", "MCRB"}));
    Fill(10, 20, 30);
    for (int i = 0; i < 20; ++i)
        plat::DrawGraphic(i * 9, i * 31, img, true);
    Show();
    Fill(0, 0, 0);  // drawn after the flip: not what was shown
    fs::path png = dir_ / "shown.png", bmp = dir_ / "shown.bmp";
    // The ending of the name chooses the format; both files must hold the flipped picture although
    // the back buffer has since been painted black.
    ASSERT_EQ(plat::headless::SaveShownPicture(png.c_str()), 0);
    ASSERT_EQ(plat::headless::SaveShownPicture(bmp.c_str()), 0);
    EXPECT_EQ(plat::headless::SaveShownPicture((dir_ / "no" / "x.png").c_str()), -1);

    std::ifstream in(png, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    plat::image::Rgba back;
    ASSERT_TRUE(plat::image::Decode(bytes.data(), bytes.size(), &back));
    SDL_Surface* loaded = SDL_LoadBMP(bmp.c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(back.width, 200);
    ASSERT_EQ(back.height, 720);
    ASSERT_EQ(s->w, 200);
    int differ = 0;
    for (int y = 0; y < 720; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 200; ++x) {
            const uint8_t* p = &back.pixels[(static_cast<size_t>(y) * 200 + x) * 4];
            // Both files are compared with the shown picture, so one bad pixel can count twice.
            differ += !(Px{p[0], p[1], p[2]} == At(x, y));
            differ += !(Px{row[4 * x], row[4 * x + 1], row[4 * x + 2]} == At(x, y));
        }
    }
    SDL_FreeSurface(s);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(At(9, 31), kRed);
}

// Encodes a picture as a JPEG in memory, with its alpha dropped. JPEG is lossy, so colours do not
// come back exactly.
std::vector<uint8_t> Jpeg(const plat::image::Rgba& img) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error manager is used through the pointer in `c`, so it has to live as long as the
    // compressor. The standard one ends the process on a fatal error.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer itself and updates the pointer and the size, which leaves it
    // to this function to free.
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = static_cast<JDIMENSION>(img.width);
    c.image_height = static_cast<JDIMENSION>(img.height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(img.width) * 3);
    // jpeg_write_scanlines moves next_scanline on, so the loop needs no counter of its own.
    while (c.next_scanline < c.image_height) {
        const uint8_t* src = &img.pixels[static_cast<size_t>(c.next_scanline) * img.width * 4];
        // Packs four bytes per pixel into three, as input_components promises.
        for (int x = 0; x < img.width; ++x)
            for (int k = 0; k < 3; ++k)
                row[3 * x + k] = src[4 * x + k];
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    // Must come before the buffer is read: it flushes the remaining data and sets the final size.
    jpeg_finish_compress(&c);
    std::vector<uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&c);
    free(mem);
    return out;
}

TEST_F(Headless, TheKeyColourIsTransparentInPngAndJpeg) {
    // 32 x 32 green with a red 16 x 16 square in the middle.
    std::vector<std::string> rows(32, std::string(32, 'G'));
    // Columns and rows 8 to 23 turn red, which leaves a green margin 8 pixels wide.
    for (int y = 8; y < 24; ++y)
        rows[y].replace(8, 16, 16, 'R');
    plat::image::Rgba pic = Picture(rows);
    int png = LoadPng("k.png", pic);
    std::vector<uint8_t> jpeg = Jpeg(pic);
    std::ofstream(dir_ / "dat" / "k.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<long>(jpeg.size()));
    int jpg = plat::LoadGraphic("dat\\k.jpg");
    ASSERT_GE(png, 0);
    ASSERT_GE(jpg, 0);
    Fill(0, 0, 255);
    plat::DrawGraphic(0, 0, png, true);
    plat::DrawGraphic(50, 0, jpg, true);
    Show();
    // The points 2 and 30 lie well inside the margin, away from the red edge where JPEG smears
    // colours. The key has to work there even if the green did not come back exactly; the red
    // centre is allowed 24 per channel for the same loss.
    for (int base : {0, 50}) {
        EXPECT_EQ(At(base + 2, 2), kBlue) << base;
        EXPECT_EQ(At(base + 30, 30), kBlue) << base;
        EXPECT_EQ(At(base + 2, 16), kBlue) << base;
        EXPECT_TRUE(Near(At(base + 16, 16), kRed, 24)) << base << " " << At(base + 16, 16);
    }
}

// A one-pixel PNG written sample by sample, 8 or 16 bits deep, with a gamma chunk only when
// `gamma` is above 0.
std::vector<uint8_t> OnePixelPng(int depth, int colourType, const std::vector<int>& samples,
                                 double gamma) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Output goes into the vector handed over as the io pointer. The empty flush function is
    // needed because there is no file behind it.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, 1, 1, depth, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // png_write_info writes this chunk, so the gamma has to be set before that call.
    if (gamma > 0) png_set_gAMA(png, info, gamma);
    png_write_info(png, info);
    std::vector<uint8_t> row;
    for (int v : samples) {
        // PNG stores 16-bit samples high byte first: 0x4080 would be written as 0x40, 0x80.
        if (depth == 16) row.push_back(static_cast<uint8_t>(v >> 8));
        row.push_back(static_cast<uint8_t>(v));
    }
    png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(DecodePng, SamplesOfEveryDepthKeepTheirValues) {
    struct Case {
        const char* what;
        int depth, colourType;
        std::vector<int> samples;
        double gamma;
        int r, g, b, a;
    } cases[] = {
        {"8-bit RGB", 8, PNG_COLOR_TYPE_RGB, {64, 128, 192}, 0, 64, 128, 192, 255},
        {"16-bit RGBA",
         16,
         PNG_COLOR_TYPE_RGB_ALPHA,
         {0x4040, 0x8080, 0xC0C0, 0xFFFF},
         0,
         64,
         128,
         192,
         255},
        {"16-bit grey", 16, PNG_COLOR_TYPE_GRAY, {0x8080}, 0, 128, 128, 128, 255},
        {"16-bit key colour", 16, PNG_COLOR_TYPE_RGB, {0, 0xFFFF, 0}, 0, 0, 255, 0, 255},
        // A file that says it holds linear light is still brought to the screen's curve.
        {"16-bit linear", 16, PNG_COLOR_TYPE_GRAY, {0x8080}, 1.0, 186, 186, 186, 255},
    };
    // 0x4040 is 64 * 257, so 16-bit samples come down to 8 bits without a shift in value. Grey
    // fills all three colours, and a missing alpha reads as 255. The linear file holds 0x8080,
    // about 0.502; raised to 1 / 2.2 that is 0.731, or 186 out of 255.
    for (const Case& c : cases) {
        std::vector<uint8_t> file = OnePixelPng(c.depth, c.colourType, c.samples, c.gamma);
        plat::image::Rgba img;
        ASSERT_TRUE(plat::image::Decode(file.data(), file.size(), &img)) << c.what;
        // One pixel must give exactly four bytes; this also keeps the loop below within bounds.
        ASSERT_EQ(img.pixels.size(), 4u) << c.what;
        const int want[4] = {c.r, c.g, c.b, c.a};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(img.pixels[k], want[k], 1) << c.what << " channel " << k;
    }
}

TEST_F(Headless, BadFilesAndHandlesDrawNothing) {
    // The eight signature bytes are right and the rest is not, so the failure has to come from
    // decoding, not from recognising the format.
    std::ofstream(dir_ / "dat" / "bad.png", std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
    EXPECT_EQ(plat::LoadGraphic("dat\\bad.png"), -1);
    EXPECT_EQ(plat::LoadGraphic("dat\\missing.png"), -1);
    int img = LoadPng("a.png", Picture({"RRRR", "RRRR"}));
    // 1 + 4 reaches column 5 of a picture 4 wide.
    EXPECT_EQ(plat::DeriveGraphic(1, 0, 4, 1, img), -1);
    EXPECT_EQ(plat::DeriveGraphic(0, 0, 1, 1, -1), -1);
    int sub = plat::DeriveGraphic(2, 1, 2, 1, img);
    ASSERT_GE(sub, 0);
    Fill(0, 0, 0);
    plat::DrawGraphic(0, 0, -1, true);
    plat::DrawGraphic(0, 0, 9999, true);
    // A scale of 0 and an angle that is not a number must each draw nothing at all.
    plat::DrawRotatedGraphic(50, 50, 0.0, 0.0, img, true, false);
    plat::DrawRotatedGraphic(50, 50, 1.0, NAN, img, true, false);
    // The cut-out is 2 x 1, so only 10,10 and 11,10 turn red; 12,10 and 10,11 show that no more of
    // the parent comes along.
    plat::DrawGraphic(10, 10, sub, true);
    Show();
    EXPECT_EQ(At(0, 0), kBlack);
    EXPECT_EQ(At(50, 50), kBlack);
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(11, 10), kRed);
    EXPECT_EQ(At(12, 10), kBlack);
    EXPECT_EQ(At(10, 11), kBlack);
}

// A picture file whose bytes would not decode is read once, not after every render pass that
// asks for it again, until the file changes.
TEST_F(Headless, APictureThatWouldNotDecodeIsNotReadAgainUntilItsFileChanges) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(plat::image::EncodePng(Picture({"RRRR", "BBBB"}), &png));
    std::vector<uint8_t> flipped = png;
    // A PNG ends with the 12-byte IEND chunk, and the picture data's own 4-byte checksum stands
    // before it, so 20 bytes from the end is still data.
    flipped[png.size() - 20] ^= 0x01;  // inside the picture data: its check fails
    const fs::path file = dir_ / "dat" / "sheet.png";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(flipped.data()), static_cast<long>(flipped.size()));
    long before = plat::detail::GameFileReads();
    for (int frame = 0; frame < 50; ++frame)
        EXPECT_EQ(plat::LoadGraphic("dat\\sheet.png"), -1);
    // The count is compared with its earlier value, as other loads may have raised it. Fifty
    // failed loads may cost one read between them.
    EXPECT_EQ(plat::detail::GameFileReads() - before, 1);
    // Writes a good file under the same name: the remembered failure has to give way to it.
    EXPECT_GE(LoadPng("sheet.png", Picture({"RRRR", "BBBB"})), 0);
}

TEST_F(Headless, QuitBoxTextRendersWithKanaNotBoxes) {
    // Text asked for in MS UI Gothic is drawn with IPAPGothic.
    plat::SetFontStandIn("MS UI Gothic", "IPAPGothic");
    plat::SetFontSize(14);
    plat::SetFontThickness(12);
    plat::ChangeFont("MS UI Gothic");
    plat::ChangeFontType(0);
    // Every character alone: a face without kana draws the same empty box for all of them.
    const char* chars[] = {"終", "わ", "つ", "て", "し", "ま", "う", "の", "で", "す", "か", "？"};
    std::vector<std::vector<uint8_t>> shapes;
    for (const char* ch : chars) {
        Fill(0, 0, 0);
        ASSERT_EQ(
            plat::DrawString(4, 4, ch, plat::MakeColour(255, 255, 255), plat::MakeColour(0, 0, 0)),
            0);
        Show();
        std::vector<uint8_t> shape;
        int lit = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                // Reduced to lit or unlit, so that two shapes differ in their form and not merely
                // in the shade of their edges.
                shape.push_back(At(x, y).r > 128);
                lit += shape.back();
            }
        }
        // A blank drawing would also differ from all the others, so each character has to light
        // something as well.
        EXPECT_GT(lit, 5) << ch;
        for (const auto& other : shapes)
            EXPECT_NE(shape, other) << ch;
        shapes.push_back(shape);
    }
    // The whole question, black on white with its white edge, where the quit box draws it: it
    // must end inside the box, whose right edge is at x 179.
    Fill(255, 255, 255);
    ASSERT_EQ(plat::DrawString(24, 341, "終わつてしまうのですか？", plat::MakeColour(0, 0, 0),
                               plat::MakeColour(255, 255, 255)),
              0);
    Show();
    int dark = 0, right = 0;
    for (int y = 336; y < 360; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Only the black letters are this dark; the white edge vanishes into the white
            // background.
            if (At(x, y).r < 100) {
                ++dark;
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(dark, 200);
    EXPECT_GT(right, 24 + 9 * 14);  // still a line of twelve characters
    // Twelve characters at a full 14 pixels would run from 24 to 192, past the box, so the face
    // has to set kana narrower than that. The check above asks for more than 150, so the line has
    // not lost characters either.
    EXPECT_LT(right, 179);
}

TEST_F(Headless, FontsByHandle) {
    // The two fonts differ only in thickness, so any difference in lit pixels comes from that.
    int a = plat::MakeFont("MS UI Gothic", 14, 4, 0);
    int b = plat::MakeFont("MS UI Gothic", 14, 12, 0);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(plat::MakeFont("MS UI Gothic", 0, 4, 0), -1);
    Fill(0, 0, 0);
    EXPECT_EQ(plat::DrawStringWithFont(0, 0, "YES", plat::MakeColour(255, 255, 255), a, 0), 0);
    EXPECT_EQ(plat::DrawStringWithFont(0, 30, "YES", plat::MakeColour(255, 255, 255), b, 0), 0);
    // A handle that was never given out is reported as -1, and so is a font size of 0 above.
    EXPECT_EQ(plat::DrawStringWithFont(0, 60, "YES", plat::MakeColour(255, 255, 255), -1, 0), -1);
    EXPECT_EQ(plat::DrawStringWithFont(0, 60, "YES", plat::MakeColour(255, 255, 255), 99, 0), -1);
    Show();
    int thin = 0, thick = 0;
    // The two lines are 30 pixels apart, so these windows, y 0 to 19 and 30 to 49, do not overlap.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            thin += At(x, y).r > 128;
            thick += At(x, y + 30).r > 128;
        }
    EXPECT_GT(thin, 20);
    EXPECT_GT(thick, thin);  // thickness 12 is bold
}

class Headless16 : public Headless {
  protected:
    // Set in the constructor because SetUp passes the depth to SetGraphicsMode before Init.
    Headless16() { depth_ = 16; }
};

TEST_F(Headless16, SixteenBitColourRoundsToRgb565) {
    Fill(0, 0, 0);
    plat::DrawBox(0, 0, 10, 10, plat::MakeColour(255, 130, 7), true);
    plat::DrawBox(10, 0, 20, 10, plat::MakeColour(33, 66, 99), true);
    Show();
    // Each channel keeps its top 5 (6 for green) bits, read back scaled to 0..255.
    auto expand5 = [](int v) { return (v >> 3) * 255 / 31; };
    auto expand6 = [](int v) { return (v >> 2) * 255 / 63; };
    // In whole numbers 255, 130, 7 keeps 31, 32, 0 and reads back as 255, 129, 0; likewise 33, 66,
    // 99 becomes 32, 64, 98.
    EXPECT_EQ(At(5, 5), (Px{expand5(255), expand6(130), expand5(7)}));
    EXPECT_EQ(At(15, 5), (Px{expand5(33), expand6(66), expand5(99)}));
}

class HeadlessLinear : public Headless {
  protected:
    // SetUp hands this to SetDrawMode before the backend starts.
    HeadlessLinear() { drawMode_ = 1; }
};

TEST_F(HeadlessLinear, DrawingModeOneFiltersScaledImages) {
    int img = LoadPng("f.png", Picture({"RB"}));
    Fill(0, 0, 0);
    // 2 x 1 pixels at 8 times cover 92 to 107, so the seam between red and blue falls on x 100.
    // Unfiltered, that pixel would be pure red or pure blue, with the other channel at 0.
    plat::DrawRotatedGraphic(100, 100, 8.0, 0.0, img, true, false);
    plat::DrawGraphic(10, 10, img, true);  // unscaled stays exact
    Show();
    Px mid = At(100, 100);
    EXPECT_GT(mid.r, 40) << mid;
    EXPECT_GT(mid.b, 40) << mid;
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(11, 10), kBlue);
}

TEST_F(Headless, ScriptedInputAndTheVirtualClock) {
    plat::headless::SetHeldKeys(plat::headless::kKeyZ | plat::headless::kKeyEscape |
                                plat::headless::kKeyLeft);
    plat::headless::SetPadButtons(2, plat::PadButton(3));
    plat::headless::SetPadButtons(1, plat::kPadUp);
    // Keyboard and first pad are merged into one state: Z is button 1, Escape is button 9, the
    // left arrow is left, and up comes from the pad. The second pad answers for itself.
    EXPECT_EQ(plat::GetPadState(plat::kInputKeyAndPad1),
              plat::PadButton(1) | plat::PadButton(9) | plat::kPadLeft | plat::kPadUp);
    EXPECT_EQ(plat::GetPadState(plat::kInputPad2), plat::PadButton(3));
    EXPECT_EQ(plat::GetPadState(plat::kInputPad3), 0u);
    EXPECT_TRUE(plat::KeyDown(plat::kKeyEscape));
    EXPECT_FALSE(plat::KeyDown(plat::kKeyReturn));
    plat::headless::SetHeldKeys(0);
    plat::headless::SetPadButtons(1, 0);
    plat::headless::SetPadButtons(2, 0);

    uint32_t t0 = plat::TimeMs();
    plat::SleepMs(5);
    EXPECT_EQ(plat::TimeMs() - t0, 5u);
    plat::Flip();  // no vertical-blank wait asked for
    EXPECT_EQ(plat::TimeMs() - t0, 5u);
    plat::SetVsyncWait(true);
    for (int i = 0; i < 60; ++i)
        plat::Flip();
    // The clock starts at 0 and blanks fall on multiples of 1/60 s, not 1/60 s after each call:
    // from 5 ms the first comes at 16.67 ms and the sixtieth at 1000 ms. Three more blanks then
    // add 50 ms.
    EXPECT_EQ(plat::TimeMs(), 1000u);  // 60 blanks after 5 ms end on the 60th 1/60 s
    plat::WaitVblank(3);
    EXPECT_EQ(plat::TimeMs(), 1050u);
    plat::SetVsyncWait(false);
    EXPECT_EQ(plat::ProcessMessages(), 0);
}

// The pacing's one-ms waits ask for messages sixteen times a frame; the headless clock pumps
// SDL's queue once per 1/60 s of its time, so a close pushed mid-frame is seen in the next one.
TEST_F(Headless, MessagesArePumpedOncePerFrameOfHeadlessTime) {
    // This call uses up the pump of the first 1/60 s, so the event pushed next has to wait.
    EXPECT_EQ(plat::ProcessMessages(), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    for (int ms = 0; ms < 16; ++ms) {
        EXPECT_EQ(plat::ProcessMessages(), 0) << ms;
        plat::SleepMs(1);
    }
    EXPECT_EQ(plat::ProcessMessages(), 0);  // 16 ms: still the first 1/60 s
    // 17 ms is past 16.67 ms, so the queue is pumped again and the close is seen; it then lasts,
    // as the second -1 shows.
    plat::SleepMs(1);
    EXPECT_EQ(plat::ProcessMessages(), -1);
    EXPECT_EQ(plat::ProcessMessages(), -1);
}

}  // namespace

namespace {

TEST(FitPicture, KeepsTheAspectAndPrefersWholePixelScales) {
    ASSERT_EQ(plat::SetGraphicsMode(200, 720, 32, 60), 0);
    struct Case {
        int outW, outH;
        SDL_Rect want;
    } cases[] = {
        {200, 720, {0, 0, 200, 720}},       // the window as made
        {400, 1440, {0, 0, 400, 1440}},     // twice
        {2000, 1440, {800, 0, 400, 1440}},  // wide: pillarboxed
        {250, 900, {25, 90, 200, 720}},     // 1.25 fits: 1 is whole and close enough
        {640, 480, {253, 0, 133, 480}},     // smaller than the picture: scaled down
        {1280, 1024, {498, 0, 284, 1024}},  // 1.42: a whole 1 would waste too much
        {1920, 2160, {660, 0, 600, 2160}},  // 3 exactly
        {0, 720, {0, 0, 0, 0}},
    };
    // The scale is the smaller of the two ratios and the rest is split evenly: 2000 x 1440 gives
    // 2, a width of 400 and (2000 - 400) / 2 = 800 on the left. 640 x 480 gives 480 / 720, so 133
    // wide. A window without area gives an empty rectangle.
    for (const Case& c : cases) {
        SDL_Rect r = plat::detail::FitPicture(c.outW, c.outH);
        EXPECT_TRUE(r.x == c.want.x && r.y == c.want.y && r.w == c.want.w && r.h == c.want.h)
            << c.outW << "x" << c.outH << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

// A window is cleared only beside the picture: the bars and the picture together cover every
// pixel of it exactly once, or last frame's pixels would show (or be cleared under the picture).
TEST(FitPicture, BarsAndPictureCoverTheWindowOnce) {
    ASSERT_EQ(plat::SetGraphicsMode(200, 720, 32, 60), 0);
    // 201 x 721 leaves a single odd pixel each way, which an even split could lose, and 1 x 1 is
    // smaller than any sensible picture.
    const int sizes[][2] = {{200, 720}, {400, 1440},  {2000, 1440}, {250, 900},
                            {640, 480}, {1280, 1024}, {201, 721},   {1, 1}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        const SDL_Rect picture = plat::detail::FitPicture(w, h);
        // Letterbox fills in as many bars as it needs and returns how many; entries past that
        // count are not set.
        SDL_Rect bars[4];
        const int n = plat::detail::Letterbox(w, h, picture, bars);
        // One counter per window pixel: 0 at the end would be a gap, 2 an overlap. `paint` ignores
        // parts outside the window, so they are not counted.
        std::vector<int> covered(static_cast<size_t>(w) * h, 0);
        auto paint = [&](const SDL_Rect& r) {
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x)
                    if (x >= 0 && y >= 0 && x < w && y < h) ++covered[size_t(y) * w + x];
        };
        paint(picture);
        for (int i = 0; i < n; ++i)
            paint(bars[i]);
        EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), static_cast<long>(covered.size()))
            << w << "x" << h << " with " << n << " bars";
        if (picture.w == w && picture.h == h) {
            EXPECT_EQ(n, 0) << w << "x" << h;
        }
    }
}

}  // namespace

// A white 4 x 4 block cut out of a picture whose pixels around it are clear, stretched and
// scaled up with filtering: it stays solid white out to its edges.
void StretchCutOutAndCheck(Headless* t) {
    // The white block takes columns and rows 2 to 5, with clear pixels on all sides.
    std::vector<std::string> rows(8, std::string(8, '.'));
    for (int y = 2; y < 6; ++y)
        rows[y].replace(2, 4, 4, 'W');
    int sheet = t->LoadPng("s.png", Picture(rows));
    int block = plat::DeriveGraphic(2, 2, 4, 4, sheet);
    // In a helper like this, a failed ASSERT leaves only the helper, not the test that called it.
    ASSERT_GE(block, 0);
    t->Fill(0, 0, 255);
    plat::DrawStretchedGraphic(20, 20, 180, 60, block, true);
    // 4 pixels at 10 times give 40 around the centre: x 80 to 119 and y 180 to 219, so 79 is still
    // background.
    plat::DrawRotatedGraphic(100, 200, 10.0, 0.0, block, true, false);
    t->Show();
    // The outermost rows and columns are the ones a filter would mix with the clear neighbours,
    // letting blue or black through.
    for (int x = 20; x < 180; ++x) {
        EXPECT_EQ(t->At(x, 20), kWhite) << x;
        EXPECT_EQ(t->At(x, 59), kWhite) << x;
    }
    for (int y = 20; y < 60; ++y) {
        EXPECT_EQ(t->At(20, y), kWhite) << y;
        EXPECT_EQ(t->At(179, y), kWhite) << y;
    }
    EXPECT_EQ(t->At(80, 180), kWhite);
    EXPECT_EQ(t->At(119, 219), kWhite);
    EXPECT_EQ(t->At(79, 180), kBlue);
}

TEST_F(HeadlessLinear, StretchedCutOutDoesNotPickUpItsNeighbours) {
    StretchCutOutAndCheck(this);
}

TEST_F(HeadlessLinear, ACutOutFollowsAScreenCopyIntoItsPicture) {
    int sheet = LoadPng("s.png", Picture({"RRRR", "RRRR"}));
    int cut = plat::DeriveGraphic(2, 0, 2, 2, sheet);
    ASSERT_GE(cut, 0);
    Fill(0, 0, 0);
    // Drawn once before the parent changes, so that anything kept for the cut-out from this draw
    // would be out of date afterwards.
    plat::DrawStretchedGraphic(0, 0, 20, 20, cut, true);
    Show();
    ASSERT_EQ(At(10, 10), kRed);
    Fill(0, 0, 255);
    // Changes the parent only; the cut-out shares its pixels, so it must turn blue without being
    // derived again. Red drawn over the blue background would give a stale copy away.
    plat::CopyScreenToGraphic(0, 0, 4, 2, sheet);
    plat::DrawStretchedGraphic(0, 0, 20, 20, cut, true);
    Show();
    EXPECT_EQ(At(10, 10), kBlue);
}

TEST_F(HeadlessLinear, AnImageTooLargeForABorderedCopyDrawsAllTheSame) {
    // 600 x 600 bordered is more than the pool of copies holds: it is drawn from its own pixels,
    // and the small image drawn after it is still drawn right.
    int big = plat::MakeGraphic(600, 600, false);
    int small = LoadPng("r.png", Picture({"RR", "RR"}));
    ASSERT_GE(big, 0);
    ASSERT_GE(small, 0);
    Fill(0, 0, 255);
    plat::CopyScreenToGraphic(0, 0, 200, 600, big);  // its left third blue, the rest black
    Fill(255, 255, 255);
    // 600 to 120 is a fifth of the size: the blue part ends at x 40, black runs on to 119, and 120
    // is background again.
    plat::DrawStretchedGraphic(0, 0, 120, 120, big, true);
    plat::DrawRotatedGraphic(150, 300, 10.0, 0.5, small, true, false);
    Show();
    EXPECT_EQ(At(20, 60), kBlue);
    EXPECT_EQ(At(100, 60), kBlack);
    EXPECT_EQ(At(119, 119), kBlack);
    EXPECT_EQ(At(120, 60), kWhite);
    EXPECT_EQ(At(150, 300), kRed);
    EXPECT_EQ(At(150, 309), kRed);  // filtered to its edge, no colour from outside it
}
