// SPDX-License-Identifier: MIT
// The variable store and its save file, through the recording platform's in-memory files.
#include "settings/varstore.h"
#include "settings/savefile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "mathx/random.h"
#include "platform/recording.h"

namespace {

namespace rec = plat::recording;

// The helpers and tests below plant, read back and damage the file under this one name, so it has
// to match the name the save code writes. The file lives inside the recording platform, not on a
// disk.
constexpr const char* kSave = "skyvorden.sav";

// The save file's scrambling stream, written here from its description rather than taken from
// the game: MT19937 seeded through x -> 69069 x + 1, two high halves per state word, and each
// draw scaled to 0..0x0FFFFFFF by the high word of u * 2^28.
class Stream {
  public:
    // Two generator steps go into each state word: the first supplies the high half, the second
    // the low half. Seed 0 gives x = 0, then 1, so word 0 is 0; the next x is 69070 (0x10DCE), so
    // word 1 has 0x0001 as its high half.
    explicit Stream(uint32_t seed) {
        uint32_t x = seed;
        for (uint32_t& w : mt_) {
            uint32_t hi = x & 0xFFFF0000u;
            x = 69069u * x + 1u;
            w = hi | (x >> 16);
            x = 69069u * x + 1u;
        }
    }
    // Returns the next value of the stream. The state is renewed 624 words at a time, and the
    // tests rely on the order of calls: draw number i belongs to file word i.
    uint32_t Draw() {
        if (i_ == 624) {
            for (int k = 0; k < 624; ++k) {
                // The top bit of one word is joined to the low 31 bits of the next. The renewal
                // works in place and in ascending order, so from k = 227 on the word 397 places
                // ahead is one already renewed, and k = 623 wraps round to the new word 0. Another
                // order would give another stream.
                uint32_t y = (mt_[k] & 0x80000000u) | (mt_[(k + 1) % 624] & 0x7FFFFFFFu);
                mt_[k] = mt_[(k + 397) % 624] ^ (y >> 1) ^ ((y & 1u) != 0 ? 0x9908B0DFu : 0u);
            }
            i_ = 0;
        }
        uint32_t y = mt_[i_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        y ^= y >> 18;
        // Multiplying by 2^28 and keeping the high word amounts to y >> 4: 0xFFFFFFFF becomes
        // 0x0FFFFFFF. The top four bits of a draw are therefore 0.
        return static_cast<uint32_t>((static_cast<uint64_t>(y) * 0x10000000u) >> 32);
    }

  private:
    uint32_t mt_[624];
    // Starting at the end makes the first Draw renew the state, so the seeded words themselves are
    // never handed out.
    int i_ = 624;
};

// Reads word i as little-endian whatever the host's byte order: 39 30 00 00 gives 12345. The top
// byte is widened to unsigned before its shift because a byte of 0x80 or more would not fit a
// signed int once shifted by 24.
uint32_t Word(const uint8_t* bytes, int i) {
    return bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
           static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
}

// Takes a copy, so a test can keep one save and compare it with a later one. A negative size means
// there is no file, and gives an empty vector.
std::vector<uint8_t> SavedBytes() {
    const uint8_t* data = nullptr;
    long size = rec::GetPlainFile(kSave, &data);
    if (size < 0) return {};
    return std::vector<uint8_t>(data, data + size);
}

// A store unlike the defaults in every slot, negative values and the no-button mask included.
void FillDistinct() {
    // The multiplier is odd, so no two slots get the same product modulo 2^32. Slot 0 gets 0 and
    // slot 1 gets 0x9E3779B1, which is negative as an int32_t.
    for (int s = 0; s < settings::kVarSlots; ++s)
        settings::VarSet(s, static_cast<int32_t>(s * 0x9E3779B1u));
    settings::VarSet(settings::slot::keyShot, -1);
    settings::VarSet(settings::slot::keyAux2, settings::kNoButton);
    settings::VarSet(settings::slot::musicVolume, 250);  // out of range, kept as it is
    // Loading forces this value and fills in a random id of 0. With 1025 here and a nonzero id
    // below, a store that is written and loaded again can be compared word for word.
    settings::VarSet(settings::slot::formatWord, 1025);
    settings::VarSet(settings::slot::randomId, 0x0ABCDEF1);
}

// The variable store is global and so are the recorded files, so both are emptied before each
// test: a test begins with no save file and with zero words in the store.
class VarStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rec::Reset();
        ClearStore();
    }
    // Zeroes the raw words, not the settings: a zero word reads back through VarGet as its slot's
    // mask. Tests call it before loading so that nothing left in memory can pass for something
    // read from the file.
    static void ClearStore() {
        for (uint32_t& w : settings::VarStore)
            w = 0;
    }
};

TEST_F(VarStoreTest, EverySlotKeepsEveryValue) {
    const int32_t values[] = {0, 1, -1, INT32_MIN, INT32_MAX, 0x40000000, 1025, -123456789};
    for (int s = 0; s < settings::kVarSlots; ++s) {
        for (int32_t v : values) {
            settings::VarSet(s, v);
            ASSERT_EQ(settings::VarGet(s), v) << "slot " << s;
        }
    }
}

TEST_F(VarStoreTest, NoSettingIsHeldAsItsPlainValueAndAFreshSlotReadsItsMask) {
    // Masks never have the top bit, and differ from slot to slot.
    for (int s = 0; s < settings::kVarSlots; ++s) {
        EXPECT_EQ(settings::SlotMask(s) & 0x80000000u, 0u);
        // This holds because SetUp has just zeroed the raw words.
        EXPECT_EQ(static_cast<uint32_t>(settings::VarGet(s)), settings::SlotMask(s));
        if (s > 0) {
            EXPECT_NE(settings::SlotMask(s), settings::SlotMask(s - 1));
        }
    }
    settings::VarSet(settings::slot::musicVolume, 95);
    // Looks at the raw word, since VarGet would give 95 back.
    EXPECT_NE(settings::VarStore[settings::slot::musicVolume], 95u);
}

TEST_F(VarStoreTest, DefaultsAreTheFirstStartsSettings) {
    // Starts from values unlike the defaults, so that a slot the reset passed over would show up.
    FillDistinct();
    settings::ResetVarsToDefaults();
    struct Case {
        int s;
        int32_t value;
    };
    const Case cases[] = {
        {0, 0},
        {settings::slot::reserved1, 4097},
        {settings::slot::reserved2, 2},
        {3, 0},
        {settings::slot::keyShot, 0x10},
        {settings::slot::keyBeamerLeft, 0x100},
        {settings::slot::keyBeamerRight, 0x200},
        {settings::slot::keyAux1, 0x80},
        {settings::slot::keyAux2, 0x40000000},
        {settings::slot::keyAux3, 0x40000000},
        {settings::slot::keyScreenshot, 0x40000000},
        {settings::slot::keyAux4, 0x40000000},
        {settings::slot::keyAux5, 0x40000000},
        {14, 0},
        {settings::slot::windowed, 1},
        {settings::slot::reserved17, 1},
        {settings::slot::frameSkip, 0},
        {settings::slot::timerPacing, 1},
        {settings::slot::colour16, 0},
        {settings::slot::reserved21, 95},
        {settings::slot::musicVolume, 95},
        {settings::slot::effectVolume, 90},
        {settings::slot::saveSeed, 0},
        {settings::slot::gameState, 0},
        {settings::slot::formatWord, 1025},
        {32, 0},
        {63, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings::VarGet(c.s), c.value) << "slot " << c.s;
    // The id is drawn at random, so only the range of a draw is checked here; the next test pins
    // the exact value.
    EXPECT_GE(settings::VarGet(settings::slot::randomId), 0);
    EXPECT_LE(settings::VarGet(settings::slot::randomId), 0x0FFFFFFF);
}

TEST_F(VarStoreTest, AFirstStartDrawsTheSameRandomIdEverywhere) {
    // A generator never seeded before behaves as if seeded with 4357.
    mathx::SeedRandom(4357);
    settings::ResetVarsToDefaults();
    // The id has to be the very first draw after seeding. One more draw taken before it in the
    // reset would change the id.
    EXPECT_EQ(static_cast<uint32_t>(settings::VarGet(settings::slot::randomId)),
              Stream(4357).Draw());
}

TEST_F(VarStoreTest, ResetKeySlotsLeavesTheOtherSettings) {
    FillDistinct();
    settings::ResetKeySlots();
    EXPECT_EQ(settings::VarGet(settings::slot::keyShot), 0x10);
    EXPECT_EQ(settings::VarGet(settings::slot::keyAux5), settings::kNoButton);
    EXPECT_EQ(settings::VarGet(settings::slot::musicVolume), 250);
    EXPECT_EQ(settings::VarGet(settings::slot::randomId), 0x0ABCDEF1);
}

TEST_F(VarStoreTest, TheFileIsTheStoreUnderTheStreamOfItsClockSeed) {
    // Clock readings past 2^31 ms make negative seeds, honoured like any other.
    for (uint32_t clock : {12345u, 0x89ABCDEFu, 0xFFFFFFFFu}) {
        ClearStore();
        FillDistinct();
        rec::SetClockMs(clock);
        ASSERT_EQ(settings::WriteSaveFile(), 256);
        std::vector<uint8_t> bytes = SavedBytes();
        ASSERT_EQ(bytes.size(), 256u);
        // The seed stands unscrambled in word 24, which is how a reader can start the same stream.
        ASSERT_EQ(Word(bytes.data(), 24), clock);
        Stream r(clock);
        for (int i = 0; i < 64; ++i) {
            // Drawing before the test on i keeps the stream in step: skipping the draw for word 24
            // would leave words 25 to 63 one draw behind.
            uint32_t draw = r.Draw();  // word 24 takes its draw too
            if (i != 24) {
                EXPECT_EQ(Word(bytes.data(), i) ^ draw, settings::VarStore[i]) << "word " << i;
            }
        }
    }
}

TEST_F(VarStoreTest, AClockOfZeroStillScramblesTheFile) {
    FillDistinct();
    rec::SetClockMs(0);
    ASSERT_EQ(settings::WriteSaveFile(), 256);
    std::vector<uint8_t> bytes = SavedBytes();
    uint32_t seed = Word(bytes.data(), 24);
    // A seed word of 0 marks a file of plain words, as the short-file test uses it, so a clock of
    // 0 has to be replaced by some other seed. Which one is left open here.
    ASSERT_NE(seed, 0u);
    Stream r(seed);
    for (int i = 0; i < 64; ++i) {
        uint32_t draw = r.Draw();
        if (i != 24) {
            EXPECT_EQ(Word(bytes.data(), i) ^ draw, settings::VarStore[i]) << "word " << i;
        }
    }
}

TEST_F(VarStoreTest, WriteThenLoadRestoresEverySlotButTheSeedWord) {
    FillDistinct();
    uint32_t before[settings::kVarSlots];
    std::memcpy(before, settings::VarStore, sizeof before);
    rec::SetClockMs(777);
    ASSERT_EQ(settings::WriteSaveFile(), 256);
    ClearStore();
    // Loading also rewrites the file, so the clock is moved on to give that rewrite a seed of its
    // own.
    rec::SetClockMs(900);
    EXPECT_EQ(settings::LoadSaveFile(), 256);
    for (int s = 0; s < settings::kVarSlots; ++s) {
        // Loading leaves the raw seed word at 0, so the seed of the file does not linger in the
        // store; VarGet then reads it as the bare mask.
        uint32_t expected = s == settings::slot::saveSeed ? 0u : before[s];
        EXPECT_EQ(settings::VarStore[s], expected) << "slot " << s;
    }
    EXPECT_EQ(static_cast<uint32_t>(settings::VarGet(settings::slot::saveSeed)),
              settings::SlotMask(settings::slot::saveSeed));
}

TEST_F(VarStoreTest, TwoSavesMomentsApartDifferButLoadAlike) {
    FillDistinct();
    rec::SetClockMs(5000);
    settings::WriteSaveFile();
    std::vector<uint8_t> first = SavedBytes();
    rec::SetClockMs(5003);
    settings::WriteSaveFile();
    std::vector<uint8_t> second = SavedBytes();
    EXPECT_NE(first, second);

    uint32_t loaded[2][settings::kVarSlots];
    for (int k = 0; k < 2; ++k) {
        // Each save is put back before its load, because the load before it has rewritten the
        // file.
        rec::SetPlainFile(kSave, (k == 0 ? first : second).data(), 256);
        ClearStore();
        settings::LoadSaveFile();
        std::memcpy(loaded[k], settings::VarStore, sizeof loaded[k]);
    }
    EXPECT_EQ(std::memcmp(loaded[0], loaded[1], sizeof loaded[0]), 0);
}

TEST_F(VarStoreTest, AMissingFileGivesTheDefaultsAndANewFile) {
    // A null pointer asks for the size alone. This makes sure the load below really starts without
    // a file.
    ASSERT_FALSE(rec::GetPlainFile(kSave, nullptr) >= 0);
    rec::SetClockMs(42);
    EXPECT_EQ(settings::LoadSaveFile(), 256);
    EXPECT_EQ(settings::VarGet(settings::slot::windowed), 1);
    EXPECT_EQ(settings::VarGet(settings::slot::timerPacing), 1);
    EXPECT_EQ(settings::VarGet(settings::slot::musicVolume), 95);
    EXPECT_EQ(settings::VarGet(settings::slot::effectVolume), 90);
    EXPECT_EQ(settings::VarGet(settings::slot::keyShot), 0x10);
    EXPECT_EQ(SavedBytes().size(), 256u);
}

TEST_F(VarStoreTest, LoadingSetsTheFormatWordAndFillsAMissingRandomId) {
    FillDistinct();
    settings::VarSet(settings::slot::formatWord, 7);
    // An id of 0 counts as missing, so the load has to supply a positive one.
    settings::VarSet(settings::slot::randomId, 0);
    rec::SetClockMs(31);
    settings::WriteSaveFile();
    ClearStore();
    settings::LoadSaveFile();
    EXPECT_EQ(settings::VarGet(settings::slot::formatWord), 1025);
    EXPECT_GT(settings::VarGet(settings::slot::randomId), 0);
    EXPECT_LE(settings::VarGet(settings::slot::randomId), 0x3FFFFFFF);
}

// A file of plain masked words (seed word 0) cut to a length: the words it covers are taken as
// they are, the rest read as their masks.
TEST_F(VarStoreTest, AShortFileLoadsWhatItHolds) {
    // The seed word takes up bytes 96 to 99. Length 96 stops just before it and 99 cuts off its
    // last byte, so none of these files holds a whole seed word.
    for (size_t length : {0, 1, 6, 40, 96, 99}) {
        ClearStore();
        FillDistinct();
        // Written to the raw store, because VarSet would leave the masked form of 0 there and not
        // a zero word.
        settings::VarStore[settings::slot::saveSeed] = 0;
        uint8_t plain[256];
        for (int i = 0; i < 64; ++i) {
            for (int b = 0; b < 4; ++b)
                plain[4 * i + b] = static_cast<uint8_t>(settings::VarStore[i] >> (8 * b));
        }
        uint32_t full[settings::kVarSlots];
        std::memcpy(full, settings::VarStore, sizeof full);
        rec::SetPlainFile(kSave, plain, length);
        ClearStore();
        EXPECT_EQ(settings::LoadSaveFile(), 256);
        for (int s = 0; s < settings::kVarSlots; ++s) {
            // Loading may set these two itself, so they need not match the file.
            if (s == settings::slot::formatWord || s == settings::slot::randomId) continue;
            uint32_t expected = 0;
            for (size_t b = 0; b < 4; ++b) {
                // With length 6, slot 0 is expected whole, slot 1 keeps its two low bytes (full[1]
                // & 0xFFFF), and the slots after it are 0.
                if (4 * s + b < length) expected |= full[s] & (0xFFu << (8 * b));
            }
            EXPECT_EQ(settings::VarStore[s], expected) << "length " << length << " slot " << s;
        }
        EXPECT_EQ(settings::VarGet(settings::slot::formatWord), 1025);
        EXPECT_EQ(SavedBytes().size(), 256u) << "length " << length;
    }
}

TEST_F(VarStoreTest, ALongFileLoadsItsFirst256Bytes) {
    FillDistinct();
    uint32_t before[settings::kVarSlots];
    std::memcpy(before, settings::VarStore, sizeof before);
    rec::SetClockMs(1000);
    settings::WriteSaveFile();
    std::vector<uint8_t> bytes = SavedBytes();
    // The save stays intact in front; the 744 bytes of filler after it must neither reach the
    // store nor survive the rewrite.
    bytes.resize(1000, 0xA5);
    rec::SetPlainFile(kSave, bytes.data(), bytes.size());
    ClearStore();
    settings::LoadSaveFile();
    // Loading clears the seed word, so the expected copy has to have it cleared too.
    before[settings::slot::saveSeed] = 0;
    EXPECT_EQ(std::memcmp(before, settings::VarStore, sizeof before), 0);
    EXPECT_EQ(SavedBytes().size(), 256u);
}

TEST_F(VarStoreTest, GarbageLoadsAsSomeValuesAndIsRewrittenWhole) {
    uint8_t junk[256];
    // A fixed starting value gives the same junk on each run; the first byte is 0x83. Apart from
    // the format word no setting is checked, as the others are whatever the junk decodes to.
    uint32_t x = 1;
    for (uint8_t& b : junk) {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 23);
    }
    rec::SetPlainFile(kSave, junk, sizeof junk);
    EXPECT_EQ(settings::LoadSaveFile(), 256);
    EXPECT_EQ(settings::VarGet(settings::slot::formatWord), 1025);
    EXPECT_EQ(SavedBytes().size(), 256u);
}

TEST_F(VarStoreTest, AFailedWriteKeepsTheOldFileAndTheStore) {
    FillDistinct();
    rec::SetClockMs(10);
    settings::WriteSaveFile();
    std::vector<uint8_t> old = SavedBytes();
    uint32_t store[settings::kVarSlots];
    std::memcpy(store, settings::VarStore, sizeof store);

    rec::SetPlainWritesFail(true);
    settings::VarSet(settings::slot::musicVolume, 3);
    // The expected copy takes the new raw word, masked as the store holds it. The comparison after
    // the failed write then shows that saving does not leave scrambled words in the store.
    store[settings::slot::musicVolume] = settings::VarStore[settings::slot::musicVolume];
    rec::SetClockMs(20);
    EXPECT_EQ(settings::WriteSaveFile(), -1);
    EXPECT_EQ(SavedBytes(), old);
    EXPECT_EQ(std::memcmp(store, settings::VarStore, sizeof store), 0);
    // Loading does not mind that the file cannot be rewritten.
    EXPECT_EQ(settings::LoadSaveFile(), 256);
    EXPECT_EQ(SavedBytes(), old);
}

// A file that is there but cannot be read is not taken for a missing one: the defaults are
// played, and nothing is written over it, at the start or later.
TEST_F(VarStoreTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    FillDistinct();
    rec::SetClockMs(10);
    settings::WriteSaveFile();
    const std::vector<uint8_t> old = SavedBytes();
    rec::SetPlainFileUnreadable(kSave);

    // Forgets the write made while setting up, so the count below covers only the load and the
    // save that follow it.
    rec::ClearCalls();
    EXPECT_EQ(settings::LoadSaveFile(), 256);
    EXPECT_EQ(settings::VarGet(settings::slot::musicVolume), 95);
    // The save is refused before it reaches the platform, as the count of 0 below shows. In the
    // test above, by contrast, the platform's own write fails.
    EXPECT_EQ(settings::WriteSaveFile(), -1);
    EXPECT_EQ(rec::CountCalls(rec::Op::WritePlainFileAtomic), 0);
    EXPECT_EQ(SavedBytes(), old);
}

// A file saved by an earlier version: every later version must load it to the same settings.
TEST_F(VarStoreTest, TheKeptSaveFileStillLoads) {
    // The tests above write and read with the same code, so a change to the masks or the slot
    // numbers could pass them unnoticed. These bytes are fixed, and such a change shows up here.
    std::ifstream in(SKYVORDEN_VARSTORE_FIXTURES "/kept.sav", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 256u);
    rec::SetPlainFile(kSave, bytes.data(), bytes.size());
    settings::LoadSaveFile();
    struct Case {
        int s;
        int32_t value;
    };
    // These are the values the kept file holds, not defaults. Slots 40 and 63 have no name here
    // and show that such slots are carried through as well.
    const Case cases[] = {
        {settings::slot::reserved1, 4097},
        {settings::slot::keyShot, 0x20},
        {settings::slot::keyBeamerLeft, 0x02},
        {settings::slot::keyBeamerRight, 0x04},
        {settings::slot::keyAux1, 0x80},
        {settings::slot::keyScreenshot, 0x400},
        {settings::slot::keyAux5, 0x40000000},
        {settings::slot::randomId, 0x01234567},
        {settings::slot::windowed, 0},
        {settings::slot::frameSkip, 1},
        {settings::slot::timerPacing, 0},
        {settings::slot::colour16, 1},
        {settings::slot::musicVolume, 40},
        {settings::slot::effectVolume, 100},
        {settings::slot::gameState, 4},
        {settings::slot::formatWord, 1025},
        {40, -2},
        {63, 0x7FFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings::VarGet(c.s), c.value) << "slot " << c.s;
}

}  // namespace
