// SPDX-License-Identifier: MIT
// Any bytes as "skyvorden.sav": loading never fails, always leaves a whole new file, and that
// file loads back to the very same store. Then the game starts on whatever the store holds (the
// window and pacing settings, the sounds at their volumes, the pads through the key slots, frames
// with their pacing and frame skipping), so that a value that breaks arithmetic downstream stops
// the run under the sanitizers, not just a file that fails to load back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/pacing.h"
#include "app/startup.h"
#include "input/input.h"
#include "platform/input.h"
#include "platform/recording.h"
#include "settings/savefile.h"
#include "settings/varstore.h"
#include "sound/sound.h"

namespace rec = plat::recording;

namespace {

constexpr int kFrames = 70;  // past the first window of the frame-rate measurement

void SetSoundFiles() {
    const uint8_t bytes[4] = {1, 2, 3, 4};
    char path[32];
    for (int i = 0; i < sound::kEffectCount; ++i) {
        std::snprintf(path, sizeof path, "dat\\svdat\\se%02d.wav", i);
        rec::SetGameFile(path, bytes, sizeof bytes);
    }
    rec::SetGameFile("dat\\svdat\\bgm00.ogg", bytes, sizeof bytes);
    rec::SetGameFile("dat\\svdat\\bgm01.ogg", bytes, sizeof bytes);
}

void CheckVolumes() {
    for (int i = 0; i < rec::CallCount(); ++i) {
        const rec::Call& c = rec::GetCall(i);
        if (c.op == rec::Op::SetSoundVolume && (c.arg[0] < 0 || c.arg[0] > 10000)) std::abort();
    }
}

// A few frames of what the game does with the store every frame.
void PlayFrames(const uint8_t* data, size_t size) {
    rec::ClearCalls();
    sound::LoadSounds([] {});
    app::ResetFramePacing();
    for (int f = 0; f < kFrames; ++f) {
        uint32_t pads = 0;
        if (size > 0) {
            for (int b = 0; b < 4; ++b)
                pads |= static_cast<uint32_t>(data[(4 * f + b) % size]) << (8 * b);
        }
        rec::SetPadState(plat::kInputKeyAndPad1, pads);
        input::SampleInput();
        if ((input::InputWord() & ~0x1FFFu) != 0) std::abort();
        if (input::IsPressed(input::kAnyButton) && !input::IsHeld(input::kAnyButton)) std::abort();
        sound::PlayEffect(f % sound::kEffectCount);
        if (f == 2) sound::PlayMusic(sound::kTrackWaves);
        if (f == 30) sound::PlayMusic(sound::kTrackConfig);
        if (f == 50) sound::StopMusic();
        if (f == 60) sound::ApplyVolumes();
        app::EndFrame();
    }
    CheckVolumes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > rec::kPlainFileMax) return -1;
    rec::Reset();
    for (uint32_t& w : settings::VarStore)
        w = 0;
    // The first bytes also choose the clock, so the seed of the rewrite varies too.
    uint32_t clock = 0;
    if (size >= 4) std::memcpy(&clock, data, 4);
    rec::SetClockMs(clock);
    rec::SetPlainFile("skyvorden.sav", data, size);
    if (settings::LoadSaveFile() != 256) std::abort();
    if (settings::VarGet(settings::slot::formatWord) != 1025) std::abort();
    if (settings::VarGet(settings::slot::randomId) == 0) std::abort();
    const uint8_t* saved = nullptr;
    if (rec::GetPlainFile("skyvorden.sav", &saved) != 256) std::abort();

    uint32_t loaded[settings::kVarSlots];
    std::memcpy(loaded, settings::VarStore, sizeof loaded);
    for (uint32_t& w : settings::VarStore)
        w = 0;
    rec::SetClockMs(clock + 17);
    settings::LoadSaveFile();
    if (std::memcmp(loaded, settings::VarStore, sizeof loaded) != 0) std::abort();

    // The start-up loads the file a third time and hands its settings to the platform.
    SetSoundFiles();
    if (app::StartUp() != 0) std::abort();
    if (std::memcmp(loaded, settings::VarStore, sizeof loaded) != 0) std::abort();
    PlayFrames(data, size);
    app::ShutDown();
    return 0;
}
