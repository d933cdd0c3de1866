// SPDX-License-Identifier: MIT
// The save file "skyvorden.sav": 64 little-endian words, the masked store XOR a random stream
// seeded from the clock, with the seed itself as word 24.
#include <cstddef>
#include <cstdio>

#include "mathx/random.h"
#include "platform/files.h"
#include "platform/system.h"
#include "settings/savefile.h"
#include "settings/varstore.h"

namespace settings {

namespace {

constexpr const char* kSavePath = "skyvorden.sav";
constexpr int kSeedWord = slot::saveSeed;
constexpr int kFileBytes = kVarSlots * 4;
// Every word uses the draw of its own position, word 24 included.
constexpr int32_t kStreamMax = 0x0FFFFFFF;

uint32_t StreamWord() {
    return static_cast<uint32_t>(mathx::Random(kStreamMax));
}

// Set when the file was there but could not be read: it holds the player's settings still, so
// this program never writes over it.
bool keptUnread;

SaveWriteTap saveTap;

// One line on stderr naming the file where it is: the only way a player learns that the
// settings will not last.
void Tell(const char* what, const char* then) {
    char place[1024];
    plat::PlainFilePlace(kSavePath, place, sizeof place);
    std::fprintf(stderr, "skyvorden: %s the save file %s; %s\n", what, place, then);
}

}  // namespace

void ResetVarsToDefaults() {
    for (int s = 0; s < kVarSlots; ++s)
        VarSet(s, 0);
    VarSet(slot::reserved1, 4097);
    VarSet(slot::reserved2, 2);
    ResetKeySlots();
    VarSet(slot::reserved17, 1);
    VarSet(slot::frameSkip, 0);
    VarSet(slot::timerPacing, 1);
    VarSet(slot::colour16, 0);
    VarSet(slot::reserved21, 95);
    VarSet(slot::musicVolume, 95);
    VarSet(slot::effectVolume, 90);
    VarSet(slot::randomId, mathx::Random(kStreamMax));
    VarSet(slot::formatWord, 1025);
    VarSet(slot::windowed, 1);
}

int WriteSaveFile() {
    if (keptUnread && saveTap.writeFile) {
        Tell("not writing over", "it could not be read, so these settings will not be kept");
        return -1;
    }
    auto seed = static_cast<int32_t>(plat::TimeMs());
    uint32_t given = 0;
    if (saveTap.seedFor != nullptr && saveTap.seedFor(&given)) seed = static_cast<int32_t>(given);
    // A seed of 0 marks an unscrambled file to the reader.
    if (seed == 0) seed = 1;
    mathx::SeedRandom(static_cast<uint32_t>(seed));
    if (saveTap.seeded != nullptr) saveTap.seeded(static_cast<uint32_t>(seed));
    uint8_t bytes[kFileBytes];
    for (int i = 0; i < kVarSlots; ++i) {
        uint32_t w = VarStore[i] ^ StreamWord();
        if (i == kSeedWord) w = static_cast<uint32_t>(seed);
        for (int b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<uint8_t>(w >> (8 * b));
    }
    if (!saveTap.writeFile) return kFileBytes;
    // Written beside the old file and renamed over it, so a failed write keeps the settings.
    if (plat::WritePlainFileAtomic(kSavePath, bytes, sizeof bytes) != kFileBytes) {
        Tell("cannot write", "the settings will not be kept, and the game goes on");
        return -1;
    }
    return kFileBytes;
}

void SetSaveWriteTap(const SaveWriteTap& tap) {
    saveTap = tap;
}

int LoadSaveFile() {
    uint8_t bytes[kFileBytes] = {};
    long got = plat::ReadPlainFile(kSavePath, bytes, sizeof bytes);
    keptUnread = got == plat::kPlainFileUnreadable;
    if (got >= 0) {
        // Bytes a short file does not cover stay 0, so their slots read as their masks.
        for (int i = 0; i < kVarSlots; ++i) {
            uint32_t w = 0;
            for (int b = 0; b < 4; ++b)
                w |= static_cast<uint32_t>(bytes[4 * i + b]) << (8 * b);
            VarStore[i] = w;
        }
        uint32_t seed = VarStore[kSeedWord];
        if (seed != 0) {
            mathx::SeedRandom(seed);
            for (uint32_t& w : VarStore)
                w ^= StreamWord();
            VarStore[kSeedWord] = 0;
        }
    } else {
        ResetVarsToDefaults();
    }
    VarSet(slot::formatWord, 1025);
    if (VarGet(slot::randomId) == 0) VarSet(slot::randomId, mathx::Random(0x3FFFFFFF));
    if (keptUnread) {
        Tell("cannot read", "playing on the default settings, and the file is left as it is");
        return kFileBytes;
    }
    WriteSaveFile();
    return kFileBytes;
}

}  // namespace settings
