// SPDX-License-Identifier: MIT
#include "game/config_screen.h"

#include <cstdint>

#include "behaviour/attributes.h"
#include "entity/table.h"
#include "game/colours.h"
#include "game/screens.h"
#include "gfx/draw_queue.h"
#include "gfx/text.h"
#include "input/input.h"
#include "mathx/angle.h"
#include "screen/layers.h"
#include "screen/screen.h"
#include "settings/varstore.h"
#include "sound/sound.h"

namespace game {
namespace {

constexpr int kRowCount = 7;
constexpr int kRowExit = 0;
constexpr int kRowShot = 1;
constexpr int kRowBeamerRight = 3;
constexpr int kRowDefault = 4;
constexpr int kRowEffectVolume = 5;
constexpr int kRowMusicVolume = 6;
constexpr int kRowSpacing = 20;
constexpr int kBarTop = 4;
constexpr int kBarBottom = 12;

// The key rows edit slots keyShot, keyBeamerLeft, keyBeamerRight, in row order.
constexpr int kFirstKeySlot = slot::keyShot;
constexpr int kKeyRows = 3;
// A button taken by one row leaves any other of these slots that held it.
constexpr int kSwapSlotsFirst = slot::keyShot;
constexpr int kSwapSlotsLast = slot::keyScreenshot;
// Raw states below this hold only directions.
constexpr uint32_t kFirstButton = 0x10;
constexpr int kFirstButtonBit = 4;
constexpr int kLastButtonBit = 15;
// Pads number their buttons from 1 at bit 4.
constexpr int kButtonNumberBias = 3;

constexpr int kVolumeMax = 100;

// Columns, from x0.
constexpr int kNoButtonX = 138;
constexpr int kButtonNumberX = 144;
constexpr int kVolumeX = 132;
constexpr int kHintY = 148;
constexpr int kHintColumn = 33;
constexpr int kHintPlusX = 22;
constexpr int kHintTextX = 60;

// The UI text a key slot without a button is labelled with.
constexpr int kTextNoButton = 31;

// The button number a pad shows for the mask, or negative when it is not a single button.
int ButtonNumber(int32_t mask) {
    return mathx::BitIndex(mask) - kButtonNumberBias;
}

void EditKeySlot(int s) {
    const uint32_t r = input::ReadRawPads();
    const int32_t old = settings::VarGet(s);
    // Read every frame, not as a new press: a held button is taken once, then it equals the slot.
    if (r < kFirstButton || static_cast<int32_t>(r) == old) return;
    if (static_cast<int32_t>(r) == settings::kNoButton) {
        settings::VarSet(s, settings::kNoButton);
        sound::PlayEffect(sound::kEffectUnassign);
        return;
    }
    const int b = mathx::BitIndex(static_cast<int32_t>(r));
    if (b < kFirstButtonBit || b > kLastButtonBit) return;  // several at once, or no pad's button
    for (int other = kSwapSlotsFirst; other <= kSwapSlotsLast; ++other) {
        if (other != s && settings::VarGet(other) == static_cast<int32_t>(r))
            settings::VarSet(other, old);
    }
    settings::VarSet(s, static_cast<int32_t>(r));
    sound::PlayEffect(sound::kEffectConfirm);
}

void EditVolume(int s) {
    int32_t v = settings::VarGet(s);
    if (input::IsPressed(input::kLeft) && v > 0) {
        sound::PlayEffect(sound::kEffectCursor);
        --v;
    }
    if (input::IsPressed(input::kRight) && v < kVolumeMax) {
        sound::PlayEffect(sound::kEffectCursor);
        ++v;
    }
    settings::VarSet(s, v);
    // Heard at once, so the player can judge the level while setting it.
    sound::ApplyVolumes();
}

void PushColouredNumber(int x, int y, int value, int cells, int leadingZeros) {
    int cmd = gfx::PushNumber(x, y, screen::layer::hud, value, cells, leadingZeros);
    gfx::SetColourWord(cmd, kColourHeadline);
}

void DrawScreen(int x0, int y0, int k) {
    for (int i = 0; i < kRowCount; ++i) {
        const int y = y0 + kRowSpacing * i;
        int cmd = gfx::PushText(x0, y, screen::layer::hud, gfx::kTextExit + i);
        gfx::SetColourWord(cmd, i == k ? kColourSelected : kColourDimmed);
        if (i == k) {
            cmd = gfx::PushRect(0, y + kBarTop, screen::kWidth, y + kBarBottom,
                                screen::layer::cursorBar, 1);
            gfx::SetColourWord(cmd, kColourCursorBar);
        }
    }
    for (int i = 0; i < kKeyRows; ++i) {
        const int32_t mask = settings::VarGet(kFirstKeySlot + i);
        const int y = y0 + kRowSpacing * (kRowShot + i);
        if (mask == settings::kNoButton) {
            int cmd = gfx::PushText(x0 + kNoButtonX, y, screen::layer::hud, kTextNoButton);
            gfx::SetColourWord(cmd, kColourNoButton);
        } else if (int n = ButtonNumber(mask); n >= 0) {
            PushColouredNumber(x0 + kButtonNumberX, y, n, 2, 1);
        }
    }
    PushColouredNumber(x0 + kVolumeX, y0 + kRowSpacing * kRowEffectVolume,
                       settings::VarGet(slot::effectVolume), 3, 0);
    PushColouredNumber(x0 + kVolumeX, y0 + kRowSpacing * kRowMusicVolume,
                       settings::VarGet(slot::musicVolume), 3, 0);

    // "L + R  SHOOT BEAM": both beamer buttons together fire the beam. Here the no-button mask
    // has a number like any other bit.
    const int beamSlots[2] = {slot::keyBeamerLeft, slot::keyBeamerRight};
    for (int j = 0; j < 2; ++j) {
        if (int n = ButtonNumber(settings::VarGet(beamSlots[j])); n >= 0)
            PushColouredNumber(x0 + kHintColumn * j, y0 + kHintY, n, 2, 1);
    }
    gfx::PushImage(x0 + kHintPlusX, y0 + kHintY, screen::layer::hud, gfx::kImagePlus);
    gfx::PushText(x0 + kHintTextX, y0 + kHintY, screen::layer::hud, gfx::kTextShootBeam);
}

}  // namespace

int UpdateConfigScreen(int x0, int y0) {
    const int k = StepCursor(entity::GetGame(attr::configCursor), kRowCount);
    entity::SetGame(attr::configCursor, k);

    switch (k) {
        case kRowExit:
            if (input::IsPressed(input::kAnyButton)) {
                sound::PlayEffect(sound::kEffectConfirm);
                sound::StopMusic();
                return kConfigExit;
            }
            break;
        case kRowDefault:
            if (input::IsPressed(input::kAnyButton)) {
                sound::PlayEffect(sound::kEffectConfirm);
                settings::ResetKeySlots();
            }
            break;
        case kRowEffectVolume:
            EditVolume(slot::effectVolume);
            break;
        case kRowMusicVolume:
            EditVolume(slot::musicVolume);
            break;
        default:
            if (k >= kRowShot && k <= kRowBeamerRight) EditKeySlot(kFirstKeySlot + k - kRowShot);
            break;
    }

    DrawScreen(x0, y0, k);
    return kConfigStay;
}

}  // namespace game
