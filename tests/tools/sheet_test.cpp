// Sheet 0 as the game's loader and cut table will see it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/decode.h"

namespace assets_test {
namespace {

class SheetTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        sheet_ = new Picture;
        ASSERT_TRUE(DecodePng(ReadBytes(AssetPath("sv10000.png")), sheet_));
    }
    static void TearDownTestSuite() {
        delete sheet_;
        sheet_ = nullptr;
    }
    static Picture* sheet_;
};
Picture* SheetTest::sheet_ = nullptr;

struct Rect {
    int x, y, w, h;
};

// Count of pixels in r at least this opaque.
int Coverage(const Picture& p, Rect r, int minAlpha) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            n += p.At(x, y)[3] >= minAlpha;
    return n;
}

// Where the game's cut table takes each picture from (the part inside the cut's border).
struct Cut {
    int image;
    Rect r;
};
const Cut kCuts[] = {
    {1, {104, 0, 24, 16}},      {4, {1, 449, 254, 62}},       {5, {130, 65, 46, 46}},
    {2048, {1, 65, 30, 46}},    {2049, {33, 65, 30, 46}},     {2050, {65, 65, 30, 46}},
    {2051, {97, 65, 30, 46}},   {2052, {1, 161, 30, 14}},     {2053, {1, 177, 30, 14}},
    {2054, {129, 385, 62, 62}}, {2056, {1, 113, 30, 46}},     {2057, {33, 113, 30, 46}},
    {2058, {65, 113, 30, 46}},  {2059, {97, 113, 30, 46}},    {2560, {225, 257, 30, 14}},
    {2562, {129, 321, 62, 62}}, {4352, {129, 265, 46, 54}},   {4353, {1, 193, 94, 62}},
    {4357, {97, 193, 62, 62}},  {4358, {81, 161, 46, 30}},    {4359, {33, 161, 46, 30}},
    {6144, {256, 0, 256, 256}}, {6145, {256, 256, 256, 256}},
};

TEST_F(SheetTest, IsFullSizeAndNeverTheKeyColour) {
    ASSERT_EQ(sheet_->w, 512);
    ASSERT_EQ(sheet_->h, 512);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            const uint8_t* p = sheet_->At(x, y);
            ASSERT_FALSE(p[0] == 0 && p[1] == 255 && p[2] == 0)
                << "pure green at " << x << "," << y;
        }
    }
}

// Bilinear scaling mixes a sprite's edge with its transparent neighbours' colour; that colour
// must come from the sprite, or a dark fringe shows. Returns how many edge pixels it checked.
int ExpectBledEdges(const Picture& p, const char* what) {
    int checked = 0;
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const uint8_t* px = p.At(x, y);
            if (px[3] != 0) continue;
            int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0}, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= p.w || ny >= p.h) continue;
                    const uint8_t* q = p.At(nx, ny);
                    if (q[3] == 0) continue;
                    ++n;
                    for (int c = 0; c < 3; ++c) {
                        lo[c] = std::min(lo[c], static_cast<int>(q[c]));
                        hi[c] = std::max(hi[c], static_cast<int>(q[c]));
                    }
                }
            }
            if (n == 0) continue;
            ++checked;
            for (int c = 0; c < 3; ++c) {
                if (px[c] + 1 < lo[c] || px[c] > hi[c] + 1) {
                    ADD_FAILURE() << what << ": fringe colour at " << x << "," << y << " channel "
                                  << c;
                    return checked;
                }
            }
        }
    }
    return checked;
}

TEST_F(SheetTest, TransparentPixelsCarryTheirNeighboursColour) {
    EXPECT_GT(ExpectBledEdges(*sheet_, "sheet"), 1000);  // the sheet has plenty of sprite edges
    Picture splash;
    ASSERT_TRUE(DecodePng(ReadBytes(std::string(SKYVORDEN_DAT_DIR) + "/splash.dat"), &splash));
    EXPECT_GT(ExpectBledEdges(splash, "splash"), 100);  // the splash turns and scales its logo
}

TEST_F(SheetTest, SolidBlockIsOpaqueWhiteAndPlaceholderDrawsNothing) {
    for (int y = 4; y < 12; ++y) {
        for (int x = 36; x < 44; ++x) {
            const uint8_t* p = sheet_->At(x, y);
            ASSERT_EQ(p[0] + p[1] + p[2] + p[3], 4 * 255) << x << "," << y;
        }
    }
    EXPECT_EQ(Coverage(*sheet_, {4, 4, 8, 8}, 1), 0);
}

TEST_F(SheetTest, EveryCutHoldsAPicture) {
    for (const Cut& c : kCuts) {
        const int area = c.r.w * c.r.h;
        EXPECT_GE(Coverage(*sheet_, c.r, 64), area / 20)
            << "image " << c.image << " is (nearly) empty";
    }
    for (int i = 0; i < 44; ++i) {
        const Rect r{193 + 16 * (i % 4), 273 + 16 * (i / 4), 14, 14};
        EXPECT_GE(Coverage(*sheet_, r, 128), 12) << "bullet " << 2576 + i;
    }
}

TEST_F(SheetTest, BackdropTileJoinsItselfTopToBottom) {
    auto rowDiff = [&](int a, int b) {
        double sum = 0;
        for (int x = 256; x < 512; ++x)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(sheet_->At(x, a)[c] - sheet_->At(x, b)[c]);
        return sum / 256;
    };
    double worstInside = 0;
    for (int y = 0; y < 255; ++y)
        worstInside = std::max(worstInside, rowDiff(y, y + 1));
    EXPECT_LE(rowDiff(255, 0), worstInside);
    for (int y = 0; y < 256; ++y)
        ASSERT_EQ(sheet_->At(256 + 17, y)[3], 255) << "the tile is opaque";
}

TEST_F(SheetTest, PlanetIsARoundDiscOnATransparentGround) {
    EXPECT_EQ(sheet_->At(384, 384)[3], 255);
    EXPECT_EQ(sheet_->At(384, 256 + 12)[3], 255);  // top of the disc, the part the game shows
    for (const Rect corner :
         {Rect{256, 256, 20, 20}, Rect{492, 256, 20, 20}, Rect{256, 492, 20, 20}})
        EXPECT_EQ(Coverage(*sheet_, corner, 1), 0);
}

// The title is drawn centred on the 200-pixel-wide screen, so of its 254 columns only the middle
// 200 show; the wordmark below its star band must keep inside them.
TEST_F(SheetTest, TitleWordmarkFitsOnTheScreen) {
    const int left = 1 + (254 - 200) / 2;  // first sheet column on screen
    int inside = 0;
    for (int y = 449 + 28; y < 511; ++y) {
        for (int x = 1; x < 255; ++x) {
            const bool visible = sheet_->At(x, y)[3] > 0;
            if (x < left || x >= left + 200)
                ASSERT_FALSE(visible) << "title ink off screen at " << x << "," << y;
            else
                inside += visible;
        }
    }
    EXPECT_GT(inside, 2000);
}

// Sparks are animated by stepping through eight frames and then vanish; each frame must be
// fainter than the one before, or the burst flickers instead of fading.
TEST_F(SheetTest, SparkChainsFadeOut) {
    const int xs[4] = {5, 37, 69, 101};
    const int rows[3][2] = {{325, 357}, {421, 453}, {261, 293}};
    for (int chain = 0; chain < 3; ++chain) {
        double previous = 1e18, first = 0;
        for (int f = 0; f < 8; ++f) {
            double energy = 0;
            for (int y = 0; y < 22; ++y) {
                for (int x = 0; x < 22; ++x) {
                    const uint8_t* p = sheet_->At(xs[f % 4] + x, rows[chain][f / 4] + y);
                    energy += p[3] / 255.0 * (p[0] + p[1] + p[2]);
                }
            }
            if (f == 0) first = energy;
            EXPECT_LT(energy, previous) << "chain " << chain + 1 << " frame " << f;
            previous = energy;
        }
        EXPECT_LT(previous, first / 4) << "chain " << chain + 1 << " ends faint";
    }
}

// The text routine draws a glyph at x and moves on 11 pixels (5 after 'I'); ink beyond that
// would run into the next letter. Every character the game's texts use must have a glyph.
TEST_F(SheetTest, GlyphsFitTheirAdvanceAndShareOneBaseline) {
    const char* used = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-:";
    int baseline = -1, capTop = -1;
    for (const char* c = used; *c; ++c) {
        const int cell = *c - 0x20;
        const int ox = (cell % 16) * 16 + 1, oy = (cell / 16) * 16 + 1;
        const int advance = *c == 'I' ? 5 : 11;
        int inkRight = -1, top = 14, bottom = -1;
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 14; ++x) {
                if (sheet_->At(ox + x, oy + y)[3] < 64) continue;
                inkRight = std::max(inkRight, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(inkRight, 0) << "no glyph for '" << *c << "'";
        EXPECT_LT(inkRight, advance) << "'" << *c << "' runs into the next letter";
        if (*c < 'A' || *c > 'Z' || *c == 'Q') continue;
        // Shadow included: the strong ink's lowest row is the shadow under the baseline.
        if (baseline < 0) baseline = bottom, capTop = top;
        EXPECT_EQ(bottom, baseline) << "'" << *c << "'";
        EXPECT_EQ(top, capTop) << "'" << *c << "'";
    }
}

// The clock draws a colon 11 pixels after a digit and the next digit 6 pixels after the colon
// ("12:34:56" built from numbers and colons); the colon should stand midway in that gap.
TEST_F(SheetTest, ClockColonStandsMidwayBetweenDigits) {
    auto inkColumns = [&](char ch, int* left, int* right) {
        const int cell = ch - 0x20, ox = (cell % 16) * 16 + 1, oy = (cell / 16) * 16 + 1;
        *left = 14, *right = -1;
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 14; ++x) {
                if (sheet_->At(ox + x, oy + y)[3] < 128) continue;
                *left = std::min(*left, x);
                *right = std::max(*right, x);
            }
        }
    };
    int digitLeft = 14, digitRight = -1;
    for (char d = '0'; d <= '9'; ++d) {
        int l, r;
        inkColumns(d, &l, &r);
        digitLeft = std::min(digitLeft, l);
        digitRight = std::max(digitRight, r);
    }
    int colonLeft, colonRight;
    inkColumns(':', &colonLeft, &colonRight);
    const int before = colonLeft - (digitRight - 11) - 1;  // free columns after the digit
    const int after = (6 + digitLeft) - colonRight - 1;    // and before the next one
    EXPECT_GE(before, 1);
    EXPECT_GE(after, 1);
    EXPECT_LE(std::abs(before - after), 2) << "before " << before << ", after " << after;
}

}  // namespace
}  // namespace assets_test
