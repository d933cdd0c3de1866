// SPDX-License-Identifier: MIT
// The game's frame on the real program, played by scripts: QUIT ends the program by itself, START
// begins the waves with their music, and a button set on the configuration screen is saved on
// EXIT and used by the next start of the program.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runner_fixture.h"
#include "settings/savefile.h"
#include "settings/varstore.h"

namespace runner_test {
namespace {

// The value of "key":N in one trace line, or -1 when it is not there.
long Field(const std::string& line, const char* key) {
    std::string k = std::string("\"") + key + "\":";
    size_t at = line.find(k);
    if (at == std::string::npos) return -1;
    return std::strtol(line.c_str() + at + k.size(), nullptr, 10);
}

// The first frame of the trace whose game state is `state`, or 0.
long FirstFrameIn(const std::vector<std::string>& trace, long state) {
    for (const std::string& line : trace)
        if (Field(line, "gameState") == state) return Field(line, "frame");
    return 0;
}

// A 16-bit stereo capture as the runner writes it, both channels summed.
struct Capture {
    int rate = 0;
    std::vector<int32_t> samples;
};

bool ReadCapture(const fs::path& path, Capture* c) {
    std::string bytes = ReadAll(path);
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0) return false;
    auto le = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        return v;
    };
    c->rate = static_cast<int>(le(24, 4));
    for (size_t at = 44; at + 4 <= bytes.size(); at += 4)
        c->samples.push_back(static_cast<int16_t>(le(at, 2)) + static_cast<int16_t>(le(at + 2, 2)));
    return c->rate > 0;
}

class FlowRunnerTest : public RunnerTest {
  protected:
    // A save file the program will load from `folder`, written as the game writes it.
    void WriteSaveWithMusicVolume(const fs::path& folder, int volume) {
        fs::create_directories(folder);
        fs::path here = fs::current_path();
        fs::current_path(folder);
        settings::ResetVarsToDefaults();
        settings::VarSet(slot::musicVolume, volume);
        EXPECT_EQ(settings::WriteSaveFile(), 256);
        fs::current_path(here);
    }
};

TEST_F(FlowRunnerTest, QuitEndsTheProgramOnTheFrameTheChoiceFallsDue) {
    struct Case {
        const char* name;
        const char* script;
        size_t lastFrame;
    };
    const Case cases[] = {
        // Up from START onto QUIT, shot at frame 30: the choice acts 30 frames later.
        {"shot at 30", "10 -\n1 up\n18 -\n1 z\n", 60},
        // Frame 29 is too early for the menu; the next press counts.
        {"shot at 29, again at 45", "10 -\n1 up\n17 -\n1 z\n15 -\n1 z\n", 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string trace = (dir / "t.json").string();
        // The frame limit only guards against a program that never ends.
        EXPECT_EQ(Run("--frames 300 --input " + Script("s.txt", c.script) + " --trace " + trace), 0)
            << ReadAll(dir / "stderr.txt");
        std::vector<std::string> lines = Lines(ReadAll(trace));
        ASSERT_EQ(lines.size(), c.lastFrame);
        EXPECT_EQ(Field(lines.back(), "exitRequest"), 8192);
        EXPECT_EQ(Field(lines[lines.size() - 2], "exitRequest"), 0);
        EXPECT_EQ(FirstFrameIn(lines, 16), 0);
    }
}

TEST_F(FlowRunnerTest, StartBeginsTheWavesAndTheirMusicThirtyFramesAfterThePress) {
    // The same game twice, the second with the music turned down to nothing: what differs
    // between the two captures is the music alone.
    const char* script = "29 -\n1 z\n";
    fs::path loud = dir / "loud";
    fs::path silent = dir / "silent";
    WriteSaveWithMusicVolume(loud, 95);
    WriteSaveWithMusicVolume(silent, 0);
    std::string trace = (dir / "t.json").string();
    work = loud;
    ASSERT_EQ(Run("--frames 180 --input " + Script("s.txt", script) + " --trace " + trace +
                  " --wav " + (dir / "loud.wav").string()),
              0)
        << ReadAll(dir / "stderr.txt");
    work = silent;
    ASSERT_EQ(Run("--frames 180 --input " + Script("s.txt", script) + " --wav " +
                  (dir / "silent.wav").string()),
              0);

    std::vector<std::string> lines = Lines(ReadAll(trace));
    ASSERT_EQ(lines.size(), 180u);
    EXPECT_EQ(FirstFrameIn(lines, 16), 60);
    EXPECT_EQ(Field(lines[59], "age"), 0);
    EXPECT_EQ(Field(lines[59], "hp"), 6400);
    EXPECT_NE(lines[59].find("\"kinds\":[0,2,2,"), std::string::npos) << "both units";

    Capture a, b;
    ASSERT_TRUE(ReadCapture(dir / "loud.wav", &a));
    ASSERT_TRUE(ReadCapture(dir / "silent.wav", &b));
    ASSERT_EQ(a.samples.size(), b.samples.size());
    // Frame 30's confirmation is the first sound of both; the music follows 30 frames on.
    size_t press = 0;
    while (press < b.samples.size() && std::abs(b.samples[press]) < 64)
        ++press;
    ASSERT_LT(press, b.samples.size());
    size_t music = 0;
    while (music < a.samples.size() && std::abs(a.samples[music] - b.samples[music]) < 64)
        ++music;
    ASSERT_LT(music, a.samples.size());
    const double after = static_cast<double>(music - press) / a.rate;
    EXPECT_NEAR(after, 0.5, 0.03) << "seconds from the press to the music";
    // And it goes on: every tenth of a second of the next two carries it.
    const size_t block = a.rate / 10;
    for (size_t at = music + block; at + block <= music + 20 * block; at += block) {
        double sum = 0;
        for (size_t i = at; i < at + block && i < a.samples.size(); ++i) {
            double d = a.samples[i] - b.samples[i];
            sum += d * d;
        }
        ASSERT_GT(sum / block, 100.0 * 100.0) << "at " << (at - music) / block;
    }
}

TEST_F(FlowRunnerTest, AButtonSetOnTheConfigurationScreenIsSavedOnExitAndUsedNextTime) {
    // CONFIG (shot at frame 30, the screen from frame 61), down onto SHOT, X for it, up onto
    // EXIT, and X, now the shot, to leave.
    const char* configure = "10 -\n1 down\n18 -\n1 z\n40 -\n1 down\n4 -\n1 x\n4 -\n1 up\n4 -\n";
    const char* leave = "1 x\n10 -\n";
    // The next start: Z at frame 30 and X at frame 50 on START.
    const char* play = "29 -\n1 z\n19 -\n1 x\n";
    struct Case {
        const char* name;
        bool exits;
        long startFrame;  // when START acts in the next run
    };
    const Case cases[] = {
        {"left by EXIT", true, 80},
        // The settings are not saved when the program ends: Z still starts the game.
        {"program ended on the screen", false, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        work = dir / (c.exits ? "exit" : "no-exit");
        std::string first = (dir / "first.json").string();
        std::string text = std::string(configure) + (c.exits ? leave : "");
        ASSERT_EQ(
            Run("--frames 100 --input " + Script("c.txt", text.c_str()) + " --trace " + first), 0)
            << ReadAll(dir / "stderr.txt");
        std::vector<std::string> lines = Lines(ReadAll(first));
        ASSERT_EQ(lines.size(), 100u);
        EXPECT_EQ(Field(lines[60], "gameState"), 2);
        EXPECT_EQ(Field(lines.back(), "gameState"), c.exits ? 4 : 2);

        std::string second = (dir / "second.json").string();
        ASSERT_EQ(Run("--frames 120 --input " + Script("p.txt", play) + " --trace " + second), 0);
        EXPECT_EQ(FirstFrameIn(Lines(ReadAll(second)), 16), c.startFrame);
    }
}

}  // namespace
}  // namespace runner_test
