// SPDX-License-Identifier: MIT
#include "gfx/text.h"

#include <cstdint>

#include "gfx/draw_queue.h"
#include "gfx/fonts.h"
#include "gfx/render.h"
#include "platform/font.h"

namespace gfx {

namespace {

// Draws strings and numbers by turning each character or digit into an image number counted from a
// glyph base, then stepping the pen by a per-character advance. Sheet text and numbers go straight
// to DrawImageNow, while the play clock is split into fields and pushed onto the draw queue, to
// come back through DrawNumberNow in the render pass. Platform-font text shares only the text
// table with the rest.
constexpr int kBlankAdvance = 6;
constexpr int kVoicingAdvance = 3;
constexpr int kVoicingOffset = 2;  // up and left, over the glyph before it
constexpr int kNarrowTrim = 6;     // capital I is drawn narrower
constexpr int kKanaExtra = 2;      // half-width kana are drawn wider
constexpr unsigned char kBlank = 0x20;
constexpr unsigned char kCapitalI = 0x49;
constexpr unsigned char kKanaFirst = 0xA0;
constexpr unsigned char kVoicingFirst = 0xDE;

constexpr int kClockHundredthsLimit = 60000000;  // 10000 minutes
constexpr int kClockFrozen = 59999999;           // 9999:59:99

bool GlyphBaseOk(int base) {
    return base >= kGlyphBaseMin && base <= kGlyphBaseMax;
}

// Two digits with a colon in front; the leading zero of a one-digit value is its own glyph.
void PushClockPair(int x, int y, int value) {
    PushNumber(x, y, kClockLayer, value, 2, 0);
    PushImage(x - 6, y, kClockLayer, kImageColon);
    // PushNumber leaves the left cell empty here: 7 lands in the right cell and this glyph makes
    // it 07; 0 becomes 00.
    if (value < 10) PushImage(x, y, kClockLayer, kImageDigit0);
}

}  // namespace

const char* UiText(int index) {
    if (index < 0 || index >= kUiTextCount || kUiTextTable[index] == nullptr) return "";
    return kUiTextTable[index];
}

void DrawSheetText(int x, int y, const char* text, int glyphBase, int advance) {
    if (!GlyphBaseOk(glyphBase) || text == nullptr) return;
    for (const char* p = text; *p != '\0'; ++p) {
        // Plain char may be signed; without the cast kana bytes would be negative and miss the
        // range tests below.
        unsigned char ch = static_cast<unsigned char>(*p);
        // With base 512, 'A' (0x41) gives 512 - 32 + 65 = 545.
        uint32_t glyph = static_cast<uint32_t>(glyphBase - kBlank + ch);
        if (ch == kBlank) {
            x += kBlankAdvance;
        } else if (ch >= kVoicingFirst) {
            DrawImageNow(x - kVoicingOffset, y - kVoicingOffset, glyph);
            x += kVoicingAdvance;
        } else if (ch >= kKanaFirst) {
            DrawImageNow(x, y, glyph);
            x += advance + kKanaExtra;
        } else if (ch == kCapitalI) {
            DrawImageNow(x, y, glyph);
            x += advance - kNarrowTrim;
        } else {
            DrawImageNow(x, y, glyph);
            x += advance;
        }
    }
}

void DrawUiText(int x, int y, int textIndex, int glyphBase, int advance) {
    if (textIndex < 0 || textIndex >= kUiTextCount) return;
    DrawSheetText(x, y, UiText(textIndex), glyphBase, advance);
}

void DrawNumberNow(int x, int y, int value, int digitCells, int glyphBase, int spacing,
                   bool leadingZeros) {
    if (!GlyphBaseOk(glyphBase)) return;
    bool negative = value < 0;
    // Unsigned, so the most negative value has a magnitude too.
    uint32_t v = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // 64 bits: cell counts and spacings come from command words, which may hold anything.
    int64_t cellX = x + (static_cast<int64_t>(digitCells) - 1) * spacing;
    // Runs from the lowest digit leftwards. For 42 in 3 cells of 11 at x = 100, the 2 goes to 122
    // and the 4 to 111; the third round draws nothing and leaves cellX at 100, so -42 gets its
    // minus at 99.
    for (int i = 0; i < digitCells; ++i) {
        // The i == 0 test makes a plain zero show one digit.
        if (leadingZeros || i == 0 || v >= 1) {
            DrawImageNow(static_cast<int>(cellX), y, static_cast<uint32_t>(glyphBase) + v % 10);
            cellX -= spacing;
        }
        v /= 10;
    }
    if (negative) DrawImageNow(static_cast<int>(cellX - 1), y, kImageMinus);
}

void PushClock(int x, int y, int hundredths) {
    if (hundredths < 0) return;
    // For 123456 the fields below are 56 hundredths, 34 seconds and 20 minutes, shown as 20:34:56.
    int t = hundredths >= kClockHundredthsLimit ? kClockFrozen : hundredths;
    PushClockPair(x + 94, y, t % 100);
    PushClockPair(x + 66, y, (t / 100) % 60);
    // Four cells from x + 16 end at x + 60, where the seconds' colon starts. The clock takes five
    // to seven queue slots.
    PushNumber(x + 16, y, kClockLayer, (t / 6000) % 10000, 4, 0);
}

int DrawUiTextFont(int x, int y, int textIndex, int fontStyle) {
    // A bad index or style returns -1 without calling the platform; a null entry inside the table
    // is drawn as an empty string.
    if (textIndex < 0 || textIndex >= kUiTextCount) return -1;
    int font;
    if (fontStyle == 0) {
        font = gfx::fontA;
    } else if (fontStyle == 1) {
        font = gfx::fontB;
    } else {
        return -1;
    }
    return plat::DrawStringWithFont(x, y, UiText(textIndex), gfx::colourWhite, font, 0);
}

}  // namespace gfx
