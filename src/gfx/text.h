// SPDX-License-Identifier: MIT
// Words and numbers: the UI text table, the bitmap font cut from sheet 0, numbers in its digit
// glyphs, the play clock, and text in the platform font. These draw immediately; blend and
// brightness are the caller's.
#pragma once

#include "gfx/ui_text_table.h"
#include "screen/layers.h"

namespace gfx {

// Entry `index`, or "" for an index outside the table.
const char* UiText(int index);

// UI text indices.
constexpr int kTextGameOver = 1;
constexpr int kTextYes = 2;
constexpr int kTextNon = 3;
constexpr int kTextVague = 4;
constexpr int kTextStart = 5;
constexpr int kTextConfig = 6;
constexpr int kTextQuit = 7;
constexpr int kTextWaveNameFirst = 8;  // "UNE"; waves 1..16 are 8..23
constexpr int kTextGuunerReload = 24;
constexpr int kTextBeamerReload = 25;
constexpr int kTextPlanetDamaged = 26;
constexpr int kTextDesparaiso = 27;
constexpr int kTextExit = 28;
constexpr int kTextShot = 29;
constexpr int kTextBeamerLeft = 30;
constexpr int kTextBeamerRight = 31;
constexpr int kTextDefault = 32;
constexpr int kTextVolumeSe = 33;
constexpr int kTextVolumeBgm = 34;
constexpr int kTextShootBeam = 35;
constexpr int kTextGood = 36;
constexpr int kTextGreat = 37;
constexpr int kTextWonderful = 38;
constexpr int kTextCongratulations = 39;
constexpr int kTextRecovery = 40;

// The image standing for character 0x20 (text) or for the digit 0 (numbers). Any base outside
// 512..767 draws nothing.
constexpr int kGlyphBaseText = 512;
constexpr int kGlyphBaseDigits = 528;
constexpr int kGlyphBaseMin = 512;
constexpr int kGlyphBaseMax = 767;
constexpr int kTextAdvance = 11;  // pixels

// Glyph images used on their own.
constexpr int kImagePlus = 523;
constexpr int kImageMinus = 525;
constexpr int kImageDigit0 = 528;
constexpr int kImageColon = 538;

constexpr int kClockLayer = screen::layer::hud;

// Bytes as in code page 932: 0x20..0x5F and the half-width kana 0xA0..0xDF have glyphs. Blank
// moves on 6, capital I advance - 6, kana advance + 2; the voicing marks 0xDE, 0xDF sit over
// the previous glyph and move on 3.
void DrawSheetText(int x, int y, const char* text, int glyphBase, int advance);
void DrawUiText(int x, int y, int textIndex, int glyphBase, int advance);

// Right-aligned in `digitCells` cells `spacing` apart, the leftmost at x. Without leading zeros
// digits stop after the most significant one (0 still shows). A minus sign goes one pixel left
// of the next free cell; digits beyond the cells are lost.
void DrawNumberNow(int x, int y, int value, int digitCells, int glyphBase, int spacing,
                   bool leadingZeros);

// Queues mmmm:ss:hh on the clock layer, from hundredths of a second; nothing for a negative
// time, frozen at 9999:59:99 from 60,000,000 on.
void PushClock(int x, int y, int hundredths);

// The entry in the platform font, white (the brightness tints it): style 0 font A, 1 font B.
// The platform's result.
int DrawUiTextFont(int x, int y, int textIndex, int fontStyle);

}  // namespace gfx
