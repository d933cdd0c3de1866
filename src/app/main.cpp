// The game's settings all live in the save file. The command line has two options for testing
// and for bug reports: a per-frame trace of the game's state, and a recording of the keys held
// in each frame that the headless runner replays frame for frame.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/frame_tap.h"
#include "app/session/session.h"
#include "app/startup.h"

namespace {

const char kUsage[] = "usage: skyvorden [--record FILE] [--trace FILE] [--trace-entities]\n";

int64_t frame = 0;  // input samples so far, as the headless runner counts them

void BeforeInput() {
    ++frame;
}

bool AfterFrame() {
    app::session::TraceFrame(frame);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string record;
    std::string trace;
    bool traceEntities = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(a, "--trace-entities") == 0) {
            traceEntities = true;
            continue;
        }
        const bool isRecord = std::strcmp(a, "--record") == 0;
        if (!isRecord && std::strcmp(a, "--trace") != 0) {
            std::fprintf(stderr, "skyvorden: unknown option %s\n%s", a, kUsage);
            return 2;
        }
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            std::fprintf(stderr, "skyvorden: %s wants a file\n%s", a, kUsage);
            return 2;
        }
        (isRecord ? record : trace) = argv[++i];
    }

    std::string error;
    if ((!trace.empty() && !app::session::OpenTrace(trace, traceEntities, &error)) ||
        (!record.empty() && !app::session::OpenRecording(record, &error))) {
        std::fprintf(stderr, "skyvorden: %s\n", error.c_str());
        return 2;
    }
    if (app::session::Tracing() || app::session::Recording())
        app::SetFrameTap({BeforeInput, AfterFrame, app::session::RecordFrame});

    int result = app::ProgramMain();

    if (!app::session::CloseSession(&error)) {
        std::fprintf(stderr, "skyvorden: %s\n", error.c_str());
        if (result == 0) return 3;
    }
    return result;
}
