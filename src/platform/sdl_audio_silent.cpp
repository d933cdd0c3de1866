// Silence until the real audio lands: the game runs, every sound call fails quietly.
#include "platform/audio.h"
#include "platform/audio_backend.h"

namespace plat {

void SetSoundKind(int) {}
int LoadSound(const char*, int) {
    return -1;
}
int PlaySound(int, int, bool) {
    return -1;
}
int StopSound(int) {
    return -1;
}
int SoundPlaying(int) {
    return -1;
}
int SetSoundVolume(int, int) {
    return -1;
}
int SetLoopPoint(int, int) {
    return -1;
}

namespace detail {
void StartAudio(bool) {}
void StopAudio() {}
void AdvanceAudioClock(uint32_t) {}
}  // namespace detail

}  // namespace plat
