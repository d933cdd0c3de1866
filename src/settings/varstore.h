// SPDX-License-Identifier: MIT
// The variable store: the 64 game-wide integers that outlive a run (settings, button
// assignments, the game state), held masked in memory and saved scrambled to "skyvorden.sav".
#pragma once

#include <cstdint>

namespace settings {

constexpr int kVarSlots = 64;

// Slot numbers. Slots without a name are spare but saved and loaded like the rest.
namespace slot {
constexpr int reserved1 = 1;
constexpr int reserved2 = 2;
// Raw button masks in the joypad bit layout; kNoButton stands for none.
constexpr int keyShot = 5;
constexpr int keyBeamerLeft = 6;
constexpr int keyBeamerRight = 7;
constexpr int keyAux1 = 8;
constexpr int keyAux2 = 9;
constexpr int keyAux3 = 10;
constexpr int keyScreenshot = 11;
constexpr int keyAux4 = 12;
constexpr int keyAux5 = 13;
constexpr int randomId = 15;
constexpr int windowed = 16;  // above 0: windowed
constexpr int reserved17 = 17;
constexpr int frameSkip = 18;    // above 0: every other frame drawn
constexpr int timerPacing = 19;  // above 0: paced by the clock, else by the vertical blank
constexpr int colour16 = 20;     // above 0: 16-bit colour
constexpr int reserved21 = 21;
constexpr int musicVolume = 22;   // 0..100
constexpr int effectVolume = 23;  // 0..100
constexpr int saveSeed = 24;      // only ever meaningful inside the file
constexpr int gameState = 26;
constexpr int reserved29 = 29;
constexpr int reserved30 = 30;
constexpr int formatWord = 31;
}  // namespace slot

// Bit 30: a button no ordinary pad has, so a key slot holding it is unassigned.
constexpr int32_t kNoButton = 0x40000000;

// The masked words as they are held. A slot whose word is 0 reads as its mask, not as 0.
extern uint32_t VarStore[kVarSlots];

// Slot numbers are not range-checked: callers pass the constants above.
int32_t VarGet(int s);
void VarSet(int s, int32_t value);

// The mask a slot's value is XORed with; fixed for good, or old save files load as garbage.
uint32_t SlotMask(int s);

// Key slots 5..13 back to the default assignment.
void ResetKeySlots();
// Every slot to its default, with a fresh randomId from the random generator.
void ResetVarsToDefaults();

}  // namespace settings

// Slot names read as slot::gameState wherever they stand.
namespace slot = settings::slot;
