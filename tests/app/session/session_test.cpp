// SPDX-License-Identifier: MIT
// Recordings of a session: the script writer gives back every frame through the script reader,
// and the runner's own --record holds in each frame what its input script held.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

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
    // A long hold goes out in pieces of a second's frames, so a kill loses at most that.
    EXPECT_NE(text.find("60 up+z\n60 up+z\n"), std::string::npos);
    EXPECT_EQ(text.find("61 "), std::string::npos);
}

TEST(SessionTest, AnEmptySessionWritesNothing) {
    EXPECT_EQ(Written({}), "");
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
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
    // The runner started on its own, its stderr to stderr.txt, for a signal to reach it.
    pid_t Start(const std::vector<std::string>& args) {
        pid_t pid = fork();
        if (pid == 0) {
            std::FILE* err = std::freopen((dir / "stderr.txt").c_str(), "w", stderr);
            if (err == nullptr) _exit(100);
            // What a shell may have left ignored is the runner's to take.
            for (int sig : {SIGHUP, SIGINT, SIGTERM, SIGQUIT})
                signal(sig, SIG_DFL);
            std::vector<std::string> all = {SKYVORDEN_HEADLESS, "--dir", (dir / "work").string()};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(101);
        }
        return pid;
    }
    // Waits until the trace at `path` holds `lines` frames, so that a signal then finds the run
    // well under way; false after half a minute.
    static bool WaitForLines(const fs::path& path, size_t lines) {
        for (int i = 0; i < 600; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (Lines(ReadAll(path)).size() >= lines) return true;
        }
        return false;
    }
    // The runner's exit status once it ends: the code, or 1000 + the signal that killed it.
    static int Wait(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    fs::path dir;
};

std::string Sessions(const char* name) {
    return std::string(SKYVORDEN_SESSIONS) + "/" + name;
}

// Without --frames a run ends with its input (a script that never chooses QUIT used to idle on
// the title for ever); with --frames it idles after it. The recording's last line says how the
// session ended, and reads as a comment.
TEST_F(RunnerRecordTest, ARunEndsWithItsInputAndItsRecordingSaysHow) {
    struct Case {
        const char* script;
        const char* frames;  // --frames, or "" for none
        int64_t last;        // the last frame traced
        const char* ending;
    };
    const Case cases[] = {
        {"11 -\n1 z\n30 -\n140 z\n", "", 182, "the end of the input"},
        {"11 -\n1 z\n", "300", 300, "--frames reached"},
        {"40 -\n1 down\n5 -\n1 down\n5 -\n1 z\n", "2000", 83, "QUIT on the title"},
        {"60 -\n5 escape\n30 -\n1 return\n", "2000", 96, "YES in the quit box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::ofstream(dir / "in.txt") << c.script;
        fs::remove(dir / "t.json");
        std::string frames = c.frames[0] != '\0' ? std::string("--frames ") + c.frames : "";
        // Within a minute: the old runner never ended.
        const std::string command =
            "timeout 60 " + std::string(SKYVORDEN_HEADLESS) + " --dir " + (dir / "work").string() +
            " --no-render --input " + (dir / "in.txt").string() + " --trace " +
            (dir / "t.json").string() + " --record " + (dir / "rec.txt").string() + " " + frames +
            " 2>" + (dir / "stderr.txt").string();
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(dir / "stderr.txt");
        EXPECT_EQ(static_cast<int64_t>(Lines(ReadAll(dir / "t.json")).size()), c.last);
        const std::string rec = ReadAll(dir / "rec.txt");
        const std::vector<std::string> lines = Lines(rec);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "# ended after frame " + std::to_string(c.last) + ": " + c.ending);
        Script script;
        std::string error;
        EXPECT_TRUE(headless::ParseScript(rec, &script, &error)) << error;
    }
}

// SIGTERM, SIGINT or SIGHUP: the run ends at the next frame with an exit code that says so and
// one line that says where; the trace and the recording hold every frame up to there, and the
// WAV, which would pass for the whole run's, is removed.
TEST_F(RunnerRecordTest, AnInterruptedRunSaysSoAndWhere) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        for (const char* f : {"t.json", "rec.txt", "a.wav"})
            fs::remove(dir / f);
        pid_t pid = Start({"--frames", "100000000", "--input", Sessions("whole_game.txt"),
                           "--trace", (dir / "t.json").string(), "--record",
                           (dir / "rec.txt").string(), "--wav", (dir / "a.wav").string()});
        const bool underWay = WaitForLines(dir / "t.json", 600);
        kill(pid, sig);
        EXPECT_EQ(Wait(pid), 128 + sig);
        ASSERT_TRUE(underWay);
        const std::string err = ReadAll(dir / "stderr.txt");
        ASSERT_EQ(Lines(err).size(), 1u) << err;
        const std::string::size_type at = err.find(" at frame ");
        ASSERT_NE(at, std::string::npos) << err;
        const int64_t frame = std::atoll(err.c_str() + at + 10);
        EXPECT_GT(frame, 0);
        EXPECT_EQ(static_cast<int64_t>(Lines(ReadAll(dir / "t.json")).size()), frame);
        const std::vector<std::string> rec = Lines(ReadAll(dir / "rec.txt"));
        ASSERT_FALSE(rec.empty());
        EXPECT_EQ(rec.back().rfind("# ended after frame " + std::to_string(frame) + ": signal ", 0),
                  0u)
            << rec.back();
        for (const fs::directory_entry& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().rfind("a.wav", 0), std::string::npos)
                << e.path();
    }
}

// A run killed outright leaves a trace of whole lines and a recording that replays to the
// same game, as far as both reached the disk (within a second of the end).
TEST_F(RunnerRecordTest, AKilledRunLeavesARecordingThatReplaysToItsTrace) {
    pid_t pid = Start({"--frames", "100000000", "--input", Sessions("whole_game.txt"), "--trace",
                       (dir / "t.json").string(), "--record", (dir / "rec.txt").string()});
    const bool underWay = WaitForLines(dir / "t.json", 600);
    kill(pid, SIGKILL);
    EXPECT_EQ(Wait(pid), 1000 + SIGKILL);
    ASSERT_TRUE(underWay);

    const std::string trace = ReadAll(dir / "t.json");
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), '\n') << "a torn last line";
    const std::string rec = ReadAll(dir / "rec.txt");
    Script script;
    std::string error;
    ASSERT_TRUE(headless::ParseScript(rec, &script, &error)) << error;
    ASSERT_FALSE(script.steps.empty()) << "nothing recorded";
    const int64_t recorded = script.steps.back().end - 1;

    ASSERT_EQ(Run("--no-render --input " + (dir / "rec.txt").string() + " --trace " +
                  (dir / "again.json").string()),
              0)
        << ReadAll(dir / "stderr.txt");
    const std::vector<std::string> kept = Lines(trace);
    const std::vector<std::string> again = Lines(ReadAll(dir / "again.json"));
    EXPECT_EQ(static_cast<int64_t>(again.size()), recorded);
    const size_t both = std::min(kept.size(), again.size());
    EXPECT_GT(both, 60u);
    for (size_t i = 0; i < both; ++i)
        ASSERT_EQ(again[i], kept[i]) << "frame " << i + 1;
}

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
        {"a folder", "<folder>", "it is a folder", false},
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
        fs::remove_all(file);
        if (c.text == "<folder>") {
            fs::create_directory(file);
        } else if (!c.text.empty()) {
            std::ofstream(file, std::ios::binary) << c.text;
        }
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
    fs::remove_all(dir / "rec.txt");
    std::ofstream(dir / "rec.txt") << "5 z\n";
    int status = std::system((std::string(SKYVORDEN_GAME) + " --replay " +
                              (dir / "rec.txt").string() + " --record " +
                              (dir / "again.txt").string() + " 2>" + (dir / "stderr.txt").string())
                                 .c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_NE(ReadAll(dir / "stderr.txt").find("cannot make one"), std::string::npos);
}

}  // namespace
