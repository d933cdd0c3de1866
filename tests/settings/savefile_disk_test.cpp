// SPDX-License-Identifier: MIT
// The save file on a real disk, each case in a folder of its own.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "settings/savefile.h"
#include "settings/varstore.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& path = "skyvorden.sav") {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
}

// A save file whose music volume is `volume`, as the game writes it, taken out of the folder.
std::vector<char> SavedBytes(int volume) {
    settings::ResetVarsToDefaults();
    settings::VarSet(settings::slot::musicVolume, volume);
    EXPECT_EQ(settings::WriteSaveFile(), 256);
    std::vector<char> bytes = Bytes();
    fs::remove("skyvorden.sav");
    return bytes;
}

void ClearStore() {
    for (uint32_t& w : settings::VarStore)
        w = 0;
}

// CTest runs these cases side by side, each in a process of its own; each gets a folder of its
// own so that none sees another's save file.
class SaveFileOnDiskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = old_ / (std::string("savefile-") +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
        if (fs::exists(Outside())) {
            for (const fs::directory_entry& e : fs::directory_iterator(Outside()))
                fs::permissions(e.path(), fs::perms::owner_all);
            fs::remove_all(Outside());
        }
    }
    // A folder beside the working one, standing for anywhere else on the disk.
    fs::path Outside() const { return dir_.string() + "-outside"; }

  private:
    fs::path old_;
    fs::path dir_;
};

TEST_F(SaveFileOnDiskTest, AMissingFileIsMadeWithTheDefaults) {
    fs::remove("skyvorden.sav");
    ClearStore();
    EXPECT_EQ(settings::LoadSaveFile(), 256);
    EXPECT_EQ(Bytes().size(), 256u);
    EXPECT_EQ(settings::VarGet(settings::slot::effectVolume), 90);
}

TEST_F(SaveFileOnDiskTest, AReadOnlyFileIsLoadedAndReplacedByAWritableOne) {
    fs::remove("skyvorden.sav");
    settings::ResetVarsToDefaults();
    settings::VarSet(settings::slot::musicVolume, 12);
    settings::VarSet(settings::slot::keyShot, 0x800);
    ASSERT_EQ(settings::WriteSaveFile(), 256);
    std::vector<char> before = Bytes();
    fs::permissions("skyvorden.sav", fs::perms::owner_read | fs::perms::group_read);
    // A later clock reading, so the rewrite's seed differs.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));

    ClearStore();
    EXPECT_EQ(settings::LoadSaveFile(), 256);
    EXPECT_EQ(settings::VarGet(settings::slot::musicVolume), 12);
    EXPECT_EQ(settings::VarGet(settings::slot::keyShot), 0x800);
    std::vector<char> after = Bytes();
    EXPECT_EQ(after.size(), 256u);
    EXPECT_NE(after, before);
    EXPECT_NE(fs::status("skyvorden.sav").permissions() & fs::perms::owner_write, fs::perms::none);
    fs::remove("skyvorden.sav");
}

// A FIFO under the save file's name would hold the start-up for as long as nobody writes to it;
// here something has, and the FIFO still reads as missing: the defaults, and the FIFO left as it
// was with its bytes unread.
TEST_F(SaveFileOnDiskTest, AFifoUnderTheNameReadsAsMissingAndIsLeftAlone) {
    const std::vector<char> saved = SavedBytes(12);
    ASSERT_EQ(mkfifo("skyvorden.sav", 0644), 0);
    int fifo = open("skyvorden.sav", O_RDWR | O_NONBLOCK);
    ASSERT_GE(fifo, 0);
    ASSERT_EQ(write(fifo, saved.data(), saved.size()), 256);

    ClearStore();
    EXPECT_EQ(settings::LoadSaveFile(), 256);
    EXPECT_EQ(settings::VarGet(settings::slot::musicVolume), 95);
    EXPECT_TRUE(fs::is_fifo("skyvorden.sav"));
    char back[257];
    EXPECT_EQ(read(fifo, back, sizeof back), 256);
    close(fifo);
}

// A link under the save file's name, or under its temporary name, pointing out of the folder:
// the settings are read through it, but whatever it points to is never written, made writable or
// removed; the folder ends with a plain save file of its own.
TEST_F(SaveFileOnDiskTest, ALinkIsReplacedAndWhatItPointsToLeftAlone) {
    struct Case {
        const char* name;
        const char* link;
        bool targetExists;
        int loads;  // the music volume after loading
    };
    const Case cases[] = {
        {"to a read-only file", "skyvorden.sav", true, 12},
        {"to nothing", "skyvorden.sav", false, 95},
        {"under the temporary name", "skyvorden.sav.tmp", true, 95},
    };
    const std::vector<char> saved = SavedBytes(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Outside());
        fs::create_directories(Outside());
        const fs::path target = Outside() / "elsewhere.sav";
        if (c.targetExists) {
            std::ofstream(target, std::ios::binary).write(saved.data(), saved.size());
            fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
        }
        fs::remove("skyvorden.sav");
        fs::remove("skyvorden.sav.tmp");
        fs::create_symlink(target, c.link);

        ClearStore();
        EXPECT_EQ(settings::LoadSaveFile(), 256);
        EXPECT_EQ(settings::VarGet(settings::slot::musicVolume), c.loads);
        EXPECT_EQ(fs::exists(target), c.targetExists);
        if (c.targetExists) {
            EXPECT_EQ(Bytes(target), saved);
            EXPECT_EQ(fs::status(target).permissions(),
                      fs::perms::owner_read | fs::perms::group_read);
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("skyvorden.sav")));
        EXPECT_EQ(Bytes().size(), 256u);
        ClearStore();
        settings::LoadSaveFile();
        EXPECT_EQ(settings::VarGet(settings::slot::musicVolume), c.loads);
    }
}

// Runs `body` in a child process as an ordinary user (nobody, when the tests run as root, who
// could read anything), its stderr into `err`; the child's exit code is what `body` returns.
template <typename Body>
int AsOrdinaryUser(const fs::path& err, Body body) {
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0 || dup2(fd, 2) < 0) _exit(100);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(101);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// A save file the player cannot read (mode 000, say, after a copy from another account) still
// holds the player's settings: the game plays on the defaults, says so in one line, and neither
// the start-up nor leaving the configuration screen writes over it.
TEST_F(SaveFileOnDiskTest, AFileThatCannotBeReadIsLeftAsItIs) {
    const std::vector<char> saved = SavedBytes(12);
    std::ofstream("skyvorden.sav", std::ios::binary).write(saved.data(), saved.size());
    fs::permissions("skyvorden.sav", fs::perms::none);
    // The folder is the player's: anything in it could be replaced.
    fs::permissions(".", fs::perms::all);
    const fs::path err = fs::current_path() / "stderr.txt";
    std::ofstream(err).close();
    fs::permissions(err, fs::perms::all);

    int code = AsOrdinaryUser(err, [] {
        ClearStore();
        if (settings::LoadSaveFile() != 256) return 1;
        if (settings::VarGet(settings::slot::musicVolume) != 95) return 2;
        if (settings::WriteSaveFile() != -1) return 3;
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fs::status("skyvorden.sav").permissions(), fs::perms::none);
    fs::permissions("skyvorden.sav", fs::perms::owner_read);
    EXPECT_EQ(Bytes(), saved);
    const std::vector<std::string> lines = Lines(err);
    ASSERT_EQ(lines.size(), 2u);
    const std::string place = (fs::current_path() / "skyvorden.sav").string();
    EXPECT_NE(lines[0].find("cannot read the save file " + place), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("not writing over the save file " + place), std::string::npos)
        << lines[1];
}

// A folder the player cannot write to: the game goes on with its settings in memory, and one line
// says that they will not be kept, and where they would have gone.
TEST_F(SaveFileOnDiskTest, AFileThatCannotBeWrittenIsSaidOnce) {
    fs::remove("skyvorden.sav");
    const fs::path err = Outside() / "stderr.txt";
    fs::create_directories(Outside());
    fs::permissions(Outside(), fs::perms::all);
    fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    int code = AsOrdinaryUser(err, [] {
        ClearStore();
        if (settings::LoadSaveFile() != 256) return 1;
        return settings::VarGet(settings::slot::musicVolume) == 95 ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fs::exists("skyvorden.sav"));
    const std::vector<std::string> lines = Lines(err);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot write the save file " +
                            (fs::current_path() / "skyvorden.sav").string()),
              std::string::npos)
        << lines[0];
}

}  // namespace
