// skyvorden-headless: the real program in the platform's headless mode, at full speed, driven by
// an input script, with pictures, a per-frame trace and the mixed audio written on request.
// Same script, same output, every run.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_tap.h"
#include "app/headless/script.h"
#include "app/startup.h"
#include "behaviour/attributes.h"
#include "entity/actions.h"
#include "entity/lifecycle.h"
#include "entity/table.h"
#include "gfx/draw_queue.h"
#include "platform/headless.h"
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
    int64_t frames = -1;  // -1: until the program ends
    std::string input;
    std::vector<Shot> shots;
    std::string trace;
    bool traceEntities = false;
    std::string wav;
    bool noRender = false;
};

struct Runner {
    Options options;
    headless::Script script;
    int64_t frame = 0;  // input samples so far
    FILE* trace = nullptr;
    bool failed = false;
};

Runner runner;

const char kUsage[] =
    "usage: skyvorden-headless [--dir DIR] [--frames N] [--input FILE] [--shot N:FILE]...\n"
    "                          [--trace FILE] [--trace-entities] [--wav FILE] [--no-render]\n";

bool ParseCount(const char* text, int64_t* out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < 0) return false;
    *out = v;
    return true;
}

// 0 to go on, otherwise the exit code.
int ParseOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char** out) {
            if (i + 1 >= argc) return false;
            *out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--trace-entities") {
            o->traceEntities = true;
        } else if (a == "--no-render") {
            o->noRender = true;
        } else if (a == "--help") {
            std::fputs(kUsage, stdout);
            return -1;
        } else if (a != "--dir" && a != "--frames" && a != "--input" && a != "--shot" &&
                   a != "--trace" && a != "--wav") {
            std::fprintf(stderr, "skyvorden-headless: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        } else if (!value(&v)) {
            std::fprintf(stderr, "skyvorden-headless: %s wants a value\n%s", a.c_str(), kUsage);
            return 2;
        } else if (a == "--dir") {
            o->dir = v;
        } else if (a == "--frames") {
            // Frames are counted from the first input sample, so the least is one.
            if (!ParseCount(v, &o->frames) || o->frames < 1) {
                std::fprintf(stderr, "skyvorden-headless: --frames wants a count from 1, got %s\n",
                             v);
                return 2;
            }
        } else if (a == "--input") {
            o->input = v;
        } else if (a == "--shot") {
            const char* colon = std::strchr(v, ':');
            Shot s;
            if (colon == nullptr || colon[1] == '\0' ||
                !ParseCount(std::string(v, colon).c_str(), &s.frame) || s.frame < 1) {
                std::fprintf(stderr, "skyvorden-headless: --shot wants N:FILE, got %s\n", v);
                return 2;
            }
            s.path = colon + 1;
            o->shots.push_back(s);
        } else if (a == "--trace") {
            o->trace = v;
        } else {
            o->wav = v;
        }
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
    headless::Held held = runner.script.At(runner.frame);
    ph::SetHeldKeys(held.keys);
    for (int pad = 0; pad < 4; ++pad)
        ph::SetPadButtons(pad + 1, held.pads[pad]);
}

void TraceFrame() {
    FILE* f = runner.trace;
    int game = entity::GameEntityId();
    auto g = [game](int a) { return game > 0 ? entity::Get(a, game) : 0; };
    int kinds[kind::count] = {};
    for (int id = 0; id < entity::slotCount; ++id) {
        int32_t t = entity::Get(attr::type, id);
        if (t != 0) ++kinds[kind::Of(t)];
    }
    std::fprintf(f,
                 "{\"frame\":%lld,\"gameState\":%d,\"age\":%d,\"hp\":%d,\"y\":%d,"
                 "\"waveIndex\":%d,\"waveLevel\":%d,\"playTime\":%d,\"exitRequest\":%d,"
                 "\"planetHitTimer\":%d,\"kinds\":[",
                 static_cast<long long>(runner.frame), settings::VarGet(settings::slot::gameState),
                 g(attr::age), g(attr::hp), g(attr::y), g(attr::waveIndex), g(attr::waveLevel),
                 g(attr::playTime), g(attr::exitRequest), g(attr::planetHitTimer));
    for (int k = 0; k < kind::count; ++k)
        std::fprintf(f, k ? ",%d" : "%d", kinds[k]);
    std::fprintf(f, "],\"actions\":%d,\"drawCommands\":%d", entity::BookedActionCount(),
                 gfx::DrawCommandCount());
    if (runner.options.traceEntities) {
        std::fputs(",\"entities\":[", f);
        bool first = true;
        // The update list, head to tail; the markers and sentinels are kind 7.
        int guard = entity::slotCount;
        for (int id = entity::Get(attr::next, entity::headSentinel);
             id > 0 && id < entity::slotCount && id != entity::tailSentinel && guard-- > 0;
             id = entity::Get(attr::next, id)) {
            int k = kind::Of(entity::Get(attr::type, id));
            if (k < kind::game || k > kind::effect) continue;
            std::fprintf(f, "%s{\"id\":%d,\"type\":%d,\"x\":%d,\"y\":%d,\"hp\":%d}",
                         first ? "" : ",", id, entity::Get(attr::type, id),
                         entity::Get(attr::x, id), entity::Get(attr::y, id),
                         entity::Get(attr::hp, id));
            first = false;
        }
        std::fputc(']', f);
    }
    std::fputs("}\n", f);
}

bool AfterFrame() {
    if (runner.trace != nullptr) TraceFrame();
    for (const Shot& s : runner.options.shots) {
        if (s.frame == runner.frame && ph::SaveShownPicture(s.path.c_str()) != 0) {
            std::fprintf(stderr, "skyvorden-headless: cannot write %s\n", s.path.c_str());
            runner.failed = true;
        }
    }
    return runner.options.frames >= 0 && runner.frame >= runner.options.frames;
}

bool ReadText(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    return true;
}

// Where the built data lives: beside this program.
std::string ProgramFolder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0);
    return self.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
    Options& o = runner.options;
    int code = ParseOptions(argc, argv, &o);
    if (code != 0) return code < 0 ? 0 : code;

    if (!o.input.empty()) {
        std::string text;
        std::string error;
        if (!ReadText(o.input, &text)) {
            std::fprintf(stderr, "skyvorden-headless: cannot read %s\n", o.input.c_str());
            return 2;
        }
        if (!headless::ParseScript(text, &runner.script, &error)) {
            std::fprintf(stderr, "skyvorden-headless: %s: %s\n", o.input.c_str(), error.c_str());
            return 2;
        }
    }
    for (Shot& s : o.shots)
        s.path = Absolute(s.path);
    o.trace = Absolute(o.trace);
    o.wav = Absolute(o.wav);

    std::string data = ProgramFolder(argv[0]);
    if (!o.dir.empty()) {
        std::error_code ec;
        fs::create_directories(o.dir, ec);
        fs::current_path(o.dir, ec);
        if (ec) {
            std::fprintf(stderr, "skyvorden-headless: cannot work in %s\n", o.dir.c_str());
            return 2;
        }
    }
    if (!o.trace.empty()) {
        runner.trace = std::fopen(o.trace.c_str(), "w");
        if (runner.trace == nullptr) {
            std::fprintf(stderr, "skyvorden-headless: cannot write %s\n", o.trace.c_str());
            return 2;
        }
    }

    ph::Enable();
    ph::SetGameFileRoot(data.c_str());
    ph::SetNoRender(o.noRender);
    if (!o.wav.empty()) ph::SetAudioCapture(o.wav.c_str());
    app::SetFrameTap({BeforeInput, AfterFrame});

    int result = app::ProgramMain();

    if (runner.trace != nullptr) std::fclose(runner.trace);
    // A picture asked for but never taken (the program ended first) is as much a failure as
    // one that could not be written.
    for (const Shot& s : o.shots) {
        if (s.frame > runner.frame) {
            std::fprintf(
                stderr, "skyvorden-headless: the program ended before frame %lld; %s not written\n",
                static_cast<long long>(s.frame), s.path.c_str());
            runner.failed = true;
        }
    }
    if (runner.failed && result == 0) return 3;
    return result;
}
