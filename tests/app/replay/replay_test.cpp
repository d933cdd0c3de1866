// SPDX-License-Identifier: MIT
// Recorded sessions of real play, replayed on the real program: every frame's trace must be the
// one committed beside the session. A change of the game's rules or balance shows up here as the
// first frame that differs, and is taken on purpose with scripts/accept-replays, which runs this
// test with SKYVORDEN_ACCEPT_REPLAYS set so that it writes the traces instead.
//
// The committed trace is lean: a whole line at every kWholeEvery-th frame and at the last, and one
// line for each second of kSecond frames, which holds a 16-bit digest of each trace field's values
// over that second and a 16-bit digest of every frame's line. The frame digests name the first
// frame that differs, the field digests what parts in that second, and the whole lines show the
// state near it; four minutes of play stay well under 100 KB.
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
#include <utility>
#include <vector>

#include "app/headless/script.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSessions = SKYVORDEN_SESSIONS;
constexpr size_t kWholeEvery = 600;
constexpr size_t kSecond = 60;
constexpr size_t kDigestDigits = 4;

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

// FNV-1a folded to 16 bits, as four hex digits.
std::string Digest(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    h ^= h >> 32;
    h ^= h >> 16;
    char out[kDigestDigits + 1];
    std::snprintf(out, sizeof out, "%04x", static_cast<unsigned>(h & 0xFFFF));
    return out;
}

// The top-level "name":value pairs of a trace line, values as written (an array is one value).
std::vector<std::pair<std::string, std::string>> Fields(const std::string& line) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t i = 1;
    while (i < line.size() && line[i] == '"') {
        const size_t close = line.find('"', i + 1);
        if (close == std::string::npos || close + 1 >= line.size() || line[close + 1] != ':') break;
        std::string name = line.substr(i + 1, close - i - 1);
        size_t j = close + 2;
        int depth = 0;
        const size_t from = j;
        for (; j < line.size(); ++j) {
            const char c = line[j];
            if (c == '[' || c == '{') ++depth;
            if (c == ']' || c == '}') {
                if (depth == 0) break;
                --depth;
            }
            if (c == ',' && depth == 0) break;
        }
        out.emplace_back(std::move(name), line.substr(from, j - from));
        i = j + 1;
    }
    return out;
}

// What the trace file keeps of one second of replayed lines, lines[from, to).
struct Second {
    std::vector<std::string> fieldNames;
    std::string fieldDigests;  // kDigestDigits per field
    std::string frameDigests;  // kDigestDigits per frame
};

Second Summarise(const std::vector<std::string>& lines, size_t from, size_t to) {
    Second s;
    std::vector<std::string> columns;
    for (size_t i = from; i < to; ++i) {
        const auto fields = Fields(lines[i]);
        if (columns.empty()) {
            columns.resize(fields.size());
            for (const auto& f : fields)
                s.fieldNames.push_back(f.first);
        }
        for (size_t k = 0; k < fields.size() && k < columns.size(); ++k)
            columns[k] += fields[k].second + '\n';
        s.frameDigests += Digest(lines[i]);
    }
    for (const std::string& c : columns)
        s.fieldDigests += Digest(c);
    return s;
}

bool WholeLine(const std::string& recorded) {
    return !recorded.empty() && recorded[0] == '{';
}

bool IsWholeFrame(size_t i, size_t frames) {
    return i % kWholeEvery == 0 || i + 1 == frames;
}

// What the trace file holds for a replay's lines: each second's whole lines, then its digests.
std::string Compact(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t from = 0; from < lines.size(); from += kSecond) {
        const size_t to = std::min(lines.size(), from + kSecond);
        for (size_t i = from; i < to; ++i)
            if (IsWholeFrame(i, lines.size())) out += lines[i] + '\n';
        const Second s = Summarise(lines, from, to);
        out += s.fieldDigests + ' ' + s.frameDigests + '\n';
    }
    return out;
}

// A committed trace read back: the whole lines by frame, and each second's digests.
struct Recorded {
    std::vector<std::pair<size_t, std::string>> whole;  // frame counted from 0, line
    std::vector<std::string> fieldDigests;              // by second
    std::vector<std::string> frameDigests;              // by second
    size_t frames = 0;
    std::string error;
};

Recorded ReadRecorded(const std::string& text) {
    Recorded r;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (WholeLine(line)) {
            const auto fields = Fields(line);
            if (fields.empty() || fields[0].first != "frame") {
                r.error = "a whole line without its frame: " + line.substr(0, 80);
                return r;
            }
            r.whole.emplace_back(std::strtoull(fields[0].second.c_str(), nullptr, 10) - 1, line);
            continue;
        }
        const size_t space = line.find(' ');
        const size_t frames =
            space == std::string::npos ? 0 : (line.size() - space - 1) / kDigestDigits;
        if (frames == 0 || frames > kSecond || space % kDigestDigits != 0 ||
            (line.size() - space - 1) % kDigestDigits != 0) {
            r.error = "not a line of digests: " + line.substr(0, 80);
            return r;
        }
        r.frames += frames;
        r.fieldDigests.push_back(line.substr(0, space));
        r.frameDigests.push_back(line.substr(space + 1));
    }
    return r;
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

// Where a replay's lines first part from a recorded trace: the frame counted from 0 (the replay's
// length when they never part), and the fields that part there: the one where a whole line was
// recorded, else those whose digest over that second differs.
struct Parting {
    size_t first;
    std::vector<std::string> fields;
};

Parting FindParting(const Recorded& want, const std::vector<std::string>& got) {
    size_t first = got.size();
    std::vector<std::string> partingFields;
    for (size_t sec = 0; sec < want.frameDigests.size() && first == got.size(); ++sec) {
        const size_t from = sec * kSecond;
        if (from >= got.size()) break;
        const Second mine = Summarise(got, from, std::min(got.size(), from + kSecond));
        for (size_t i = 0; i * kDigestDigits < want.frameDigests[sec].size(); ++i) {
            if (want.frameDigests[sec].compare(i * kDigestDigits, kDigestDigits, mine.frameDigests,
                                               i * kDigestDigits, kDigestDigits) != 0) {
                first = from + i;
                break;
            }
        }
        // Every frame's digest agreeing by chance: the second is all that can be named.
        if (first == got.size() && want.fieldDigests[sec] != mine.fieldDigests) first = from;
        if (first == got.size()) continue;
        for (size_t k = 0; k < mine.fieldNames.size(); ++k) {
            if (want.fieldDigests[sec].compare(k * kDigestDigits, kDigestDigits, mine.fieldDigests,
                                               k * kDigestDigits, kDigestDigits) != 0)
                partingFields.push_back(mine.fieldNames[k]);
        }
    }
    for (const auto& w : want.whole) {
        if (w.first < got.size() && w.second != got[w.first] && w.first <= first) {
            first = w.first;
            partingFields = {FirstDifferingField(w.second, got[w.first])};
        }
    }
    return {first, partingFields};
}

// A made-up trace of 150 frames in which only age and the planet's life move.
std::vector<std::string> MadeUpTrace() {
    std::vector<std::string> lines;
    for (int f = 1; f <= 150; ++f)
        lines.push_back("{\"frame\":" + std::to_string(f) + ",\"age\":" + std::to_string(f) +
                        ",\"hp\":" + std::to_string(6400 - f / 7) + ",\"kinds\":[0,2,2]}");
    return lines;
}

TEST(LeanTrace, NamesTheFirstFrameAndTheFieldThatPart) {
    const std::vector<std::string> lines = MadeUpTrace();
    const std::string compact = Compact(lines);
    EXPECT_LT(compact.size(), lines.size() * 12) << "a frame costs a digest, not a line";
    const Recorded want = ReadRecorded(compact);
    ASSERT_EQ(want.error, "");
    EXPECT_EQ(want.frames, lines.size());
    ASSERT_EQ(want.whole.size(), 2u);  // the first frame and the last
    EXPECT_EQ(FindParting(want, lines).first, lines.size());

    struct Case {
        size_t frame;  // from 0
        std::string from, to;
        std::string field;
    };
    const Case cases[] = {
        {90, "\"hp\":6387", "\"hp\":6386", "hp"},  // inside a second
        {0, "\"age\":1", "\"age\":2", "age"},      // on a whole line
        {149, "[0,2,2]", "[0,2,3]", "kinds"},      // the last frame, whole
        {61, "\"age\":62", "\"age\":63", "age"},   // just after a second begins
    };
    for (const Case& c : cases) {
        std::vector<std::string> got = lines;
        for (size_t f = c.frame; f < got.size(); ++f) {
            const size_t at = got[f].find(c.from);
            if (f == c.frame) {
                ASSERT_NE(at, std::string::npos) << got[f];
            }
            if (at != std::string::npos) got[f].replace(at, c.from.size(), c.to);
        }
        const Parting p = FindParting(want, got);
        EXPECT_EQ(p.first, c.frame) << c.field;
        EXPECT_EQ(p.fields, std::vector<std::string>{c.field}) << c.frame;
    }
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

// Replays a session without drawing, in a fresh working folder each time so that no save file
// is read, with `extra` options; the trace's lines, or none with a failure added.
std::vector<std::string> ReplayTrace(const std::string& name, int64_t frames,
                                     const std::string& extra, const std::string& folder) {
    const fs::path script = kSessions / (name + ".txt");
    const fs::path dir = fs::current_path() / folder;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path replayed = dir / "trace.json";
    const std::string command =
        std::string(SKYVORDEN_HEADLESS) + " --dir " + (dir / "work").string() +
        " --no-render --frames " + std::to_string(frames) + " --input " + script.string() +
        " --trace " + replayed.string() + extra + " 2>" + (dir / "stderr.txt").string();
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << command << "\n" << ReadAll(dir / "stderr.txt");
        return {};
    }
    return Lines(replayed);
}

int64_t SessionFrames(const std::string& name) {
    headless::Script steps;
    std::string error;
    if (!headless::ParseScript(ReadAll(kSessions / (name + ".txt")), &steps, &error) ||
        steps.steps.empty())
        return 0;
    return steps.steps.back().end - 1;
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
    const Recorded want = ReadRecorded(ReadAll(expected));
    const bool accepting = std::getenv("SKYVORDEN_ACCEPT_REPLAYS") != nullptr;
    if (!accepting) {
        ASSERT_EQ(want.error, "") << expected;
        ASSERT_EQ(static_cast<int64_t>(want.frames), frames)
            << expected << " must hold digests for each of the session's " << frames
            << " frames; scripts/accept-replays writes it";
    }

    // Without drawing: the trace is the same either way, and the long sessions stay quick.
    const std::vector<std::string> got = ReplayTrace(name, frames, "", "replay-" + name);
    if (HasFailure()) return;
    ASSERT_EQ(static_cast<int64_t>(got.size()), frames)
        << "the replay of " << name << " ended at frame " << got.size() << " of " << frames;

    const Parting parting = FindParting(want, got);
    const size_t first = parting.first;
    const std::vector<std::string>& partingFields = parting.fields;
    const std::string* wholeAtFirst = nullptr;
    const std::pair<size_t, std::string>* before = nullptr;
    for (const auto& w : want.whole) {
        if (w.first == first) wholeAtFirst = &w.second;
        if (w.first < first && (before == nullptr || w.first > before->first)) before = &w;
    }
    const bool same = first == got.size() && want.frames == got.size();

    if (accepting) {
        const fs::path fresh = expected.string() + ".new";
        std::ofstream(fresh, std::ios::binary) << Compact(got);
        fs::rename(fresh, expected);
        std::printf("accept-replays: %s, %zu frames, %s\n", name.c_str(), got.size(),
                    same ? "unchanged"
                         : ("new from frame " +
                            std::to_string(first == got.size() ? want.frames + 1 : first + 1))
                               .c_str());
        return;
    }
    if (same) return;
    // The first frame that differs is the one to look at; the rest follow from it.
    std::string fields;
    for (const std::string& f : partingFields)
        fields += (fields.empty() ? "\"" : ", \"") + f + "\"";
    std::ostringstream why;
    why << name << " parts from its recorded trace at frame " << first + 1 << " of " << want.frames;
    if (wholeAtFirst != nullptr) {
        why << ", first in " << fields;
    } else if (partingFields.empty()) {
        why << ", though no field's digest over that second differs";
    } else {
        why << ", in the field" << (partingFields.size() > 1 ? "s " : " ") << fields
            << " of that second";
    }
    if (wholeAtFirst != nullptr) why << "\n  recorded: " << *wholeAtFirst;
    why << "\n  replayed: " << got[first];
    if (first > 0) why << "\n  replayed the frame before, as recorded: " << got[first - 1];
    if (before != nullptr)
        why << "\n  last whole line recorded before it (frame " << before->first + 1
            << "): " << before->second;
    FAIL() << why.str();
}

// Without a capture nobody hears the sound, and the mixer only counts the music on instead of
// decoding it; with one it mixes every sample. Either way each sound ends, and the game sees
// it end, on the same frame.
TEST_P(Replay, TheTraceIsTheSameWhenItsSoundIsCaptured) {
    const std::string name = GetParam();
    const int64_t frames = SessionFrames(name);
    ASSERT_GT(frames, 0) << name << ".txt is missing, empty or broken";
    const std::vector<std::string> unheard = ReplayTrace(name, frames, "", "unheard-" + name);
    const fs::path wav = fs::current_path() / ("heard-" + name + ".wav");
    const std::vector<std::string> heard =
        ReplayTrace(name, frames, " --wav " + wav.string(), "heard-" + name);
    fs::remove(wav);
    ASSERT_EQ(heard.size(), static_cast<size_t>(frames));
    ASSERT_EQ(unheard.size(), heard.size());
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], unheard[i]) << name << " with its sound captured parts from the "
                                        << "replay without at frame " << i + 1;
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
