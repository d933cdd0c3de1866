// SPDX-License-Identifier: MIT
// The autopilot plays the real program from a fresh start: it must get through the first waves
// in good time, the keys it pressed must replay to the very same game, and the same options must
// give the same keys.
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

// Waves 0 to 3 take the autopilot about 2100 frames; the rest is room for a worse day.
constexpr int kFramesForFourWaves = 2700;

// The number after "name": in a trace line, or -1 when the line has none.
long Field(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    if (at == std::string::npos) return -1;
    return std::strtol(line.c_str() + at + key.size(), nullptr, 10);
}

class AutopilotTest : public runner_test::RunnerTest {};

TEST_F(AutopilotTest, ClearsTheFirstFourWavesAndItsKeysReplayToTheSameGame) {
    const std::string frames = " --no-render --frames " + std::to_string(kFramesForFourWaves);
    // The engine's tables are checked after every frame of the autopilot's own play.
    ASSERT_EQ(Run("--autopilot --check-tables" + frames + " --trace " +
                  (dir / "played.json").string() + " --record " + (dir / "keys.txt").string()),
              0)
        << ReadAll(dir / "stderr.txt");
    const std::vector<std::string> played = Lines(ReadAll(dir / "played.json"));
    ASSERT_EQ(played.size(), static_cast<size_t>(kFramesForFourWaves));
    long reached = -1;
    for (const std::string& line : played) {
        ASSERT_NE(Field(line, "gameState"), 8) << "the planet was lost: " << line;
        if (reached < 0 && Field(line, "waveIndex") >= 4) reached = Field(line, "frame");
    }
    EXPECT_GT(reached, 0) << "still in wave " << Field(played.back(), "waveIndex") << " at frame "
                          << kFramesForFourWaves << ": " << played.back();

    fs::remove_all(work);
    ASSERT_EQ(Run("--input " + (dir / "keys.txt").string() + frames + " --trace " +
                  (dir / "replayed.json").string()),
              0)
        << ReadAll(dir / "stderr.txt");
    EXPECT_TRUE(ReadAll(dir / "replayed.json") == ReadAll(dir / "played.json"))
        << "the recorded keys replay to another game";

    fs::remove_all(work);
    ASSERT_EQ(Run("--autopilot" + frames + " --record " + (dir / "again.txt").string()), 0)
        << ReadAll(dir / "stderr.txt");
    EXPECT_TRUE(ReadAll(dir / "again.txt") == ReadAll(dir / "keys.txt"))
        << "the same options pressed other keys";
}

TEST_F(AutopilotTest, TakesNoInputScriptAndAWholeSeed) {
    const std::string script = Script("keys.txt", "10 z\n");
    EXPECT_EQ(Run("--autopilot --input " + script), 2);
    EXPECT_NE(ReadAll(dir / "stderr.txt").find("--autopilot"), std::string::npos);
    EXPECT_EQ(Run("--autopilot --autopilot-seed -1"), 2);
    EXPECT_EQ(Run("--autopilot --autopilot-seed 4294967296"), 2);
}

// The save file as the game writes and reads it, for tools: what --write-save puts in is what
// --read-save gets out, and a start of the game on it plays with those settings.
TEST_F(AutopilotTest, WritesAndReadsTheSaveFileThroughTheGame) {
    ASSERT_EQ(Run("--write-save 5=0x20,22=50,23=-1"), 0) << ReadAll(dir / "stderr.txt");
    ASSERT_EQ(Run("--read-save >" + (dir / "slots.txt").string()), 0);
    const std::vector<std::string> slots = Lines(ReadAll(dir / "slots.txt"));
    ASSERT_EQ(slots.size(), 64u);
    EXPECT_EQ(slots[5], "5 32");
    EXPECT_EQ(slots[22], "22 50");
    EXPECT_EQ(slots[23], "23 -1");
    EXPECT_EQ(slots[6], "6 256") << "the other slots keep their defaults";
    // Shot is now on X: the autopilot presses X, and the title starts the game on it.
    ASSERT_EQ(Run("--autopilot --no-render --frames 200 --record " + (dir / "keys.txt").string() +
                  " --trace " + (dir / "t.json").string()),
              0);
    EXPECT_NE(ReadAll(dir / "keys.txt").find(" x"), std::string::npos);
    EXPECT_EQ(ReadAll(dir / "keys.txt").find(" z"), std::string::npos);
    EXPECT_EQ(Field(Lines(ReadAll(dir / "t.json")).back(), "gameState"), 16);

    for (const char* bad : {"5", "64=1", "-1=2", "5=x", "5=0x100000000", "5=1,", ""})
        EXPECT_EQ(Run(std::string("--write-save '") + bad + "'"), 2) << bad;
    EXPECT_EQ(Run("--write-save defaults --read-save"), 2);
}

}  // namespace
