// SPDX-License-Identifier: MIT
// Effects, music and volumes through the recording platform, frame by frame.
#include "sound/sound.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/registry.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "platform/audio.h"
#include "platform/recording.h"
#include "settings/savefile.h"
#include "settings/varstore.h"

namespace {

// Drives the sound code against the recording platform and judges it by the calls logged there and
// the volume held for each handle. The fixture plants small asset files, loads them, keeps four
// handles and clears the log, so that a test counts only what it causes itself. Frames pass only
// when a test calls UpdateSound, one call to a frame. Volumes go in through the settings slots on
// a scale of 0 to 100 and are read back from the platform on a scale of 0 to 10000.
int loadSteps = 0;
void CountLoadStep() {
    ++loadSteps;
}

namespace rec = plat::recording;
using rec::Op;

// The handle LoadSound gave for this game path, or -1.
int HandleOf(const char* path) {
    // The answer lives in the call log, so a handle has to be looked up before ClearCalls empties
    // it.
    for (int i = 0; i < rec::CallCount(); ++i) {
        const rec::Call& c = rec::GetCall(i);
        if (c.op == Op::LoadSound && std::strcmp(c.text, path) == 0)
            return static_cast<int>(c.result);
    }
    return -1;
}

// `handleArg` is the position of the handle among the call's arguments: PlaySound has it first,
// SetLoopPoint second.
int CountFor(Op op, int handle, int handleArg = 0) {
    int n = 0;
    for (int i = 0; i < rec::CallCount(); ++i) {
        const rec::Call& c = rec::GetCall(i);
        if (c.op == op && c.arg[handleArg] == handle) ++n;
    }
    return n;
}

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset also forgets the planted game files, so it has to come before SetGameFile.
        rec::Reset();
        // Two different values, so that a mix-up of the slots shows: music reads back as 9500,
        // effects as 9000.
        settings::VarSet(settings::slot::musicVolume, 95);
        settings::VarSet(settings::slot::effectVolume, 90);
        const uint8_t bytes[4] = {1, 2, 3, 4};
        char path[32];
        for (int i = 0; i < sound::kEffectCount; ++i) {
            // Even effects come as WAV, odd ones as Ogg; effect 7 is missing altogether.
            if (i == 7) continue;
            std::snprintf(path, sizeof path, "dat\\svdat\\se%02d.%s", i,
                          i % 2 == 0 ? "wav" : "ogg");
            rec::SetGameFile(path, bytes, sizeof bytes);
        }
        // Effect 4 is even and already has a WAV, so it now exists in both formats.
        rec::SetGameFile("dat\\svdat\\se04.ogg", bytes, sizeof bytes);
        rec::SetGameFile("dat\\svdat\\bgm00.ogg", bytes, sizeof bytes);
        rec::SetGameFile("dat\\svdat\\bgm01.ogg", bytes, sizeof bytes);
        // Loading looks for the files and applies the volume slots, so both must be in place by
        // now.
        sound::LoadSounds(CountLoadStep);
        effect5 = HandleOf("dat\\svdat\\se05.ogg");
        effect6 = HandleOf("dat\\svdat\\se06.wav");
        track0 = HandleOf("dat\\svdat\\bgm00.ogg");
        track1 = HandleOf("dat\\svdat\\bgm01.ogg");
        rec::ClearCalls();
    }
    // Effect 5 comes from an Ogg and effect 6 from a WAV, so the tests use both formats.
    int effect5 = -1, effect6 = -1, track0 = -1, track1 = -1;
};

TEST_F(SoundTest, LoadingPrefersWavAndSetsLoopsAndVolumes) {
    rec::Reset();
    // The fixture's own LoadSounds has already moved the counter.
    loadSteps = 0;
    const uint8_t bytes[4] = {};
    rec::SetGameFile("dat\\svdat\\se04.wav", bytes, sizeof bytes);
    rec::SetGameFile("dat\\svdat\\se04.ogg", bytes, sizeof bytes);
    rec::SetGameFile("dat\\svdat\\se09.ogg", bytes, sizeof bytes);
    rec::SetGameFile("dat\\svdat\\bgm01.ogg", bytes, sizeof bytes);
    sound::LoadSounds(CountLoadStep);
    // The splash moves before the effects and after each track.
    EXPECT_EQ(loadSteps, 3);
    // A WAV found stops the search; an Ogg is tried only after a missing WAV.
    EXPECT_GE(HandleOf("dat\\svdat\\se04.wav"), 0);
    EXPECT_EQ(HandleOf("dat\\svdat\\se04.ogg"), -1);
    EXPECT_EQ(HandleOf("dat\\svdat\\se09.wav"), -1);
    EXPECT_GE(HandleOf("dat\\svdat\\se09.ogg"), 0);
    int track = HandleOf("dat\\svdat\\bgm01.ogg");
    ASSERT_GE(track, 0);
    // Effects load whole, music streamed, each with three voices.
    const rec::Call* kinds[2] = {rec::FindCall(Op::SetSoundKind, 0),
                                 rec::FindCall(Op::SetSoundKind, 1)};
    // A second SetSoundKind call implies a first, so this check covers both pointers.
    ASSERT_NE(kinds[1], nullptr);
    EXPECT_EQ(kinds[0]->arg[0], plat::kSoundInMemory);
    EXPECT_EQ(kinds[1]->arg[0], plat::kSoundStreamed);
    EXPECT_EQ(rec::FindCall(Op::LoadSound)->arg[0], 3);
    // The second loop-point call is the one for track 1, even though track 0 has no file here.
    const rec::Call* loop = rec::FindCall(Op::SetLoopPoint, 1);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->arg[0], 1);
    EXPECT_EQ(loop->arg[1], track);
    EXPECT_EQ(rec::GetSoundVolume(HandleOf("dat\\svdat\\se04.wav")), 9000);
    EXPECT_EQ(rec::GetSoundVolume(track), 9500);
}

// A damaged save file can hold any volume (an empty one leaves the slots reading as their masks,
// hundreds of millions). Above the range is full volume, below it silence, and a track still
// fades out and stops.
TEST_F(SoundTest, VolumesOutOfRangeReachThePlatformAsTheEndsOfItsRange) {
    // `volume` goes into both slots; `heard` is the platform volume expected, 100 for each step
    // and held between 0 and 10000.
    struct Case {
        int32_t volume;
        int heard;
    };
    // 21474837 is the smallest volume whose product with 100, 2147483700, no longer fits a signed
    // 32-bit integer. 101 and 100 lie around the upper end, 1 and -1 around the lower.
    const Case cases[] = {
        {INT32_MAX, 10000}, {535599876, 10000}, {21474837, 10000}, {101, 10000},
        {100, 10000},       {1, 100},           {-1, 0},           {INT32_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        settings::VarSet(settings::slot::effectVolume, c.volume);
        settings::VarSet(settings::slot::musicVolume, c.volume);
        sound::ApplyVolumes();
        EXPECT_EQ(rec::GetSoundVolume(effect6), c.heard);
        EXPECT_EQ(rec::GetSoundVolume(track1), c.heard);
        sound::PlayMusic(1);
        sound::UpdateSound();
        EXPECT_EQ(rec::GetSoundVolume(track1), c.heard);
        sound::StopMusic();
        sound::UpdateSound();
        // The fade has run for one frame, so a start at 100 now reads 9900, while a start at 0 has
        // nowhere lower to go. Hence bounds and not an exact value.
        EXPECT_LE(rec::GetSoundVolume(track1), c.heard);
        EXPECT_GE(rec::GetSoundVolume(track1), 0);
        // One update is too short for most fades to end, so the platform is told by hand that the
        // track is over before the next case.
        rec::SetSoundPlaying(track1, false);
    }
}

TEST_F(SoundTest, ASaveFileCutShortLeavesEveryVolumeInTheRange) {
    for (size_t size : {0, 1, 255}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> cut(size, 0x5A);
        rec::SetPlainFile("skyvorden.sav", cut.data(), cut.size());
        settings::LoadSaveFile();
        sound::ApplyVolumes();
        // A running track makes UpdateSound read the music slot as well, so both ways to the
        // platform are covered.
        sound::PlayMusic(0);
        sound::UpdateSound();
        for (int handle : {effect5, effect6, track0, track1}) {
            EXPECT_GE(rec::GetSoundVolume(handle), 0);
            EXPECT_LE(rec::GetSoundVolume(handle), 10000);
        }
        // Without this the next round's PlayMusic(0) would ask for the track already current and
        // be ignored.
        sound::PlayMusic(sound::kNoTrack);
    }
}

TEST_F(SoundTest, TheGuardLetsAnEffectStartOnlyEverySecondFrame) {
    struct Case {
        std::vector<int> frames;  // frames (from 1) in which effect 5 is asked for
        int plays;
    };
    // Requests come before the frame's update. With {1, 2, 3} frame 1 plays, frame 2 is refused
    // and frame 3 plays again, which gives 2: a refused request does not prolong the guard.
    const Case cases[] = {
        {{1, 2}, 1}, {{1, 3}, 2}, {{1, 2, 3}, 2}, {{1, 2, 3, 4}, 2}, {{1, 3, 5}, 3}, {{1}, 1},
    };
    for (const Case& c : cases) {
        // Releases any guard the previous case left, so that frame 1 can play.
        sound::ApplyVolumes();
        rec::ClearCalls();
        for (int frame = 1; frame <= 6; ++frame) {
            for (int f : c.frames) {
                if (f == frame) sound::PlayEffect(5);
            }
            sound::UpdateSound();
        }
        EXPECT_EQ(CountFor(Op::PlaySound, effect5), c.plays) << "first frame " << c.frames[0];
    }
}

TEST_F(SoundTest, DifferentEffectsDoNotBlockEachOther) {
    sound::PlayEffect(5);
    sound::PlayEffect(6);
    // Still the same frame, so this one is refused; effect 6 playing in between does not release
    // effect 5.
    sound::PlayEffect(5);
    EXPECT_EQ(CountFor(Op::PlaySound, effect5), 1);
    EXPECT_EQ(CountFor(Op::PlaySound, effect6), 1);
}

TEST_F(SoundTest, ApplyVolumesClearsTheGuards) {
    sound::PlayEffect(5);
    // No UpdateSound runs between the two requests, so only this call can have released the guard.
    sound::ApplyVolumes();
    sound::PlayEffect(5);
    EXPECT_EQ(CountFor(Op::PlaySound, effect5), 2);
}

TEST_F(SoundTest, MissingAndOutOfRangeEffectsAreHarmless) {
    sound::PlayEffect(7);  // no file: the platform is handed -1
    const rec::Call* play = rec::FindCall(Op::PlaySound);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->arg[0], -1);
    rec::ClearCalls();
    // Unlike a missing file, a number outside the range causes no platform call at all; 32 is
    // tried as the one just past the end.
    for (int n : {-1, 32, 1000})
        sound::PlayEffect(n);
    EXPECT_EQ(rec::CountCalls(Op::PlaySound), 0);
}

TEST_F(SoundTest, TheSameTrackTwiceDoesNotRestart) {
    sound::PlayMusic(0);
    sound::UpdateSound();
    sound::PlayMusic(0);
    EXPECT_EQ(CountFor(Op::PlaySound, track0), 1);
    EXPECT_EQ(rec::FindCall(Op::PlaySound)->arg[1], plat::kPlayLoop);
}

TEST_F(SoundTest, SwitchingTracksFadesTheOldOneWhileTheNewOneStarts) {
    sound::PlayMusic(0);
    sound::UpdateSound();
    EXPECT_EQ(rec::GetSoundVolume(track0), 9500);
    sound::PlayMusic(1);
    // The new track starts inside PlayMusic, before any update.
    EXPECT_EQ(CountFor(Op::PlaySound, track1), 1);
    // The old track loses one step a frame: 9400 after frame 1, 100 after frame 94. The new one
    // stays at its full level throughout, as only the old one fades.
    for (int frame = 1; frame <= 94; ++frame) {
        sound::UpdateSound();
        ASSERT_EQ(rec::GetSoundVolume(track0), (95 - frame) * 100) << "frame " << frame;
        ASSERT_EQ(rec::GetSoundVolume(track1), 9500) << "frame " << frame;
    }
    EXPECT_EQ(CountFor(Op::StopSound, track0), 0);
    sound::UpdateSound();  // level 0: halted
    EXPECT_EQ(CountFor(Op::StopSound, track0), 1);
    EXPECT_EQ(rec::GetSoundVolume(track0), 0);
    sound::UpdateSound();
    EXPECT_EQ(CountFor(Op::StopSound, track0), 1);
    EXPECT_EQ(CountFor(Op::PlaySound, track1), 1);
}

TEST_F(SoundTest, StopMusicWithoutATrackDoesNothing) {
    sound::StopMusic();
    sound::UpdateSound();
    EXPECT_EQ(rec::CountCalls(Op::StopSound), 0);
    // With nothing playing or fading, UpdateSound leaves the volumes alone too.
    EXPECT_EQ(rec::CountCalls(Op::SetSoundVolume), 0);
}

TEST_F(SoundTest, AtMusicVolumeZeroATrackIsSilentAndStopsInTheFirstUpdate) {
    settings::VarSet(settings::slot::musicVolume, 0);
    sound::PlayMusic(0);
    sound::UpdateSound();
    sound::UpdateSound();
    EXPECT_EQ(rec::GetSoundVolume(track0), 0);
    // Level 0 by itself does not stop a track, which plays on in silence. The stop comes only once
    // StopMusic has begun a fade, and that fade has no steps left to run.
    EXPECT_EQ(rec::CountCalls(Op::StopSound), 0);
    sound::StopMusic();
    sound::UpdateSound();
    EXPECT_EQ(CountFor(Op::StopSound, track0), 1);
}

TEST_F(SoundTest, APlayingTrackFollowsALowerVolumeAtOnceAndAHigherOneStepByStep) {
    sound::PlayMusic(1);
    sound::UpdateSound();
    settings::VarSet(settings::slot::musicVolume, 40);
    // The slot is read in each update, without ApplyVolumes. Going down, 95 drops to 40 in one
    // frame; going up, 40 climbs through 41 and 42 to 43 and stays there.
    sound::UpdateSound();
    EXPECT_EQ(rec::GetSoundVolume(track1), 4000);
    settings::VarSet(settings::slot::musicVolume, 43);
    const int expected[] = {4100, 4200, 4300, 4300};
    for (int e : expected) {
        sound::UpdateSound();
        EXPECT_EQ(rec::GetSoundVolume(track1), e);
    }
}

TEST_F(SoundTest, ATrackStillFadingRestartsFromTheStartAtFullLevel) {
    sound::PlayMusic(0);
    sound::UpdateSound();
    sound::PlayMusic(1);
    // Thirty frames take track 0 from 95 down to 65, so it is still sounding when it is asked for
    // again.
    for (int i = 0; i < 30; ++i)
        sound::UpdateSound();
    sound::PlayMusic(0);
    sound::UpdateSound();
    EXPECT_EQ(CountFor(Op::PlaySound, track0), 2);
    // Back at 9500 and not near the faded 6500: the restart cancels the fade.
    EXPECT_EQ(rec::GetSoundVolume(track0), 9500);
}

TEST_F(SoundTest, AMissingTrackIsLeftAlone) {
    rec::Reset();
    // Loading again with no files planted leaves both tracks without a sound, replacing the
    // handles the fixture had loaded.
    sound::LoadSounds(CountLoadStep);
    rec::ClearCalls();
    sound::PlayMusic(0);
    for (int i = 0; i < 5; ++i)
        sound::UpdateSound();
    sound::StopMusic();
    for (int i = 0; i < 5; ++i)
        sound::UpdateSound();
    EXPECT_EQ(rec::CountCalls(Op::SetSoundVolume), 0);
    EXPECT_EQ(rec::CountCalls(Op::StopSound), 0);
}

TEST_F(SoundTest, ScheduledActionsPlayEffectsThroughTheGamesRoutines) {
    app::RegisterRoutines();
    entity::ResetEntities();
    entity::ResetActions();
    int id = entity::CreateEntity(100, 100, 0, 0, 0x10000000);
    ASSERT_GT(id, 0);
    sound::ApplyVolumes();
    rec::ClearCalls();
    // The test never calls PlayEffect itself. The 6 travels with the action as the effect number,
    // and RunActions has to turn it into a PlaySound on that effect's handle.
    entity::ScheduleAction(id, entity::ActPlaySound, -1, 0, 6, 0);
    entity::RunActions();
    EXPECT_EQ(CountFor(Op::PlaySound, effect6), 1);
}

}  // namespace
