// SPDX-License-Identifier: MIT
#include "app/hotkeys.h"

#include <cstdint>

#include "platform/input.h"

namespace app {
namespace {

// Turns held keys and pad menu buttons into single presses. Each read keeps the previous states
// and samples new ones, and a query compares the two, so a key held for many reads counts as
// pressed in the first alone.
constexpr int kCount = static_cast<int>(HotKey::kCount);

bool down[kCount];
bool wasDown[kCount];

bool AnyKeyDown(int a, int b) {
    return plat::KeyDown(a) || plat::KeyDown(b);
}

}  // namespace

void ReadHotKeys() {
    // Copied before sampling: afterwards both arrays would match and no press would show.
    for (int i = 0; i < kCount; ++i)
        wasDown[i] = down[i];
    const uint32_t menu = plat::GetPadMenuButtons();
    down[static_cast<int>(HotKey::kScreenshot)] = AnyKeyDown(plat::kKeyF12, plat::kKeyPrintScreen);
    down[static_cast<int>(HotKey::kPause)] =
        AnyKeyDown(plat::kKeyP, plat::kKeyPause) || (menu & plat::kMenuStart) != 0;
    down[static_cast<int>(HotKey::kPadQuit)] = (menu & (plat::kMenuBack | plat::kMenuGuide)) != 0;
    down[static_cast<int>(HotKey::kEscape)] = plat::KeyDown(plat::kKeyEscape);
}

bool HotKeyPressed(HotKey key) {
    const int i = static_cast<int>(key);
    return down[i] && !wasDown[i];
}

void ResetHotKeys() {
    for (int i = 0; i < kCount; ++i)
        down[i] = wasDown[i] = false;
}

}  // namespace app
