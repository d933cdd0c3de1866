// Recorded sessions of real play, replayed on the real program: every frame's trace must be the
// one committed beside the session. A change of the game's rules or balance shows up here as the
// first frame that differs, and is taken on purpose with scripts/accept-replays, which runs this
// test with SKYVORDEN_ACCEPT_REPLAYS set so that it writes the traces instead.
//
// The committed trace keeps a whole line every kKeyFrameEvery frames and at the last, and a
// 64-bit digest of the line for every other frame: a few minutes of play stay a few hundred KB,
// and a failure still shows the nearest whole line recorded before it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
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
constexpr size_t kKeyFrameEvery = 600;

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

// FNV-1a, as 16 hex digits.
std::string Digest(const std::string& line) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : line) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

bool WholeLine(const std::string& recorded) {
    return !recorded.empty() && recorded[0] == '{';
}

bool Matches(const std::string& recorded, const std::string& replayed) {
    return WholeLine(recorded) ? recorded == replayed : recorded == Digest(replayed);
}

// What the trace file holds for a replay's lines.
std::string Compact(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool whole = i % kKeyFrameEvery == 0 || i + 1 == lines.size();
        out += whole ? lines[i] : Digest(lines[i]);
        out += '\n';
    }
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
    const bool accepting = std::getenv("SKYVORDEN_ACCEPT_REPLAYS") != nullptr;
    if (!accepting) {
        ASSERT_EQ(static_cast<int64_t>(want.size()), frames)
            << expected << " must have one line for each of the session's " << frames
            << " frames; scripts/accept-replays writes it";
    }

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
    ASSERT_EQ(static_cast<int64_t>(got.size()), frames)
        << "the replay of " << name << " ended at frame " << got.size() << " of " << frames;

    size_t first = 0;  // the first frame that differs, counted from 1; 0 for none
    for (size_t i = 0; i < got.size() && first == 0; ++i)
        if (i >= want.size() || !Matches(want[i], got[i])) first = i + 1;

    if (accepting) {
        const fs::path fresh = expected.string() + ".new";
        std::ofstream(fresh, std::ios::binary) << Compact(got);
        fs::rename(fresh, expected);
        std::printf("accept-replays: %s, %zu frames, %s\n", name.c_str(), got.size(),
                    first == 0 && want.size() == got.size()
                        ? "unchanged"
                        : ("new from frame " + std::to_string(first == 0 ? want.size() + 1 : first))
                              .c_str());
        return;
    }
    if (first == 0) return;
    // The first frame that differs is the one to look at; the rest follow from it.
    const size_t i = first - 1;
    size_t before = i;
    while (before > 0 && !WholeLine(want[before]))
        --before;
    std::string where = "recorded: " + want[i];
    if (WholeLine(want[i]))
        where = "first in \"" + FirstDifferingField(want[i], got[i]) + "\"\n  " + where;
    FAIL() << name << " parts from its recorded trace at frame " << first << " of " << want.size()
           << ", " << where << "\n  replayed: " << got[i]
           << "\n  last whole line recorded before it (frame " << before + 1
           << "): " << want[before] << "\n  replayed there: " << got[before];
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
