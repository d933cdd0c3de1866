// SPDX-License-Identifier: MIT
#include "settings/varstore.h"

#include "platform/input.h"

namespace settings {

namespace {

// Fixed for all builds: changing either makes every existing save file load as garbage.
constexpr uint32_t kMaskMul = 0x2C1B3C6Du;
constexpr uint32_t kMaskAdd = 0x297A2D39u;

struct KeyDefault {
    int s;
    int32_t value;
};
// Raw pad buttons; on the keyboard Z is button 1, A button 4, S and D buttons 5 and 6.
constexpr int32_t Button(int k) {
    return static_cast<int32_t>(plat::PadButton(k));
}
constexpr KeyDefault kKeyDefaults[] = {
    {slot::keyShot, Button(1)},        {slot::keyBeamerLeft, Button(5)},
    {slot::keyBeamerRight, Button(6)}, {slot::keyAux1, Button(4)},
    {slot::keyAux2, kNoButton},        {slot::keyAux3, kNoButton},
    {slot::keyScreenshot, kNoButton},  {slot::keyAux4, kNoButton},
    {slot::keyAux5, kNoButton},
};

}  // namespace

uint32_t VarStore[kVarSlots];

uint32_t SlotMask(int s) {
    return (static_cast<uint32_t>(s) * kMaskMul + kMaskAdd) & 0x7FFFFFFFu;
}

int32_t VarGet(int s) {
    return static_cast<int32_t>(VarStore[s] ^ SlotMask(s));
}

void VarSet(int s, int32_t value) {
    VarStore[s] = static_cast<uint32_t>(value) ^ SlotMask(s);
}

void ResetKeySlots() {
    for (const KeyDefault& k : kKeyDefaults)
        VarSet(k.s, k.value);
}

}  // namespace settings
