// Recorded sessions of real play, replayed on the real program: every frame's trace must be the
// one committed beside the session. A change of the game's rules or balance shows up here as the
// first frame that differs, and is taken on purpose with scripts/accept-replays.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/headless/script.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSessions = SKYVORDEN_SESSIONS;

// The sessions the build was configured with. Read from the compiled list, not the folder, so
// that listing the cases never touches the disk and a missing folder cannot stop the listing.
std::vector<std::string> ConfiguredSessions() {
    std::vector<std::string> names;
    std::istringstream in(SKYVORDEN_SESSION_NAMES);
    for (std::string name; std::getline(in, name, ',');)
        if (!name.empty()) names.push_back(name);
    return names;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const fs::path& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Names gtest takes as they are for a case's name.
bool PlainName(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// The name of the trace field in which two lines first part, for the failure message.
std::string FirstDifferingField(const std::string& a, const std::string& b) {
    auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
    size_t colon = a.rfind("\":", static_cast<size_t>(at));
    if (colon == std::string::npos) return "?";
    size_t open = a.rfind('"', colon - 1);
    return open == std::string::npos ? "?" : a.substr(open + 1, colon - open - 1);
}

TEST(RecordedSessions, FolderHoldsEverySessionWithItsTrace) {
    std::error_code ec;
    ASSERT_TRUE(fs::is_directory(kSessions, ec))
        << kSessions << " is missing: the recorded sessions live there";
    std::vector<std::string> scripts;
    std::vector<std::string> traces;
    for (const auto& e : fs::directory_iterator(kSessions, ec)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".txt") scripts.push_back(e.path().stem().string());
        if (ext == ".trace") traces.push_back(e.path().stem().string());
    }
    ASSERT_FALSE(ec) << "cannot list " << kSessions << ": " << ec.message();
    std::sort(scripts.begin(), scripts.end());
    std::sort(traces.begin(), traces.end());
    ASSERT_FALSE(scripts.empty()) << "no recorded session (NAME.txt) in " << kSessions;
    EXPECT_EQ(scripts, traces) << "every NAME.txt needs its NAME.trace beside it, and back";
    for (const std::string& name : scripts)
        EXPECT_TRUE(PlainName(name)) << "session names are letters, digits and _: " << name;
    std::vector<std::string> configured = ConfiguredSessions();
    std::sort(configured.begin(), configured.end());
    EXPECT_EQ(scripts, configured) << "the build lists other sessions than the folder: build again";
}

class Replay : public testing::TestWithParam<std::string> {};

TEST_P(Replay, EveryFrameMatchesItsRecordedTrace) {
    const std::string name = GetParam();
    const fs::path script = kSessions / (name + ".txt");
    const fs::path expected = kSessions / (name + ".trace");

    headless::Script steps;
    std::string error;
    ASSERT_TRUE(headless::ParseScript(ReadAll(script), &steps, &error)) << script << ": " << error;
    ASSERT_FALSE(steps.steps.empty()) << script << " is missing or empty";
    const int64_t frames = steps.steps.back().end - 1;
    const std::vector<std::string> want = Lines(expected);
    ASSERT_EQ(static_cast<int64_t>(want.size()), frames)
        << expected << " must have one line for each of the session's " << frames
        << " frames; scripts/accept-replays writes it";

    const fs::path dir = fs::current_path() / ("replay-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Without drawing: the trace is the same either way, and the long sessions stay quick. A fresh
    // working folder each time, so no save file is read.
    const fs::path replayed = dir / "trace.json";
    const std::string command =
        std::string(SKYVORDEN_HEADLESS) + " --dir " + (dir / "work").string() +
        " --no-render --frames " + std::to_string(frames) + " --input " + script.string() +
        " --trace " + replayed.string() + " 2>" + (dir / "stderr.txt").string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n"
                                                               << ReadAll(dir / "stderr.txt");
    const std::vector<std::string> got = Lines(replayed);

    const size_t n = std::min(got.size(), want.size());
    for (size_t i = 0; i < n; ++i) {
        // The first frame that differs is the one to look at; the rest follow from it.
        if (got[i] != want[i]) {
            FAIL() << name << " parts from its recorded trace at frame " << i + 1 << " of "
                   << want.size() << ", first in \"" << FirstDifferingField(want[i], got[i])
                   << "\"\n  recorded: " << want[i] << "\n  replayed: " << got[i];
        }
    }
    EXPECT_EQ(got.size(), want.size())
        << "the replay of " << name << " ended at frame " << got.size() << " of " << want.size();
}

INSTANTIATE_TEST_SUITE_P(RecordedSessions, Replay, testing::ValuesIn(ConfiguredSessions()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // A name gtest refuses would end the listing; the folder test
                             // tells of it instead.
                             std::string name = info.param;
                             if (PlainName(name)) return name;
                             for (char& c : name)
                                 if (!PlainName(std::string(1, c))) c = '_';
                             return name + "_" + std::to_string(info.index);
                         });
// No session at all is the folder test's failure, said there in words.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Replay);

}  // namespace
