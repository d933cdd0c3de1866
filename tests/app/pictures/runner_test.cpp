// SPDX-License-Identifier: MIT
// The headless runner as a user runs it: the same script gives the same trace and pictures
// every time, with or without drawing, and the program's own end is its exit code.
#include "runner_fixture.h"

namespace runner_test {
namespace {

TEST_F(RunnerTest, SameScriptSameTraceAndPicturesEveryRun) {
    std::string script = Script("in.txt",
                                "# into the quit box and out again\n"
                                "45 -\n1 escape\n1 right\n1 z\n20 -\n");
    std::string trace1 = (dir / "t1.json").string();
    std::string trace2 = (dir / "t2.json").string();
    std::string trace3 = (dir / "t3.json").string();
    std::string common = "--frames 80 --input " + script + " --trace-entities";
    ASSERT_EQ(Run(common + " --trace " + trace1 + " --shot 47:" + (dir / "a.bmp").string() +
                  " --shot 80:" + (dir / "b.bmp").string()),
              0)
        << ReadAll(dir / "stderr.txt");
    ASSERT_EQ(Run(common + " --trace " + trace2 + " --shot 47:" + (dir / "c.bmp").string() +
                  " --shot 80:" + (dir / "d.bmp").string()),
              0);
    ASSERT_EQ(Run(common + " --no-render --trace " + trace3), 0);

    std::string first = ReadAll(trace1);
    EXPECT_EQ(first, ReadAll(trace2));
    EXPECT_EQ(first, ReadAll(trace3)) << "drawing or not, the game runs the same";
    EXPECT_EQ(ReadAll(dir / "a.bmp"), ReadAll(dir / "c.bmp"));
    EXPECT_EQ(ReadAll(dir / "b.bmp"), ReadAll(dir / "d.bmp"));
    EXPECT_NE(ReadAll(dir / "a.bmp"), ReadAll(dir / "b.bmp"));
    // One line a frame, the box's frames included.
    EXPECT_EQ(Lines(first).size(), 80u);
}

TEST_F(RunnerTest, TraceHasItsKeysInOrder) {
    std::string trace = (dir / "t.json").string();
    ASSERT_EQ(Run("--frames 3 --trace " + trace + " --trace-entities"), 0);
    std::vector<std::string> lines = Lines(ReadAll(trace));
    ASSERT_EQ(lines.size(), 3u);
    const char* keys[] = {
        "\"frame\":3,",       "\"gameState\":4,",      "\"age\":",       "\"hp\":",
        "\"y\":720,",         "\"waveIndex\":",        "\"waveLevel\":", "\"playTime\":",
        "\"exitRequest\":0,", "\"planetHitTimer\":",   "\"kinds\":[",    "\"actions\":",
        "\"drawCommands\":",  "\"entities\":[{\"id\":"};
    size_t at = 0;
    for (const char* key : keys) {
        size_t found = lines[2].find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " in " << lines[2];
        at = found;
    }
    // The game entity and the backdrop, then the opening fade.
    EXPECT_NE(lines[2].find("\"type\":268435457,"), std::string::npos);
    EXPECT_NE(lines[2].find("\"type\":268435458,"), std::string::npos);
    EXPECT_NE(lines[2].find("\"type\":1610612736,"), std::string::npos);

    ASSERT_EQ(Run("--frames 3 --trace " + trace), 0);
    EXPECT_EQ(ReadAll(trace).find("entities"), std::string::npos);
}

TEST_F(RunnerTest, EndsWithTheProgramAndItsExitCode) {
    struct Case {
        const char* name;
        const char* script;
        const char* frames;
        int code;
        size_t lines;
    };
    const Case cases[] = {
        // Escape, then Return on YES: the program ends itself.
        {"quit box", "40 -\n1 escape\n1 return\n", "", 0, 42},
        {"frame limit", "", "--frames 12", 0, 12},
        {"frame limit inside the box", "40 -\n1 escape\n", "--frames 50", 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string trace = (dir / "t.json").string();
        std::string script = Script("s.txt", c.script);
        EXPECT_EQ(Run(std::string(c.frames) + " --input " + script + " --trace " + trace), c.code)
            << ReadAll(dir / "stderr.txt");
        EXPECT_EQ(Lines(ReadAll(trace)).size(), c.lines);
    }
}

TEST_F(RunnerTest, APictureOfAFrameNeverReachedFailsTheRun) {
    struct Case {
        const char* frame;
        int code;
        bool written;
    };
    // The program quits itself at the end of frame 42.
    const Case cases[] = {{"42", 0, true}, {"43", 3, false}};
    std::string script = Script("s.txt", "40 -\n1 escape\n1 return\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        fs::path shot = dir / (std::string(c.frame) + ".bmp");
        EXPECT_EQ(Run("--input " + script + " --shot " + c.frame + ":" + shot.string()), c.code)
            << ReadAll(dir / "stderr.txt");
        EXPECT_EQ(fs::exists(shot), c.written);
        if (!c.written) {
            EXPECT_NE(ReadAll(dir / "stderr.txt").find("not written"), std::string::npos);
        }
    }
}

TEST_F(RunnerTest, RefusesWhatItCannotDo) {
    struct Case {
        const char* args;
        const char* says;
    };
    std::string bad = Script("bad.txt", "10 -\n1 hyperspace\n");
    const std::string badInput = "--input " + bad;
    const Case cases[] = {
        {"--frames many", "--frames"}, {"--frames 0", "--frames"},
        {"--shot 5", "--shot"},        {"--shot 0:x.bmp", "--shot"},
        {"--bogus", "unknown option"}, {"--trace", "wants a value"},
        {badInput.c_str(), "line 2"},  {"--input /nonexistent/script", "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Run(c.args), 2);
        EXPECT_NE(ReadAll(dir / "stderr.txt").find(c.says), std::string::npos)
            << ReadAll(dir / "stderr.txt");
    }
}

// Refused before anything runs, each with one plain line that says why.
TEST_F(RunnerTest, RefusesHostileInputWithOneLine) {
    struct Case {
        std::string args;
        const char* says;
    };
    fs::create_directories(dir / "folder");
    const fs::path big = dir / "big.txt";
    std::ofstream(big).close();
    fs::resize_file(big, (std::uint64_t{64} << 20) + 1);  // sparse: no time to write
    std::string control = Script("control.txt", "10 -\n1 \x1b]0;pwned\x07\n");
    const std::string out = Script("out.txt", "");
    const std::string hardLink = (dir / "hard.txt").string();
    fs::create_hard_link(out, hardLink);
    const Case cases[] = {
        {"--input " + (dir / "folder").string(), "is a folder"},
        {"--input /dev/zero", "larger than"},
        {"--input " + big.string(), "larger than"},
        {"--input " + control, "line 2: expected \"COUNT KEYS\", got \"1 \\x1B]0;pwned\\x07\""},
        {"--shot 5:" + (dir / "a.jpg").string(), ".png or .bmp"},
        {"--shot 5:" + (dir / "a").string(), ".png or .bmp"},
        {"--shot 5:" + (dir / "a.png").string() + " --no-render", "--no-render"},
        {"--no-render --shot 5:" + (dir / "a.bmp").string(), "--no-render"},
        // Empty names, and one file named for two outputs (their writes would interleave).
        {"--trace ''", "--trace wants a value"},
        {"--record ''", "--record wants a value"},
        {"--wav ''", "--wav wants a value"},
        {"--trace " + out + " --record " + out, "--trace and --record name one file"},
        {"--record " + out + " --wav " + (dir / "." / "out.txt").string(), "name one file"},
        {"--trace " + out + " --wav " + hardLink, "name one file"},
        {"--shot 9:" + (dir / "a.png").string() + " --trace " + (dir / "a.png").string(),
         "name one file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Run(c.args), 2);
        const std::string err = ReadAll(dir / "stderr.txt");
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(Lines(err).size(), 1u) << err;
        for (char ch : err) {
            if (ch != '\n') {
                EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << static_cast<int>(ch);
            }
        }
    }
    EXPECT_FALSE(fs::exists(dir / "a.jpg"));
    EXPECT_EQ(fs::file_size(out), 0u);
}

// A link given as an output is replaced by the file, as the save file's is; what it pointed to
// is left as it was. A device is written to as it is.
TEST_F(RunnerTest, AnOutputReplacesALinkUnderItsName) {
    const fs::path target = Script("target.txt", "keep me\n");
    const char* outputs[] = {"--trace", "--record", "--wav"};
    for (const char* option : outputs) {
        SCOPED_TRACE(option);
        const fs::path link = dir / (std::string(option + 2) + ".out");
        fs::create_symlink(target, link);
        ASSERT_EQ(Run("--frames 5 " + std::string(option) + " " + link.string()), 0)
            << ReadAll(dir / "stderr.txt");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link)));
        EXPECT_GT(fs::file_size(link), 0u);
        EXPECT_EQ(ReadAll(target), "keep me\n");
    }
    EXPECT_EQ(Run("--frames 5 --trace /dev/null"), 0) << ReadAll(dir / "stderr.txt");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// An output that cannot be made, or that stops reaching the disk (/dev/full stands for a full
// one), fails the run with one line instead of ending as if all were well.
TEST_F(RunnerTest, AnOutputThatFailsFailsTheRun) {
    struct Case {
        std::string args;
        std::string says;
    };
    const std::string nowhere = (dir / "nosuch" / "a.wav").string();
    const Case cases[] = {
        {"--wav " + nowhere, nowhere},
        {"--wav /dev/full", "/dev/full"},
        {"--trace /dev/full", "/dev/full"},
        {"--trace /dev/full --shot 200:" + (dir / "late.png").string(), "/dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Run("--frames 100 " + c.args), 3);
        const std::string err = ReadAll(dir / "stderr.txt");
        EXPECT_NE(err.find("cannot write " + c.says), std::string::npos) << err;
        EXPECT_EQ(Lines(err).size(), 1u) << err;
    }
    ASSERT_EQ(Run("--frames 100 --wav " + (dir / "a.wav").string()), 0)
        << ReadAll(dir / "stderr.txt");
    EXPECT_GT(fs::file_size(dir / "a.wav"), 44u);
}

// A keyboard player whose shot is on a pad button the keyboard lacks (the pad since unplugged),
// or whose save file holds 0, no button or a stray bit there, still gets in: Z confirms CONFIG
// on the title, the SHOT row takes Z, and EXIT (now with Z) saves it.
TEST_F(RunnerTest, NoButtonAssignmentStrandsAKeyboardPlayer) {
    const std::string script =
        Script("back.txt",
               "60 -\n1 down\n5 -\n1 z\n60 -\n1 down\n5 -\n3 z\n10 -\n1 up\n5 -\n"
               "1 z\n60 -\n");
    for (const char* shot : {"32768", "16384", "0", "1073741824", "-2147483648"}) {
        SCOPED_TRACE(shot);
        fs::remove_all(work);
        ASSERT_EQ(Run(std::string("--write-save 5=") + shot), 0) << ReadAll(dir / "stderr.txt");
        ASSERT_EQ(Run("--no-render --frames 400 --input " + script), 0)
            << ReadAll(dir / "stderr.txt");
        ASSERT_EQ(Run("--read-save >" + (dir / "slots.txt").string()), 0);
        const std::vector<std::string> slots = Lines(ReadAll(dir / "slots.txt"));
        ASSERT_GT(slots.size(), 5u);
        EXPECT_EQ(slots[5], "5 16");
    }
}

}  // namespace
}  // namespace runner_test
