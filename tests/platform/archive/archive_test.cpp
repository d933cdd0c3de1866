// SPDX-License-Identifier: MIT
// The packed archive, end to end: the real packer program packs a folder, the reader gets every
// member back byte for byte, and every kind of damage is a failed read, never wrong bytes.
#include "platform/archive.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/sdl_files.h"
#include "platform/system.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes RandomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    Bytes b(n);
    for (uint8_t& x : b)
        x = static_cast<uint8_t>(gen());
    return b;
}

void WriteFile(const fs::path& p, const Bytes& b) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Pack(const std::string& args) {
    std::string cmd = std::string(PACKER_PATH) + " " + args + " 2>/dev/null";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

uint16_t Le16(const Bytes& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Each test works in a fresh folder of its own, which is also the working directory, since
// game files are looked for from there.
class ArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               ("skyvorden_archive_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    fs::path old_, dir_;
};

struct Member {
    const char* name;
    Bytes data;
};

std::vector<Member> SampleFolder() {
    Bytes text(50000);
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<uint8_t>("skyvorden "[i % 10]);
    return {
        {"sv10000.png", RandomBytes(70001, 1)},  // incompressible, odd length
        {"se00.wav", text},                      // compresses well
        {"empty.bin", {}},
        {"sub/deep.ogg", RandomBytes(17, 2)},
    };
}

TEST_F(ArchiveTest, PackedFolderReadsBackByteForByte) {
    auto members = SampleFolder();
    for (const Member& m : members)
        WriteFile(dir_ / "svdat" / m.name, m.data);
    ASSERT_EQ(Pack("12345678 svdat out.dat"), 0);
    for (const Member& m : members) {
        Bytes back = {9};
        EXPECT_TRUE(plat::archive::ReadMember("out.dat", m.name, "12345678", &back)) << m.name;
        EXPECT_EQ(back, m.data) << m.name;
    }
    // The packed bytes are not the plain ones: nothing readable without the key.
    Bytes raw = ReadFile("out.dat");
    std::string rawText(raw.begin(), raw.end());
    EXPECT_EQ(rawText.find("skyvorden skyvorden"), std::string::npos);
    EXPECT_FALSE(fs::exists("out.dat.tmp"));
}

// The game's reads go through the prefetching reader: the same bytes and the same failures as a
// plain read, in any order, twice over, and after the archive is replaced on disk.
TEST_F(ArchiveTest, CachedReadsGiveWhatPlainReadsGive) {
    auto members = SampleFolder();
    for (const Member& m : members)
        WriteFile(dir_ / "svdat" / m.name, m.data);
    ASSERT_EQ(Pack("12345678 svdat out.dat"), 0);
    for (int round = 0; round < 2; ++round) {
        for (auto it = members.rbegin(); it != members.rend(); ++it) {
            Bytes back = {9};
            EXPECT_TRUE(plat::archive::ReadMemberCached("out.dat", it->name, "12345678", &back))
                << it->name << " round " << round;
            EXPECT_EQ(back, it->data) << it->name;
        }
    }
    Bytes out = {9};
    EXPECT_FALSE(plat::archive::ReadMemberCached("out.dat", "nosuch.bin", "12345678", &out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(plat::archive::ReadMemberCached("out.dat", "se00.wav", "12345679", &out));
    EXPECT_FALSE(plat::archive::ReadMemberCached("out.dat", "se00.wav", "12345678", &out, 10));
    EXPECT_FALSE(plat::archive::ReadMemberCached("nosuch.dat", "se00.wav", "12345678", &out));
    // A new archive under the same name is read afresh, not from what was held.
    WriteFile(dir_ / "svdat" / "se00.wav", {1, 2, 3});
    ASSERT_EQ(Pack("12345678 svdat out.dat"), 0);
    EXPECT_TRUE(plat::archive::ReadMemberCached("out.dat", "se00.wav", "12345678", &out));
    EXPECT_EQ(out, (Bytes{1, 2, 3}));
}

// Reading a member ahead of its turn, before any read of the archive, changes no answer: not
// the member's, not the others', and not a failure's.
TEST_F(ArchiveTest, ReadingAheadChangesNoAnswer) {
    auto members = SampleFolder();
    for (const Member& m : members)
        WriteFile(dir_ / "svdat" / m.name, m.data);
    ASSERT_EQ(Pack("12345678 svdat out.dat"), 0);
    Bytes out = {9};
    EXPECT_FALSE(plat::archive::ReadAhead("nosuch.dat", "se00.wav", "12345678"));
    EXPECT_FALSE(plat::archive::ReadAhead("out.dat", "nosuch.bin", "12345678"));
    EXPECT_FALSE(plat::archive::ReadMemberCached("out.dat", "nosuch.bin", "12345678", &out));
    // Under the wrong key nothing is read ahead, and the read fails.
    EXPECT_FALSE(plat::archive::ReadAhead("out.dat", "se00.wav", "12345679"));
    EXPECT_FALSE(plat::archive::ReadMemberCached("out.dat", "se00.wav", "12345679", &out));
    EXPECT_TRUE(out.empty());

    ASSERT_TRUE(plat::archive::ReadAhead("out.dat", "sub/deep.ogg", "12345678"));
    // Asked for ahead a second time, once it may be held already: still one answer.
    EXPECT_TRUE(plat::archive::ReadAhead("out.dat", "sub/deep.ogg", "12345678"));
    // Some members decrypted ahead, the others not yet: every read gives the plain answer.
    EXPECT_TRUE(plat::archive::ReadAheadStep());
    EXPECT_TRUE(plat::archive::ReadAheadStep());
    EXPECT_FALSE(plat::archive::ReadMemberCached("out.dat", "sv10000.png", "12345678", &out, 10));
    for (const Member& m : members) {
        out = {9};
        EXPECT_TRUE(plat::archive::ReadMemberCached("out.dat", m.name, "12345678", &out)) << m.name;
        EXPECT_EQ(out, m.data) << m.name;
    }
}

// Each step decrypts one member, the one asked for ahead first, until all are: the smallest was
// already, to try the key. Then the reads hand over what was decrypted.
TEST_F(ArchiveTest, EachStepDecryptsOneMoreMemberUntilAllAre) {
    auto members = SampleFolder();
    for (const Member& m : members)
        WriteFile(dir_ / "svdat" / m.name, m.data);
    ASSERT_EQ(Pack("12345678 svdat out.dat"), 0);
    plat::archive::StopPrefetch();
    EXPECT_FALSE(plat::archive::ReadAheadStep()) << "nothing is held yet";
    ASSERT_TRUE(plat::archive::ReadAhead("out.dat", "sub/deep.ogg", "12345678"));
    size_t steps = 0;
    while (plat::archive::ReadAheadStep() && steps <= members.size())
        ++steps;
    EXPECT_EQ(steps, members.size() - 1);
    // Decrypted ahead, the same bytes as a plain read.
    for (const Member& m : members) {
        Bytes out = {9};
        EXPECT_TRUE(plat::archive::ReadMemberCached("out.dat", m.name, "12345678", &out)) << m.name;
        EXPECT_EQ(out, m.data) << m.name;
    }
}

// A program that ends with members still held or not yet decrypted (a quick quit, a test) must
// end cleanly: decrypting threads once ran on into the crypto library after its exit handler.
TEST_F(ArchiveTest, ExitingWhileMembersAreDecryptedAheadIsClean) {
    for (const Member& m : SampleFolder())
        WriteFile(dir_ / "svdat" / m.name, m.data);
    ASSERT_EQ(Pack("12345678 svdat out.dat"), 0);
    // A child inherits the reader's state but not its threads: start each one with none held.
    plat::archive::StopPrefetch();
    for (int run = 0; run < 20; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Bytes out;
            const bool ok =
                run % 2 == 0
                    ? plat::archive::ReadMemberCached("out.dat", "se00.wav", "12345678", &out)
                    : plat::archive::ReadAhead("out.dat", "sv10000.png", "12345678");
            std::exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "run " << run << " ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "run " << run;
    }
}

TEST_F(ArchiveTest, PackerRefusesWhatItCannotPack) {
    fs::create_directories("emptyfolder");
    EXPECT_EQ(Pack("12345678 emptyfolder out.dat"), 1);
    EXPECT_EQ(Pack("12345678 nosuchfolder out.dat"), 1);
    EXPECT_EQ(Pack("12345678 emptyfolder"), 2);
    WriteFile("full/a.bin", {1, 2, 3});
    EXPECT_EQ(Pack("\"\" full out.dat"), 1);
    EXPECT_FALSE(fs::exists("out.dat"));
    EXPECT_EQ(Pack("12345678 full full/a.bin/out.dat"), 1);  // its folder cannot be made
    EXPECT_EQ(Pack("12345678 full new/out.dat"), 0);
}

TEST_F(ArchiveTest, WrongKeyMissingMemberAndMissingArchiveFail) {
    WriteFile("svdat/a.bin", RandomBytes(300, 3));
    ASSERT_EQ(Pack("12345678 svdat svdat.dat"), 0);
    Bytes out;
    struct Case {
        const char* archive;
        const char* member;
        const char* key;
    } cases[] = {
        {"svdat.dat", "a.bin", "12345679"}, {"svdat.dat", "a.bin", "1234567"},
        {"svdat.dat", "a.bin", ""},         {"svdat.dat", "b.bin", "12345678"},
        {"svdat.dat", "", "12345678"},      {"nosuch.dat", "a.bin", "12345678"},
        {"svdat", "a.bin", "12345678"},  // a folder, not an archive
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(plat::archive::ReadMember(c.archive, c.member, c.key, &out))
            << c.archive << " " << c.member << " " << c.key;
        EXPECT_TRUE(out.empty());
    }
}

TEST_F(ArchiveTest, DamagedArchivesNeverYieldWrongBytes) {
    const Bytes original = RandomBytes(200, 4);
    WriteFile("svdat/a.bin", original);
    ASSERT_EQ(Pack("12345678 svdat svdat.dat"), 0);
    const Bytes packed = ReadFile("svdat.dat");
    ASSERT_GT(packed.size(), 230u);
    const size_t nameLen = Le16(packed, 26), extraLen = Le16(packed, 28);
    const size_t dataStart = 30 + nameLen + extraLen;
    const size_t dataEnd = dataStart + (packed[18] | packed[19] << 8 | packed[20] << 16);

    Bytes out;
    // Every single-bit flip anywhere: a failed read or the true bytes, and inside the member's
    // data (salt, verifier, ciphertext, authentication code) always a failed read.
    for (size_t at = 0; at < packed.size(); ++at) {
        Bytes damaged = packed;
        damaged[at] ^= 0x10;
        bool ok = plat::archive::ReadMemberFromMemory(damaged.data(), damaged.size(), "a.bin",
                                                      "12345678", &out);
        if (ok) {
            EXPECT_EQ(out, original) << "flip at " << at;
        }
        if (at >= dataStart && at < dataEnd) {
            EXPECT_FALSE(ok) << "flip in data at " << at;
        }
    }
    // Every truncation fails.
    for (size_t len = 0; len < packed.size(); ++len)
        EXPECT_FALSE(
            plat::archive::ReadMemberFromMemory(packed.data(), len, "a.bin", "12345678", &out))
            << "cut at " << len;
    ASSERT_TRUE(plat::archive::ReadMemberFromMemory(packed.data(), packed.size(), "a.bin",
                                                    "12345678", &out));
}

TEST_F(ArchiveTest, HugeStatedSizesAreRefusedBeforeAllocating) {
    WriteFile("svdat/a.bin", RandomBytes(1000, 5));
    ASSERT_EQ(Pack("12345678 svdat svdat.dat"), 0);
    Bytes packed = ReadFile("svdat.dat");
    Bytes out;
    EXPECT_FALSE(plat::archive::ReadMember("svdat.dat", "a.bin", "12345678", &out, 999));
    EXPECT_TRUE(plat::archive::ReadMember("svdat.dat", "a.bin", "12345678", &out, 1000));

    // Claim 4 GiB - 16 in both the local and the central header.
    size_t central = packed.size() - 22;
    while (central > 0 && !(packed[central] == 'P' && packed[central + 1] == 'K' &&
                            packed[central + 2] == 1 && packed[central + 3] == 2))
        --central;
    ASSERT_GT(central, 0u);
    Put32(packed, 22, 0xFFFFFFF0u);
    Put32(packed, central + 24, 0xFFFFFFF0u);
    EXPECT_FALSE(plat::archive::ReadMemberFromMemory(packed.data(), packed.size(), "a.bin",
                                                     "12345678", &out));
    EXPECT_TRUE(out.empty());
}

// A zip with one stored, unencrypted member, as any zip tool would make it.
Bytes PlainZip(const char* name, const Bytes& data, uint32_t crc) {
    Bytes z;
    auto u16 = [&](uint32_t v) {
        z.push_back(static_cast<uint8_t>(v));
        z.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const auto nameLen = static_cast<uint32_t>(std::strlen(name));
    const auto size = static_cast<uint32_t>(data.size());
    u32(0x04034b50);
    u16(20), u16(0), u16(0), u16(0), u16(0x21), u32(crc), u32(size), u32(size), u16(nameLen);
    u16(0);
    z.insert(z.end(), name, name + nameLen);
    z.insert(z.end(), data.begin(), data.end());
    const auto cd = static_cast<uint32_t>(z.size());
    u32(0x02014b50);
    u16(20), u16(20), u16(0), u16(0), u16(0), u16(0x21), u32(crc), u32(size), u32(size);
    u16(nameLen), u16(0), u16(0), u16(0), u16(0), u32(0), u32(0);
    z.insert(z.end(), name, name + nameLen);
    const auto cdSize = static_cast<uint32_t>(z.size()) - cd;
    u32(0x06054b50);
    u16(0), u16(0), u16(1), u16(1), u32(cdSize), u32(cd), u16(0);
    return z;
}

TEST_F(ArchiveTest, UnencryptedMembersAreNotOurs) {
    const Bytes data = {'a', 'b', 'c'};
    const Bytes zip = PlainZip("a.bin", data, 0x352441C2);  // CRC-32 of "abc"
    Bytes out;
    EXPECT_FALSE(
        plat::archive::ReadMemberFromMemory(zip.data(), zip.size(), "a.bin", "12345678", &out));
    EXPECT_FALSE(plat::archive::ReadMemberFromMemory(zip.data(), zip.size(), "a.bin", "", &out));
}

TEST(SplitGamePath, FindsTheArchiveOfEachFolderLevel) {
    struct Case {
        const char* path;
        int level;
        bool ok;
        const char* archive;
        const char* member;
    } cases[] = {
        {"dat\\svdat\\sv10000.png", 0, true, "dat/svdat.dat", "sv10000.png"},
        {"dat\\svdat\\sv10000.png", 1, true, "dat.dat", "svdat/sv10000.png"},
        {"dat\\svdat\\sv10000.png", 2, false, "", ""},
        {"dat/svdat/se00.wav", 0, true, "dat/svdat.dat", "se00.wav"},
        {"dat\\splash.dat", 0, true, "dat.dat", "splash.dat"},
        {"skyvorden.sav", 0, false, "", ""},
        {"\\root.png", 0, false, "", ""},
        {"dat\\", 0, false, "", ""},
        {"", 0, false, "", ""},
    };
    for (const Case& c : cases) {
        char archive[64] = "", member[64] = "";
        bool ok = plat::archive::SplitGamePath(c.path, c.level, "dat", archive, sizeof archive,
                                               member, sizeof member);
        EXPECT_EQ(ok, c.ok) << c.path << " " << c.level;
        if (ok) {
            EXPECT_STREQ(archive, c.archive) << c.path;
            EXPECT_STREQ(member, c.member) << c.path;
        }
    }
    char small[8], member[64];
    EXPECT_FALSE(plat::archive::SplitGamePath("dat\\svdat\\a.png", 0, "dat", small, sizeof small,
                                              member, sizeof member));
}

TEST_F(ArchiveTest, GameFilesComeFromPlainFilesThenTheArchive) {
    const Bytes packed = RandomBytes(64, 6), loose = RandomBytes(32, 7), outer = {1, 2};
    WriteFile("pack/svdat/sv10000.png", packed);
    WriteFile("pack/svdat/se00.wav", packed);
    ASSERT_EQ(Pack(std::string(BUILD_ARCHIVE_KEY) + " pack/svdat dat/svdat.dat"), 0);
    WriteFile("outer/svdat/bgm00.ogg", outer);
    ASSERT_EQ(Pack(std::string(BUILD_ARCHIVE_KEY) + " outer dat.dat"), 0);
    WriteFile("dat/svdat/se00.wav", loose);

    Bytes out;
    plat::SetArchiveUse(false);
    EXPECT_FALSE(plat::ReadGameFile("dat\\svdat\\sv10000.png", &out));
    EXPECT_TRUE(plat::ReadGameFile("dat\\svdat\\se00.wav", &out));
    EXPECT_EQ(out, loose);

    plat::SetArchiveUse(true);
    plat::SetArchiveExtension("dat");
    // Reading ahead takes nothing from the wrong place: not the archive's copy of a loose file,
    // and the outer archive's member from the outer archive.
    for (const char* path : {"dat\\svdat\\se00.wav", "dat\\svdat\\bgm00.ogg",
                             "dat\\svdat\\bgm01.ogg", "dat\\svdat\\sv10000.png"})
        plat::ReadAheadGameFile(path);
    // The build's key is the default.
    ASSERT_TRUE(plat::ReadGameFile("dat\\svdat\\sv10000.png", &out));
    EXPECT_EQ(out, packed);
    ASSERT_TRUE(plat::ReadGameFile("dat\\svdat\\se00.wav", &out));
    EXPECT_EQ(out, loose);  // a loose file wins over the archive
    ASSERT_TRUE(plat::ReadGameFile("dat\\svdat\\bgm00.ogg", &out));
    EXPECT_EQ(out, outer);
    EXPECT_FALSE(plat::ReadGameFile("dat\\svdat\\bgm01.ogg", &out));

    plat::SetArchiveKey("00000000");
    EXPECT_FALSE(plat::ReadGameFile("dat\\svdat\\sv10000.png", &out));
    plat::SetArchiveKey(BUILD_ARCHIVE_KEY);
    EXPECT_TRUE(plat::ReadGameFile("dat\\svdat\\sv10000.png", &out));
    plat::SetArchiveUse(false);
}

// The game asks for a picture it could not load after every render pass. A member that failed
// (damaged, or under the wrong key) or a file found nowhere is not looked for again until an
// archive or the file itself changes, or the archive settings do.
TEST_F(ArchiveTest, AGameFileFoundUnusableIsNotReadAgainUntilItsSourcesChange) {
    const Bytes sheet = RandomBytes(3000, 8);
    WriteFile("pack/svdat/sv10000.png", sheet);
    ASSERT_EQ(Pack(std::string(BUILD_ARCHIVE_KEY) + " pack/svdat dat/svdat.dat"), 0);
    const Bytes good = ReadFile("dat/svdat.dat");
    Bytes damaged = good;
    damaged[good.size() / 2] ^= 0x01;
    plat::SetArchiveUse(true);
    plat::SetArchiveKey(BUILD_ARCHIVE_KEY);
    Bytes out;
    auto readsFor = [&out](const char* path, int times) {
        long before = plat::detail::GameFileReads();
        for (int i = 0; i < times; ++i)
            EXPECT_FALSE(plat::ReadGameFile(path, &out));
        return plat::detail::GameFileReads() - before;
    };
    const char* kSheet = "dat\\svdat\\sv10000.png";

    WriteFile("dat/svdat.dat", damaged);
    EXPECT_EQ(readsFor(kSheet, 50), 1) << "a damaged member";
    WriteFile("dat/svdat.dat", good);
    ASSERT_TRUE(plat::ReadGameFile(kSheet, &out));
    EXPECT_EQ(out, sheet);

    plat::SetArchiveKey("00000000");
    EXPECT_EQ(readsFor(kSheet, 50), 1) << "the wrong key";
    plat::SetArchiveKey(BUILD_ARCHIVE_KEY);
    EXPECT_TRUE(plat::ReadGameFile(kSheet, &out));

    EXPECT_EQ(readsFor("dat\\svdat\\sv10001.png", 50), 1) << "found nowhere";
    WriteFile("dat/svdat/sv10001.png", {7});
    EXPECT_TRUE(plat::ReadGameFile("dat\\svdat\\sv10001.png", &out));
    plat::SetArchiveUse(false);
}

TEST_F(ArchiveTest, PlainFilesAreReplacedWhole) {
    uint8_t first[256], second[10], back[300];
    std::memset(first, 0xAA, sizeof first);
    std::memset(second, 0x55, sizeof second);
    EXPECT_EQ(plat::ReadPlainFile("skyvorden.sav", back, sizeof back), -1);
    EXPECT_FALSE(plat::PlainFileExists("skyvorden.sav"));
    EXPECT_EQ(plat::WritePlainFileAtomic("skyvorden.sav", first, sizeof first), 256);
    fs::permissions("skyvorden.sav", fs::perms::owner_read);  // left read-only by the player
    EXPECT_EQ(plat::WritePlainFileAtomic("skyvorden.sav", second, sizeof second), 10);
    EXPECT_EQ(plat::ReadPlainFile("skyvorden.sav", back, sizeof back), 10);
    EXPECT_EQ(back[9], 0x55);
    EXPECT_FALSE(fs::exists("skyvorden.sav.tmp"));

    EXPECT_FALSE(plat::PlainFileExists("userdata"));
    EXPECT_TRUE(plat::MakeDirectory("userdata"));
    EXPECT_TRUE(plat::MakeDirectory("userdata"));
    EXPECT_EQ(plat::WritePlainFileAtomic("userdata\\a.bin", second, 4), 4);
    EXPECT_TRUE(plat::PlainFileExists("userdata\\a.bin"));
    EXPECT_EQ(plat::WritePlainFileAtomic("nosuch\\a.bin", second, 4), -1);
    EXPECT_EQ(plat::WritePlainFileAtomic("userdata", second, 4), -1);
    EXPECT_FALSE(plat::MakeDirectory("nosuch\\deeper"));
}

}  // namespace
