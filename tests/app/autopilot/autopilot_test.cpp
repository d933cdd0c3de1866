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
    ASSERT_EQ(Run("--autopilot" + frames + " --trace " + (dir / "played.json").string() +
                  " --record " + (dir / "keys.txt").string()),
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

}  // namespace
