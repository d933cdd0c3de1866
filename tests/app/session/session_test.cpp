// Recordings of a session: the script writer gives back every frame through the script reader,
// and the runner's own --record holds in each frame what its input script held.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/headless/script.h"
#include "platform/headless.h"
#include "platform/input.h"

namespace {

namespace fs = std::filesystem;
namespace ph = plat::headless;
using headless::Held;
using headless::Script;

Held Make(uint32_t keys, uint32_t pad1 = 0, uint32_t pad2 = 0, uint32_t pad3 = 0,
          uint32_t pad4 = 0) {
    Held h;
    h.keys = keys;
    h.pads[0] = pad1;
    h.pads[1] = pad2;
    h.pads[2] = pad3;
    h.pads[3] = pad4;
    return h;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a writer makes of these frames.
std::string Written(const std::vector<Held>& frames) {
    FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    headless::ScriptWriter writer(f);
    for (const Held& h : frames)
        writer.Frame(h);
    EXPECT_TRUE(writer.Finish());
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

TEST(SessionTest, KeysAreNamedAsTheScriptReadsThem) {
    struct Case {
        Held held;
        const char* text;
    };
    const Case cases[] = {
        {Make(0), "-"},
        {Make(ph::kKeyZ | ph::kKeyLeft), "left+z"},
        {Make(ph::kKeyEscape | ph::kKeyReturn | ph::kKeySpace), "space+escape+return"},
        {Make(0, plat::kPadUp | plat::PadButton(1)), "pad1:up+pad1:b1"},
        {Make(ph::kKeyUp, 0, plat::PadButton(3)), "up+pad2:b3"},
        {Make(0, 0, 0, 0, plat::PadButton(28) | plat::kPadDown), "pad4:down+pad4:b28"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(headless::KeysText(c.held), c.text);
}

TEST(SessionTest, WrittenFramesReadBackFrameForFrame) {
    // Runs of different lengths, every key alone, every pad's every bit, and mixtures.
    std::vector<Held> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(Make(0));
    for (int k = 0; k < 15; ++k) {
        for (int i = 0; i <= k % 3; ++i)
            frames.push_back(Make(1u << k));
    }
    for (int pad = 0; pad < 4; ++pad) {
        for (int bit = 0; bit < 32; ++bit) {
            Held h;
            h.pads[pad] = 1u << bit;
            frames.push_back(h);
        }
    }
    frames.push_back(Make(0x7FFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF));
    frames.push_back(Make(0x7FFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF));
    frames.push_back(Make(ph::kKeyZ, plat::kPadLeft));
    for (int i = 0; i < 5000; ++i)
        frames.push_back(Make(ph::kKeyZ | ph::kKeyUp));

    const std::string text = Written(frames);
    Script script;
    std::string error;
    ASSERT_TRUE(headless::ParseScript(text, &script, &error)) << error;
    for (size_t f = 0; f < frames.size(); ++f)
        ASSERT_EQ(script.At(static_cast<int64_t>(f) + 1), frames[f]) << "frame " << f + 1;
    EXPECT_EQ(script.At(static_cast<int64_t>(frames.size()) + 1), Held{}) << "then nothing";
    // One step a run: equal frames are never split.
    for (size_t i = 1; i < script.steps.size(); ++i)
        EXPECT_FALSE(script.steps[i].held == script.steps[i - 1].held) << "step " << i;
}

TEST(SessionTest, AnEmptySessionWritesNothing) {
    EXPECT_EQ(Written({}), "");
}

class RunnerRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::current_path() / (std::string("session-") + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    int Run(const std::string& args) {
        std::string command = std::string(SKYVORDEN_HEADLESS) + " --dir " +
                              (dir / "work").string() + " " + args + " 2>" +
                              (dir / "stderr.txt").string();
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

// The runner's recording goes through the platform's record of each sample, as the window's
// does, so what it writes is what the game was given.
TEST_F(RunnerRecordTest, RecordingHoldsWhatTheScriptHeld) {
    const std::string input =
        "40 -\n3 z\n2 z+left+pad1:up\n1 -\n4 pad2:b5+pad3:right+pad4:b28\n"
        "2 s+d\n1 escape\n2 right\n1 left\n1 x\n6 -\n5 up+down+a+c+q+w+space\n";
    std::ofstream(dir / "in.txt") << input;
    const int frames = 90;
    ASSERT_EQ(Run("--input " + (dir / "in.txt").string() + " --record " +
                  (dir / "rec.txt").string() + " --frames " + std::to_string(frames)),
              0)
        << ReadAll(dir / "stderr.txt");

    Script given;
    Script recorded;
    std::string error;
    ASSERT_TRUE(headless::ParseScript(input, &given, &error)) << error;
    ASSERT_TRUE(headless::ParseScript(ReadAll(dir / "rec.txt"), &recorded, &error)) << error;
    for (int f = 1; f <= frames; ++f)
        ASSERT_EQ(recorded.At(f), given.At(f)) << "frame " << f;
    EXPECT_EQ(recorded.At(frames + 1), Held{}) << "nothing recorded past the end";
}

TEST_F(RunnerRecordTest, AnUnwritableRecordingIsRefusedBeforeTheGameStarts) {
    EXPECT_EQ(Run("--frames 5 --record " + (dir / "missing" / "rec.txt").string()), 2);
    EXPECT_NE(ReadAll(dir / "stderr.txt").find("cannot write"), std::string::npos);
}

// The game's own options are refused before anything starts, so no window is needed.
TEST_F(RunnerRecordTest, TheGameRefusesBadOptionsBeforeItStarts) {
    struct Case {
        std::string args;
        const char* message;
    };
    const Case cases[] = {
        {"--bogus", "unknown option --bogus"},
        {"--record", "--record wants a value (FILE)"},
        {"--trace", "--trace wants a value (FILE)"},
        {"--record ''", "--record wants a value (FILE)"},
        {"--trace " + (dir / "a").string() + " --record " + (dir / "." / "a").string(),
         "name one file"},
        {"--record " + (dir / "missing" / "rec.txt").string(), "cannot write"},
        {"--trace " + (dir / "missing" / "t.json").string(), "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string command =
            std::string(SKYVORDEN_GAME) + " " + c.args + " 2>" + (dir / "stderr.txt").string();
        int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
        EXPECT_NE(ReadAll(dir / "stderr.txt").find(c.message), std::string::npos)
            << ReadAll(dir / "stderr.txt");
    }
}

// A recording to watch is read before the window opens; one that is not a recording the game
// can play is refused with one plain line, by the game and the runner alike where it applies.
TEST_F(RunnerRecordTest, ADamagedOrForeignRecordingIsRefusedWithOneLine) {
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
        const char* message;
        bool runnerToo;
    };
    const Case cases[] = {
        {"missing", "", "cannot read", false},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "is not a recording",
         false},
        {"no frames", "# just a comment\n", "holds no frames", false},
        {"damaged keys", "# skyvorden recording 1\n# keys 10 100 zz\n5 z\n",
         "damaged key assignment", true},
        {"damaged seed", "# skyvorden recording 1\n# seed x\n5 z\n", "damaged seed", true},
        {"another version", "# skyvorden recording 9\n5 z\n", "another kind or version", true},
        {"a bad step", "# skyvorden recording 1\n5 z+nose\n", "is not a recording", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "rec.txt";
        fs::remove(file);
        if (!c.text.empty()) std::ofstream(file, std::ios::binary) << c.text;
        const std::string err = (dir / "stderr.txt").string();
        int status = std::system(
            (std::string(SKYVORDEN_GAME) + " --replay " + file.string() + " 2>" + err).c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
        const std::string said = ReadAll(dir / "stderr.txt");
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        if (c.runnerToo) {
            EXPECT_EQ(Run("--frames 5 --input " + file.string()), 2);
            EXPECT_NE(ReadAll(dir / "stderr.txt").find(c.message), std::string::npos);
        }
    }
    std::ofstream(dir / "rec.txt") << "5 z\n";
    int status = std::system((std::string(SKYVORDEN_GAME) + " --replay " +
                              (dir / "rec.txt").string() + " --record " +
                              (dir / "again.txt").string() + " 2>" + (dir / "stderr.txt").string())
                                 .c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_NE(ReadAll(dir / "stderr.txt").find("cannot make one"), std::string::npos);
}

}  // namespace
