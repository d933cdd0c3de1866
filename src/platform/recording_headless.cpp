// SPDX-License-Identifier: MIT
// The recording double of headless.h: recorded only, so tools' code paths link against it too.
#include "platform/headless.h"

#include "platform/recording_internal.h"

namespace plat {

using recording::Op;
using recording::detail::Record;
namespace rec = recording;

namespace headless {

void SetHeldKeys(uint32_t keys) {
    Record(Op::HeadlessSetHeldKeys, {keys});
}
void SetPadButtons(int pad, uint32_t bits) {
    Record(Op::HeadlessSetPadButtons, {pad, bits});
}
void SetNoRender(bool on) {
    Record(Op::HeadlessSetNoRender, {on});
}
int SaveShownPicture(const char* path) {
    Record(Op::HeadlessSaveShownPicture, {}, path).result = -1;
    return -1;
}
void UseSdlBlits(bool) {}
void HoldSound(bool) {}
void SetGameFileRoot(const char* dir) {
    Record(Op::HeadlessSetGameFileRoot, {}, dir);
}
void SetAudioCapture(const char* wavPath) {
    Record(Op::HeadlessSetAudioCapture, {}, wavPath);
}
void KeepAudioCapture(bool) {}
// Nothing is captured here, so nothing can fail to reach a file.
bool AudioCaptureOk() {
    return true;
}

}  // namespace headless

}  // namespace plat
