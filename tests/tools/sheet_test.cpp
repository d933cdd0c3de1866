// SPDX-License-Identifier: MIT
// Sheet 0 as the game's loader and cut table will see it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/images.h"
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

// The part of the sheet the game's own cut table takes for `image` (its border left out unless
// the row takes the region whole); width 0 when the table has no row for it.
Rect CutOf(int image) {
    for (int i = 0; i < gfx::cutTableRows && gfx::cutTable[i].sheet >= 0; ++i) {
        const gfx::CutRow& row = gfx::cutTable[i];
        if ((row.image & ~gfx::kCutWhole) != image) continue;
        const int inset = (row.image & gfx::kCutWhole) ? 0 : 1;
        return {row.x + inset, row.y + inset, row.width - 2 * inset, row.height - 2 * inset};
    }
    return {0, 0, 0, 0};
}

bool IsSparkFrame(int image) {
    return image >= 896 && image < 920;
}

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

// Every row of the game's cut table lands on a picture, so nothing the game draws comes out
// blank. (The spark frames fade to nothing by design; their own test follows.)
TEST_F(SheetTest, EveryCutOfTheGamesTableHoldsAPicture) {
    int rows = 0;
    for (int i = 0; i < gfx::cutTableRows && gfx::cutTable[i].sheet >= 0; ++i) {
        const int image = gfx::cutTable[i].image & ~gfx::kCutWhole;
        if (image == 0 || IsSparkFrame(image)) continue;  // image 0 is never drawn
        const Rect r = CutOf(image);
        ASSERT_GE(r.x, 0);
        ASSERT_LE(r.x + r.w, 512);
        ASSERT_LE(r.y + r.h, 512);
        const int need = std::max(12, r.w * r.h / 20);
        EXPECT_GE(Coverage(*sheet_, r, 64), need) << "image " << image << " is (nearly) empty";
        ++rows;
    }
    EXPECT_GT(rows, 60);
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

// Enemy bullets are drawn additively, and the beamer on the planet's rim is what the rings aim
// at: wherever a bullet crosses the planet's visible half it must brighten the ground clearly,
// which white clouds would not allow.
TEST_F(SheetTest, EnemyBulletsStandOutOverThePlanet) {
    const uint8_t bullets[][3] = {{255, 64, 140},
                                  {255, 153, 38}};  // the rings' pink, the fans' orange
    const double weight[3] = {0.30, 0.59, 0.11};
    for (const auto& tint : bullets) {
        double least = 255;
        for (int y = 256; y < 384; ++y) {
            for (int x = 256; x < 512; ++x) {
                const uint8_t* p = sheet_->At(x, y);
                if (p[3] < 255) continue;
                double gain = 0;
                for (int c = 0; c < 3; ++c)
                    gain += weight[c] * (std::min(255, p[c] + tint[c]) - p[c]);
                least = std::min(least, gain);
            }
        }
        EXPECT_GE(least, 64) << "bullet " << int(tint[0]) << "," << int(tint[1]) << ","
                             << int(tint[2]);
    }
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
    for (int chain = 0; chain < 3; ++chain) {
        double previous = 1e18, first = 0;
        for (int f = 0; f < 8; ++f) {
            const Rect r = CutOf(896 + 8 * chain + f);
            ASSERT_GT(r.w, 0);
            double energy = 0;
            for (int y = r.y; y < r.y + r.h; ++y) {
                for (int x = r.x; x < r.x + r.w; ++x) {
                    const uint8_t* p = sheet_->At(x, y);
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
