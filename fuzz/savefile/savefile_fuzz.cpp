// Any bytes as "skyvorden.sav": loading never fails, always leaves a whole new file, and that
// file loads back to the very same store.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/recording.h"
#include "settings/savefile.h"
#include "settings/varstore.h"

namespace rec = plat::recording;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > rec::kPlainFileMax) return -1;
    static bool started = false;
    if (!started) {
        rec::Reset();
        started = true;
    }
    rec::ClearCalls();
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
    return 0;
}
