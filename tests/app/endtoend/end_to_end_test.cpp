// SPDX-License-Identifier: MIT
// The whole program through the runner, as a player goes through it: the title, a game lost to
// the first mothership's dive, shot on the game over and a new run at the title; the
// configuration screen giving SHOT another key, which the title and the next start of the program
// obey; the quit box left with NON, after which play goes on as if it had never opened; and the
// quit box confirmed, which ends the program with 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/pictures/runner_fixture.h"

namespace {

namespace fs = std::filesystem;
using runner_test::Lines;
using runner_test::ReadAll;

constexpr long kStateTitle = 4;
constexpr long kStateGameOver = 8;
constexpr long kStateWaves = 16;

long Field(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    if (at == std::string::npos) return -1;
    return std::strtol(line.c_str() + at + key.size(), nullptr, 10);
}

// A trace line without its frame number: the state it shows.
std::string State(const std::string& line) {
    const size_t comma = line.find(',');
    return comma == std::string::npos ? line : line.substr(comma + 1);
}

class EndToEnd : public runner_test::RunnerTest {
  protected:
    // The trace of a run of `frames` frames on this script; the runner must end with 0.
    std::vector<std::string> Play(const char* name, const char* script, int frames) {
        const std::string trace = (dir / (std::string(name) + ".json")).string();
        EXPECT_EQ(
            Run("--no-render --input " + Script((std::string(name) + ".txt").c_str(), script) +
                " --frames " + std::to_string(frames) + " --trace " + trace),
            0)
            << ReadAll(dir / "stderr.txt");
        return Lines(ReadAll(trace));
    }

    // The states the trace goes through, each once for every time it is entered.
    static std::vector<long> States(const std::vector<std::string>& trace) {
        std::vector<long> out;
        for (const std::string& line : trace) {
            const long s = Field(line, "gameState");
            if (out.empty() || out.back() != s) out.push_back(s);
        }
        return out;
    }
};

TEST_F(EndToEnd, StartLoseToTheDiveAndShotOnTheGameOverStartsANewRunAtTheTitle) {
    // START, then nothing: wave 0's mothership dives into the planet after 1333 frames. Shot on the
    // game over, once it takes shot, ends the run.
    const std::vector<std::string> t = Play("lose", "40 -\n1 z\n1400 -\n1 z\n60 -\n", 1502);
    ASSERT_EQ(t.size(), 1502u);
    EXPECT_EQ(States(t),
              (std::vector<long>{kStateTitle, kStateWaves, kStateGameOver, kStateTitle}));
    size_t over = 0;
    while (over < t.size() && Field(t[over], "gameState") != kStateGameOver)
        ++over;
    ASSERT_LT(over, t.size());
    EXPECT_LE(Field(t[over], "hp"), 0) << t[over];
    EXPECT_EQ(Field(t[over], "waveIndex"), 0);
    // The new run: a fresh title, the planet not yet filled, no player units.
    EXPECT_EQ(Field(t.back(), "hp"), 0) << t.back();
    EXPECT_NE(t.back().find("\"kinds\":[0,2,0,0,0,0,"), std::string::npos) << t.back();
}

TEST_F(EndToEnd, ShotGivenToXOnTheConfigurationScreenStartsTheGameNowAndAtTheNextStart) {
    // CONFIG; on its screen down to SHOT, X given to it, up to EXIT, X to leave; back on the
    // title up to START, Z (no longer shot) and then X.
    const char* script =
        "40 -\n1 down\n1 -\n1 z\n40 -\n1 down\n2 -\n1 x\n2 -\n1 up\n2 -\n1 x\n5 -\n1 up\n2 -\n"
        "1 z\n50 -\n1 x\n40 -\n";
    const std::vector<std::string> t = Play("config", script, 192);
    ASSERT_EQ(t.size(), 192u);
    EXPECT_EQ(States(t), (std::vector<long>{kStateTitle, 2, kStateTitle, kStateWaves}));
    EXPECT_EQ(Field(t[150], "gameState"), kStateTitle) << "Z started the game: " << t[150];

    ASSERT_EQ(Run("--read-save >" + (dir / "slots.txt").string()), 0);
    const std::vector<std::string> slots = Lines(ReadAll(dir / "slots.txt"));
    ASSERT_EQ(slots.size(), 64u);
    EXPECT_EQ(slots[5], "5 32") << "SHOT is not on X in the save file";

    // The program started again on that save file: Z does nothing, X starts.
    const std::vector<std::string> again = Play("again", "40 -\n1 z\n50 -\n1 x\n40 -\n", 132);
    ASSERT_EQ(again.size(), 132u);
    EXPECT_EQ(Field(again[90], "gameState"), kStateTitle) << again[90];
    EXPECT_EQ(Field(again.back(), "gameState"), kStateWaves) << again.back();
}

TEST_F(EndToEnd, TheQuitBoxLeftWithNonLeavesThePlayAsItWas) {
    // The same play twice, the second with the quit box opened in frame 141 and its NON chosen
    // over the next 7 frames, during which the game stands still.
    const std::vector<std::string> plain = Play("plain", "40 -\n1 z\n300 left+z\n", 340);
    const std::vector<std::string> boxed = Play(
        "boxed", "40 -\n1 z\n99 left+z\n1 left+z+escape\n3 -\n1 right\n2 -\n1 return\n200 left+z\n",
        347);
    ASSERT_EQ(plain.size(), 340u);
    ASSERT_EQ(boxed.size(), 347u);
    constexpr size_t kOpened = 141;  // frame
    constexpr size_t kBoxFrames = 7;
    for (size_t f = 1; f <= kOpened; ++f)
        ASSERT_EQ(State(boxed[f - 1]), State(plain[f - 1])) << "frame " << f;
    for (size_t f = kOpened + 1; f <= kOpened + kBoxFrames; ++f)
        EXPECT_EQ(Field(boxed[f - 1], "age"), Field(plain[kOpened - 1], "age"))
            << "the game moved on behind the box in frame " << f;
    for (size_t f = kOpened + 1; f <= plain.size(); ++f)
        ASSERT_EQ(State(boxed[f + kBoxFrames - 1]), State(plain[f - 1]))
            << "frame " << f << " without the box, " << f + kBoxFrames << " with it";
    EXPECT_EQ(Field(plain.back(), "gameState"), kStateWaves);
}

TEST_F(EndToEnd, TheQuitBoxConfirmedEndsTheProgramWithZero) {
    // YES is the box's first choice.
    const std::vector<std::string> t =
        Play("quit", "40 -\n1 z\n100 z\n1 z+escape\n2 -\n1 return\n100 z\n", 1000);
    ASSERT_GT(t.size(), 140u);
    EXPECT_LE(t.size(), 145u) << "the program went on after YES: " << t.back();
    EXPECT_EQ(Field(t.back(), "gameState"), kStateWaves);
}

}  // namespace
