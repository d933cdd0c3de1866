// SPDX-License-Identifier: MIT
// skyvorden-headless: the real program on the platform's headless backend, at full speed, driven
// by an input script, with pictures, a per-frame trace and the mixed audio written on request.
// Same script, same output, every run.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/frame_tap.h"
#include "app/headless/autopilot.h"
#include "app/headless/script.h"
#include "app/headless/table_check.h"
#include "app/install/data_folder.h"
#include "app/session/options.h"
#include "app/session/replay.h"
#include "app/session/session.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "settings/savefile.h"
#include "settings/varstore.h"

namespace {

namespace fs = std::filesystem;
namespace ph = plat::headless;

struct Shot {
    int64_t frame;
    std::string path;
};

struct Options {
    std::string dir;
    int64_t frames = -1;  // -1: to the end of the input
    std::string input;
    std::vector<Shot> shots;
    app::options::SessionRequest session;  // the trace and the recording
    std::string wav;
    bool noRender = false;
    bool autopilot = false;
    int64_t autopilotSeed = 0;
    bool checkTables = false;
    bool writeSave = false;
    std::vector<std::pair<int, int32_t>> saveSlots;  // --write-save's slot values
    bool readSave = false;
};

struct Runner {
    Options options;
    headless::ScriptCursor script;
    int64_t last = 1;    // the frame the run ends after: --frames, or the input's end
    int64_t frame = 0;   // input samples so far
    std::string ending;  // why the runner ended the program, for the recording
    bool failed = false;
    bool outputFailed = false;  // the trace, the recording or the capture; said once
    bool tablesFailed = false;
};

Runner runner;

// The picture's format goes by its suffix, so a name with any other would hold a picture that
// is not what it says.
bool IsPictureName(const std::string& path) {
    if (path.size() < 4) return false;
    std::string suffix = path.substr(path.size() - 4);
    for (char& c : suffix)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix == ".png" || suffix == ".bmp";
}

bool ParseCount(const std::string& text, int64_t* out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < 0) return false;
    *out = v;
    return true;
}

// "SLOT=VALUE,SLOT=VALUE...", values as signed 32-bit words (decimal or 0x hex).
bool ParseSlots(const std::string& text, std::vector<std::pair<int, int32_t>>* out,
                std::string* error) {
    size_t at = 0;
    while (at <= text.size()) {
        size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        const std::string item = text.substr(at, comma - at);
        const size_t eq = item.find('=');
        char* end = nullptr;
        errno = 0;
        const long slot = eq == std::string::npos ? -1 : std::strtol(item.c_str(), &end, 10);
        const bool slotOk = eq != std::string::npos && end == item.c_str() + eq && slot >= 0 &&
                            slot < settings::kVarSlots;
        const std::string value = slotOk ? item.substr(eq + 1) : "";
        errno = 0;
        const long long v = slotOk ? std::strtoll(value.c_str(), &end, 0) : 0;
        if (!slotOk || value.empty() || *end != '\0' || errno != 0 || v < INT32_MIN ||
            v > UINT32_MAX) {
            *error = "--write-save wants SLOT=VALUE pairs (SLOT 0-63) or defaults, got " + item;
            return false;
        }
        out->push_back({static_cast<int>(slot), static_cast<int32_t>(static_cast<uint32_t>(v))});
        at = comma + 1;
    }
    return true;
}

// The save file through the game's own code, for tools that make or look at one: the defaults
// with the slots asked for, written as the game writes it; or the file loaded as the game loads
// it (which writes it back, as every start does), each slot printed "SLOT VALUE" a line.
int SaveFileOnly(const Options& o) {
    if (o.writeSave) {
        settings::ResetVarsToDefaults();
        for (const auto& [slot, value] : o.saveSlots)
            settings::VarSet(slot, value);
        return settings::WriteSaveFile() < 0 ? 3 : 0;
    }
    settings::LoadSaveFile();
    for (int s = 0; s < settings::kVarSlots; ++s)
        std::printf("%d %d\n", s, settings::VarGet(s));
    return std::fflush(stdout) == 0 ? 0 : 3;
}

// The runner's own options, after the ones both programs share.
std::vector<app::options::Option> RunnerOptions(Options* o) {
    using Error = std::string*;
    std::vector<app::options::Option> rows = {
        {"--dir", "DIR", "work (and keep the save file) in DIR, made if missing",
         [o](const std::string& v, Error) {
             o->dir = v;
             return true;
         }},
        {"--frames", "N", "run N frames, idling after the input ends (else: to its end)",
         [o](const std::string& v, Error error) {
             // Frames are counted from the first input sample, so the least is one.
             if (ParseCount(v, &o->frames) && o->frames >= 1) return true;
             *error = "--frames wants a count from 1, got " + v;
             return false;
         }},
        {"--input", "FILE", "the input script: COUNT KEYS a line",
         [o](const std::string& v, Error) {
             o->input = v;
             return true;
         }},
        {"--shot", "N:FILE", "after frame N, the picture shown, as .png or .bmp",
         [o](const std::string& v, Error error) {
             const size_t colon = v.find(':');
             Shot s;
             if (colon == std::string::npos || colon + 1 == v.size() ||
                 !ParseCount(v.substr(0, colon), &s.frame) || s.frame < 1) {
                 *error = "--shot wants N:FILE, got " + v;
                 return false;
             }
             s.path = v.substr(colon + 1);
             if (!IsPictureName(s.path)) {
                 *error = "--shot writes .png or .bmp files, got " + v;
                 return false;
             }
             o->shots.push_back(s);
             return true;
         },
         true},
        {"--wav", "FILE", "the mixed audio of the whole run",
         [o](const std::string& v, Error) {
             o->wav = v;
             return true;
         }},
        {"--no-render", "", "skip drawing: logic-only replays",
         [o](const std::string&, Error) {
             o->noRender = true;
             return true;
         }},
        {"--autopilot", "", "the game plays itself, in place of --input",
         [o](const std::string&, Error) {
             o->autopilot = true;
             return true;
         }},
        {"--autopilot-seed", "N", "with --autopilot: the seed of its choices, below 2^32",
         [o](const std::string& v, Error error) {
             if (ParseCount(v, &o->autopilotSeed) && o->autopilotSeed <= 0xFFFFFFFFll) return true;
             *error = "--autopilot-seed wants a count below 2^32, got " + v;
             return false;
         }},
        {"--check-tables", "", "after every frame, check the engine's tables; exit 4 if unsound",
         [o](const std::string&, Error) {
             o->checkTables = true;
             return true;
         }},
        {"--write-save", "SLOT=V,...",
         "write skyvorden.sav with the defaults and these slots (SLOT 0-63), then end",
         [o](const std::string& v, Error error) {
             o->writeSave = true;
             if (v == "defaults") return true;
             return ParseSlots(v, &o->saveSlots, error);
         }},
        {"--read-save", "", "load skyvorden.sav as the game does, print its 64 slots, then end",
         [o](const std::string&, Error) {
             o->readSave = true;
             return true;
         }},
    };
    std::vector<app::options::Option> all = app::options::SessionOptions(&o->session);
    all.insert(all.end(), rows.begin(), rows.end());
    return all;
}

// 0 to go on, otherwise the exit code, or -1 for a --help that ends with success.
int ParseOptions(int argc, char** argv, Options* o) {
    int parsed = app::options::Parse("skyvorden-headless", argc, argv, RunnerOptions(o));
    if (parsed != 0) return parsed == 1 ? -1 : parsed;
    if (o->writeSave && o->readSave) {
        std::fputs("skyvorden-headless: --write-save and --read-save are two runs\n", stderr);
        return 2;
    }
    if (o->autopilot && !o->input.empty()) {
        std::fputs("skyvorden-headless: --autopilot plays on its own, without --input\n", stderr);
        return 2;
    }
    if (o->noRender && !o->shots.empty()) {
        std::fputs("skyvorden-headless: --shot needs the drawing that --no-render skips\n", stderr);
        return 2;
    }
    return 0;
}

// Paths given on the command line are taken from where the runner was started, before --dir
// moves the working directory.
std::string Absolute(const std::string& path) {
    return path.empty() ? path : fs::absolute(path).string();
}

void BeforeInput() {
    ++runner.frame;
    if (runner.frame == 1) app::session::TakeNotedKeys();
    headless::Held held =
        runner.options.autopilot ? headless::autopilot::Decide() : runner.script.At(runner.frame);
    ph::SetHeldKeys(held.keys);
    for (int pad = 0; pad < 4; ++pad)
        ph::SetPadButtons(pad + 1, held.pads[pad]);
}

void Fail(const std::string& message) {
    std::fprintf(stderr, "skyvorden-headless: %s\n", message.c_str());
    runner.failed = true;
}

// The first output to stop reaching its file (a full disk) is said, once. Checked after every
// frame, which the failure then ends: what would come after is lost anyway.
bool OutputsFailed() {
    if (runner.outputFailed) return true;
    std::string error;
    if (!app::session::WritesOk(&error)) {
        Fail(error);
    } else if (!runner.options.wav.empty() && !ph::AudioCaptureOk()) {
        Fail("cannot write " + runner.options.wav);
    } else {
        return false;
    }
    runner.outputFailed = true;
    return true;
}

// Interrupted: the run ends here, its trace and recording whole so far; the WAV, which would
// pass for the whole run's, is removed. Asked in the pause's frames too.
bool Interrupted() {
    if (app::session::EndingSignal() == 0) return false;
    ph::KeepAudioCapture(false);
    return true;
}

bool AfterFrame() {
    app::session::TraceFrame(runner.frame);
    std::string unsound;
    if (runner.options.checkTables && !headless::CheckTables(&unsound)) {
        std::fprintf(stderr, "skyvorden-headless: frame %lld: %s\n",
                     static_cast<long long>(runner.frame), unsound.c_str());
        runner.tablesFailed = true;
        runner.ending = "an unsound table";
        return true;
    }
    for (const Shot& s : runner.options.shots) {
        if (s.frame == runner.frame && ph::SaveShownPicture(s.path.c_str()) != 0)
            Fail("cannot write " + s.path);
    }
    if (OutputsFailed()) {
        runner.ending = "an output could not be written";
        return true;
    }
    if (Interrupted()) return true;
    // The autopilot without --frames plays until the game ends.
    if (runner.options.autopilot && runner.options.frames < 0) return false;
    if (runner.frame < runner.last) return false;
    runner.ending = runner.options.frames >= 0 ? "--frames reached" : "the end of the input";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options& o = runner.options;
    int code = ParseOptions(argc, argv, &o);
    if (code != 0) return code < 0 ? 0 : code;

    if (!o.input.empty()) {
        std::string text;
        std::string error;
        if (!headless::ReadScriptFile(o.input, &text, &error)) {
            std::fprintf(stderr, "skyvorden-headless: %s\n", error.c_str());
            return 2;
        }
        // Checked whole before the run, then read step by step as it goes.
        size_t pos = 0;
        int64_t line = 0;
        headless::Step step;
        int64_t frames = 0;
        while (headless::NextStep(text, &pos, &line, &step, &error))
            frames = std::min(frames + step.frames, int64_t{1} << 62);
        if (!error.empty()) {
            std::fprintf(stderr, "skyvorden-headless: %s: %s\n", o.input.c_str(), error.c_str());
            return 2;
        }
        app::session::Notes notes;
        if (!app::session::ReadNotes(text, &notes, &error)) {
            std::fprintf(stderr, "skyvorden-headless: %s: %s\n", o.input.c_str(), error.c_str());
            return 2;
        }
        // A recording's button assignment and save seeds, so that it plays as it was played.
        app::session::PlayNotes(notes, true);
        runner.last = std::max(runner.last, frames);
        runner.script = headless::ScriptCursor(std::move(text));
    }
    // Without --frames the run goes to the end of its input, and to the last picture asked for.
    for (const Shot& s : o.shots)
        runner.last = std::max(runner.last, s.frame);
    if (o.frames >= 0) runner.last = o.frames;
    for (Shot& s : o.shots)
        s.path = Absolute(s.path);
    o.session.trace = Absolute(o.session.trace);
    o.session.record = Absolute(o.session.record);
    o.wav = Absolute(o.wav);

    std::string data;
    std::string error;
    if (!app::install::FindGameData(app::install::ProgramFolder(argv[0]), &data, &error)) {
        std::fprintf(stderr, "skyvorden-headless: %s\n", error.c_str());
        return 1;
    }
    if (!o.dir.empty()) {
        std::error_code ec;
        fs::create_directories(o.dir, ec);
        fs::current_path(o.dir, ec);
        if (ec) {
            std::fprintf(stderr, "skyvorden-headless: cannot work in %s\n", o.dir.c_str());
            return 2;
        }
    }
    if (o.writeSave || o.readSave) return SaveFileOnly(o);
    std::vector<std::pair<std::string, std::string>> others = {{"--wav", o.wav}};
    for (const Shot& s : o.shots)
        others.push_back({"--shot", s.path});
    if (!app::session::OpenSession(o.session, others, &error)) {
        std::fprintf(stderr, "skyvorden-headless: %s\n", error.c_str());
        return 2;
    }

    ph::SetGameFileRoot(data.c_str());
    ph::SetNoRender(o.noRender);
    if (!o.wav.empty()) ph::SetAudioCapture(o.wav.c_str());
    if (o.autopilot) headless::autopilot::Start(static_cast<uint32_t>(o.autopilotSeed));
    app::session::CatchSignals();
    app::SetFrameTap({BeforeInput, AfterFrame, app::session::RecordFrame, Interrupted});

    int result = app::ProgramMain();

    // The platform has ended and closed the capture: only now are the outputs whole.
    const std::string ending =
        runner.ending.empty() ? std::string(app::ProgramEnding()) : runner.ending;
    if (!app::session::CloseSession(ending, &error) && !runner.outputFailed) {
        Fail(error);
        runner.outputFailed = true;
    }
    if (!o.wav.empty() && !ph::AudioCaptureOk() && !runner.outputFailed) {
        Fail("cannot write " + o.wav);
        runner.outputFailed = true;
    }
    if (int sig = app::session::EndingSignal()) {
        std::fprintf(stderr,
                     "skyvorden-headless: interrupted by %s at frame %lld of %lld; what was "
                     "written holds the frames so far%s\n",
                     app::session::SignalText(sig), static_cast<long long>(runner.frame),
                     static_cast<long long>(runner.last),
                     o.wav.empty() ? "" : (", and " + o.wav + " is removed").c_str());
        return 128 + sig;
    }
    // A picture asked for but never taken (the program ended first) is as much a failure as
    // one that could not be written; after a failed output that has been said already.
    for (const Shot& s : o.shots) {
        if (s.frame > runner.frame && !runner.outputFailed) {
            std::fprintf(
                stderr, "skyvorden-headless: the program ended before frame %lld; %s not written\n",
                static_cast<long long>(s.frame), s.path.c_str());
            runner.failed = true;
        }
    }
    if (runner.tablesFailed) return 4;
    if (runner.failed && result == 0) return 3;
    return result;
}
