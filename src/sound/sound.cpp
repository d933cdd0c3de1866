// SPDX-License-Identifier: MIT
#include "sound/sound.h"

#include <cstdint>
#include <cstdio>

#include "platform/audio.h"
#include "settings/varstore.h"

namespace sound {

namespace {

// Up to three plays of one effect overlap; a fourth restarts the oldest.
constexpr int kEffectVoices = 3;
// Frames during which an effect, once started, will not start again.
constexpr int kGuardFrames = 2;

int effects[kEffectCount];
int guards[kEffectCount];
int tracks[kTrackCount];
// In milliseconds; a track with a loop start of 1 or more loops.
constexpr int kLoopStart[kTrackCount] = {1, 1};
int currentTrack = kNoTrack;
// What the track is heard at: 0..100, unless the save file was damaged. Wide, because a damaged
// one can hold any 32-bit volume and the fades step on from there.
int64_t level[kTrackCount];
int fadeStep[kTrackCount];  // +1 playing, -1 fading out, 0 never played

constexpr int64_t kFullVolume = 10000;

// The game's volume x 100 as the platform takes it. The platform hears anything above 10000
// as full volume and anything below 0 as silence, so those reach it as the ends of its range.
int PlatformVolume(int64_t gameVolume) {
    int64_t v = gameVolume * 100;
    return static_cast<int>(v < 0 ? 0 : (v > kFullVolume ? kFullVolume : v));
}

}  // namespace

void LoadSounds(LoadStep step) {
    step();
    char path[32];
    plat::SetSoundKind(plat::kSoundInMemory);
    for (int i = 0; i < kEffectCount; ++i) {
        std::snprintf(path, sizeof path, "dat\\svdat\\se%02d.wav", i);
        effects[i] = plat::LoadSound(path, kEffectVoices);
        if (effects[i] == -1) {
            std::snprintf(path, sizeof path, "dat\\svdat\\se%02d.ogg", i);
            effects[i] = plat::LoadSound(path, kEffectVoices);
        }
        guards[i] = 0;
    }
    plat::SetSoundKind(plat::kSoundStreamed);
    for (int i = 0; i < kTrackCount; ++i) {
        std::snprintf(path, sizeof path, "dat\\svdat\\bgm%02d.ogg", i);
        tracks[i] = plat::LoadSound(path, kEffectVoices);
        if (kLoopStart[i] > 0) plat::SetLoopPoint(kLoopStart[i], tracks[i]);
        level[i] = 0;
        fadeStep[i] = 0;
        step();
    }
    ApplyVolumes();
    currentTrack = kNoTrack;
}

void ApplyVolumes() {
    const int effectVolume = settings::VarGet(settings::slot::effectVolume);
    for (int i = 0; i < kEffectCount; ++i) {
        plat::SetSoundVolume(PlatformVolume(effectVolume), effects[i]);
        guards[i] = 0;
    }
    const int musicVolume = settings::VarGet(settings::slot::musicVolume);
    for (int track : tracks)
        plat::SetSoundVolume(PlatformVolume(musicVolume), track);
}

void PlayEffect(int n) {
    if (n < 0 || n >= kEffectCount) return;
    if (guards[n] >= 1) return;
    plat::PlaySound(effects[n], plat::kPlayOnce, true);
    guards[n] = kGuardFrames;
}

void PlayMusic(int n) {
    if (n == currentTrack) return;
    if (n >= kTrackCount || n < kNoTrack) return;
    if (currentTrack != kNoTrack) StopMusic();
    if (n >= 0) {
        plat::PlaySound(tracks[n], kLoopStart[n] >= 1 ? plat::kPlayLoop : plat::kPlayOnce, true);
        level[n] = settings::VarGet(settings::slot::musicVolume);
        fadeStep[n] = 1;
    }
    currentTrack = n;
}

void StopMusic() {
    if (currentTrack != kNoTrack) fadeStep[currentTrack] = -1;
    currentTrack = kNoTrack;
}

void UpdateSound() {
    const int64_t v = settings::VarGet(settings::slot::musicVolume);
    for (int i = 0; i < kTrackCount; ++i) {
        if (fadeStep[i] == 0 || plat::SoundPlaying(tracks[i]) <= 0) continue;
        level[i] += fadeStep[i];
        if (level[i] < 1) {
            level[i] = 0;
            if (plat::SoundPlaying(tracks[i]) > 0) plat::StopSound(tracks[i]);
        }
        if (level[i] > v) level[i] = v;
        plat::SetSoundVolume(PlatformVolume(level[i]), tracks[i]);
    }
    for (int& g : guards) {
        if (g > 0) --g;
    }
}

void VisitSoundState(void (*visit)(void* data, size_t bytes, void* context), void* context) {
    visit(guards, sizeof guards, context);
    visit(&currentTrack, sizeof currentTrack, context);
    visit(level, sizeof level, context);
    visit(fadeStep, sizeof fadeStep, context);
}

}  // namespace sound
